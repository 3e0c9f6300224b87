// Tests of the stream engine and the login exchange over an in-memory output handler.
#include "xmpp/xmppengineimpl.h"

#include <gtest/gtest.h>

#include "xmpp/xmppstanzaparser.h"

#include <functional>
#include <string>
#include <vector>

#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/tests/xmpptestutil.h"

namespace buzz {
namespace {

using testing_util::Feed;
using testing_util::kServerHeader;
using testing_util::kSuccess;
using testing_util::LoginConfig;
using testing_util::MakeEngine;
using testing_util::MemoryOutput;

// Compared byte for byte with the engine's output, so attribute order, the "*" language and the
// closing line break all matter. The tag stays open because the stanzas are its children.
constexpr char kHeader[] =
    "<stream:stream to=\"game.example\" xml:lang=\"*\" version=\"1.0\" zversion=\"2.0\" "
    "xmlns:stream=\"http://etherx.jabber.org/streams\" xmlns=\"jabber:client\">\r\n";
// Also matched exactly, so the order of the child elements counts. Each child repeats the SASL
// namespace, and a device id without text is still sent, as an empty element.
constexpr char kLoginElement[] =
    "<ravlenauth xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\">"
    "<deviceid xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\"/>"
    "<auth xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\" mechanism=\"PLAIN\">"
    "AHBsYXllcjEAczNjcmV0</auth>"
    "<version xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\">1.0</version>"
    "<platform xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\">android</platform>"
    "<resource xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\">Tarsu</resource>"
    "<language xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\">english</language>"
    "</ravlenauth>";

// Moves on by one character after each hit, so overlapping matches count too: "aa" occurs twice in
// "aaa". A needle that does not occur gives 0.
size_t Count(const std::string& haystack, const std::string& needle) {
  size_t n = 0;
  for (size_t pos = haystack.find(needle); pos != std::string::npos;
       pos = haystack.find(needle, pos + 1)) {
    ++n;
  }
  return n;
}

// A stanza handler that records what it sees and runs an optional action.
class RecordingHandler : public XmppStanzaHandler {
 public:
  // The log is borrowed and must outlive the handler. Several handlers share one log, which is how
  // the tests see the order of calls across handlers and not just the number of calls.
  RecordingHandler(std::vector<std::string>* log, std::string name, bool takes)
      : log_(log), name_(std::move(name)), takes_(takes) {}
  // Logs first and acts second, so an entry exists even when the action closes the engine or
  // removes this handler. The result says whether the stanza counts as taken, which ends the
  // routing at most levels.
  bool HandleStanza(const XmlElement* stanza) override {
    log_->push_back(name_ + ":" + stanza->Attr(QN_ID));
    if (action) action(stanza);
    return takes_;
  }
  std::function<void(const XmlElement*)> action;

 private:
  std::vector<std::string>* log_;
  std::string name_;
  bool takes_;
};

// The engine writes into out_ through a raw pointer. Members are destroyed in reverse order, so
// out_ has to stay declared before engine_ in order to outlive it.
class EngineTest : public ::testing::Test {
 protected:
  // Replaces any earlier engine with one that is logged in, then drops the login traffic and the
  // state changes so that a test sees only its own. A failed ASSERT here leaves Open but not the
  // calling test. Callers that open repeatedly should compare the close count with an earlier
  // value.
  void Open() {
    engine_ = MakeEngine(&out_);
    ASSERT_TRUE(testing_util::LogIn(engine_.get()));
    out_.ClearWrites();
    out_.states.clear();
  }

  MemoryOutput out_;
  std::unique_ptr<XmppEngine> engine_;
};

TEST_F(EngineTest, FirstWriteIsHeaderAndLoginElementInOnePiece) {
  engine_ = MakeEngine(&out_);
  // Input is refused before Connect. The refusal leaves the engine usable, since Connect still
  // succeeds on the next line.
  EXPECT_EQ(Feed(engine_.get(), kServerHeader), XMPP_RETURN_BADSTATE);
  EXPECT_EQ(engine_->Connect(), XMPP_RETURN_OK);
  ASSERT_EQ(out_.writes.size(), 1u);
  // The login element goes out together with the header, without waiting for the server's own
  // header, which saves a round trip. Splitting the two into separate writes would fail the size
  // check above.
  EXPECT_EQ(out_.writes[0], std::string(kHeader) + kLoginElement);
  EXPECT_EQ(out_.states, std::vector<int>({XmppEngine::STATE_OPENING}));
  EXPECT_TRUE(out_.tls_domains.empty());
  EXPECT_EQ(engine_->Connect(), XMPP_RETURN_BADSTATE);
}

// An empty host name falls back to the domain of the user, and an empty language falls back to
// "*". The first row checks both defaults, the second both overrides.
TEST_F(EngineTest, HeaderTakesTlsHostNameAndLanguage) {
  struct Case {
    std::string host_name, language, expected_start;
  } cases[] = {
      {"", "", "<stream:stream to=\"game.example\" xml:lang=\"*\" "},
      {"xmpp.example", "de", "<stream:stream to=\"xmpp.example\" xml:lang=\"de\" "},
  };
  for (const Case& c : cases) {
    MemoryOutput out;
    std::unique_ptr<XmppEngine> engine = MakeEngine(&out);
    engine->SetTlsServer(c.host_name, "");
    engine->SetLanguage(c.language);
    engine->Connect();
    ASSERT_EQ(out.writes.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; the whole write is printed on a mismatch.
    EXPECT_EQ(out.writes[0].rfind(c.expected_start, 0), 0u) << out.writes[0];
  }
}

// Each row is a complete server reply, fed in one call after Connect. After a valid header only a
// success element opens the stream; features or an ordinary message end the login as unauthorized.
// A failure root in place of the header counts as a refusal when its child comes in the same feed,
// while the bare root tag ends as a version error.
TEST_F(EngineTest, ServerAnswersDecideTheLogin) {
  const std::string sasl = "urn:ietf:params:xml:ns:xmpp-sasl";
  struct Case {
    const char* name;
    std::string server;
    XmppEngine::State state;
    XmppEngine::Error error;
    std::string full_jid;
  } cases[] = {
      {"success", std::string(kServerHeader) + kSuccess, XmppEngine::STATE_OPEN,
       XmppEngine::ERROR_NONE, "player1@game.example/Tarsu"},
      {"success binds the server's jid",
       std::string(kServerHeader) + "<success xmlns=\"" + sasl +
           "\"><jid>Other@Elsewhere.example/Res</jid></success>",
       XmppEngine::STATE_OPEN, XmppEngine::ERROR_NONE, "other@elsewhere.example/Res"},
      {"success after an xml declaration and other attributes",
       "<?xml version='1.0' encoding='UTF-8'?><stream:stream xml:lang=\"en\" version=\"1.0\" "
       "id=\"x\" xmlns=\"jabber:client\" xmlns:stream=\"http://etherx.jabber.org/streams\">" +
           std::string(kSuccess),
       XmppEngine::STATE_OPEN, XmppEngine::ERROR_NONE, "player1@game.example/Tarsu"},
      {"success without jid", std::string(kServerHeader) + "<success xmlns=\"" + sasl + "\"/>",
       XmppEngine::STATE_OPEN, XmppEngine::ERROR_NONE, ""},
      {"version 0.9",
       "<stream:stream id=\"1\" version=\"0.9\" xmlns:stream=\"http://etherx.jabber.org/streams\" "
       "xmlns=\"jabber:client\">",
       XmppEngine::STATE_CLOSED, XmppEngine::ERROR_VERSION, ""},
      {"no id",
       "<stream:stream version=\"1.0\" xmlns:stream=\"http://etherx.jabber.org/streams\" "
       "xmlns=\"jabber:client\">",
       XmppEngine::STATE_CLOSED, XmppEngine::ERROR_VERSION, ""},
      {"server namespace",
       "<stream:stream id=\"1\" version=\"1.0\" xmlns:stream=\"http://etherx.jabber.org/streams\" "
       "xmlns=\"jabber:server\">",
       XmppEngine::STATE_CLOSED, XmppEngine::ERROR_VERSION, ""},
      {"refusal in place of the header",
       "<failure xmlns=\"" + sasl + "\"><not-authorized/></failure>", XmppEngine::STATE_CLOSED,
       XmppEngine::ERROR_UNAUTHORIZED, ""},
      {"empty refusal root in place of the header", "<failure xmlns=\"" + sasl + "\"/>",
       XmppEngine::STATE_CLOSED, XmppEngine::ERROR_VERSION, ""},
      {"refusal root followed by silence", "<failure xmlns=\"" + sasl + "\">",
       XmppEngine::STATE_CLOSED, XmppEngine::ERROR_VERSION, ""},
      {"other root in place of the header", "<hello><not-authorized/></hello>",
       XmppEngine::STATE_CLOSED, XmppEngine::ERROR_VERSION, ""},
      {"refusal after the header",
       std::string(kServerHeader) + "<failure xmlns=\"" + sasl + "\"><not-authorized/></failure>",
       XmppEngine::STATE_CLOSED, XmppEngine::ERROR_UNAUTHORIZED, ""},
      {"features after the header",
       std::string(kServerHeader) +
           "<stream:features><mechanisms xmlns=\"" + sasl +
           "\"><mechanism>PLAIN</mechanism></mechanisms></stream:features>" + kSuccess,
       XmppEngine::STATE_CLOSED, XmppEngine::ERROR_UNAUTHORIZED, ""},
      {"missing user name",
       std::string(kServerHeader) + "<failure xmlns=\"" + sasl +
           "\"><missing-username xmlns=\"google:auth\"/></failure>",
       XmppEngine::STATE_CLOSED, XmppEngine::ERROR_MISSING_USERNAME, ""},
      {"a stanza instead of success",
       std::string(kServerHeader) + "<message id=\"m\"><body>hi</body></message>",
       XmppEngine::STATE_CLOSED, XmppEngine::ERROR_UNAUTHORIZED, ""},
      {"stream error during the login",
       std::string(kServerHeader) +
           "<stream:error><not-authorized xmlns=\"urn:ietf:params:xml:ns:xmpp-streams\"/>"
           "</stream:error>",
       XmppEngine::STATE_CLOSED, XmppEngine::ERROR_STREAM, ""},
      {"end of stream during the login", std::string(kServerHeader) + "</stream:stream>",
       XmppEngine::STATE_CLOSED, XmppEngine::ERROR_DOCUMENT_CLOSED, ""},
      {"broken xml", std::string(kServerHeader) + "<success <<", XmppEngine::STATE_CLOSED,
       XmppEngine::ERROR_XML, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryOutput out;
    std::unique_ptr<XmppEngine> engine = MakeEngine(&out);
    engine->Connect();
    // A stanza sent during the login leaves right after the success, or never.
    XmlElement presence(QN_PRESENCE);
    EXPECT_EQ(engine->SendStanza(&presence), XMPP_RETURN_OK);
    // Drops the header and login element, so that whatever is written from here on can only be the
    // held presence.
    out.ClearWrites();
    Feed(engine.get(), c.server);
    EXPECT_EQ(engine->GetState(), c.state);
    // Starts at a value no row expects, which shows that GetError really writes the subcode, even
    // when it is 0.
    int subcode = -1;
    EXPECT_EQ(engine->GetError(&subcode), c.error);
    EXPECT_EQ(subcode, 0);
    EXPECT_EQ(engine->FullJid().Str(), c.full_jid);
    if (c.state == XmppEngine::STATE_OPEN) {
      EXPECT_EQ(out.All(), "<presence/>");
      // The numbers are states: 2 is opening, reported by Connect, 3 is open and 4 is closed. The
      // first one shows up separately because Connect and Feed are two outermost calls.
      EXPECT_EQ(out.states, std::vector<int>({2, 3}));
      EXPECT_EQ(out.closes, 0);
    } else {
      EXPECT_EQ(out.All(), "");
      EXPECT_EQ(out.states, std::vector<int>({2, 4}));
      EXPECT_EQ(out.closes, 1);
    }
  }
}

// One stanza is sent before the server's header and one after it. Both are held back until the
// success, then leave joined in a single write; the third finds the stream open and gets a write
// of its own.
TEST_F(EngineTest, StanzasDuringLoginFollowTheSuccessInOrder) {
  engine_ = MakeEngine(&out_);
  engine_->Connect();
  XmlElement first(QN_PRESENCE);
  first.AddAttr(QN_ID, "1");
  engine_->SendStanza(&first);
  Feed(engine_.get(), kServerHeader);
  XmlElement second(QN_PRESENCE);
  second.AddAttr(QN_ID, "2");
  engine_->SendStanza(&second);
  // Raw text is not queued as stanzas are: during the login it is refused outright, and it must
  // not turn up in the writes checked below.
  EXPECT_EQ(engine_->SendRaw("raw"), XMPP_RETURN_BADSTATE);
  out_.ClearWrites();
  Feed(engine_.get(), kSuccess);
  XmlElement third(QN_PRESENCE);
  third.AddAttr(QN_ID, "3");
  engine_->SendStanza(&third);
  ASSERT_EQ(out_.writes.size(), 2u);
  EXPECT_EQ(out_.writes[0], "<presence id=\"1\"/><presence id=\"2\"/>");
  EXPECT_EQ(out_.writes[1], "<presence id=\"3\"/>");
}

// Without a SASL handler, or with PLAIN disallowed on an unencrypted stream, there is no way to
// log in, so Connect itself ends in the closed state.
TEST_F(EngineTest, LoginWithoutUsableMechanismFailsWithAuthError) {
  LoginConfig no_handler;
  no_handler.with_sasl_handler = false;
  LoginConfig plain_refused;
  plain_refused.allow_plain = false;
  for (const LoginConfig& config : {no_handler, plain_refused}) {
    MemoryOutput out;
    std::unique_ptr<XmppEngine> engine = MakeEngine(&out, config);
    engine->Connect();
    EXPECT_EQ(engine->GetState(), XmppEngine::STATE_CLOSED);
    EXPECT_EQ(engine->GetError(nullptr), XmppEngine::ERROR_AUTH);
    // No credentials ever leave.
    EXPECT_EQ(out.All().find("auth"), std::string::npos);
    // Opening is missing here because states are reported when the outermost call finishes, and by
    // then Connect has already moved on to closed.
    EXPECT_EQ(out.states, std::vector<int>({XmppEngine::STATE_CLOSED}));
    EXPECT_EQ(out.closes, 1);
  }
}

// With TLS the order is Connect, a request to the output handler to start TLS, TlsConnected, and
// only then the header and login element. Writing anything earlier would send the credentials
// unencrypted.
TEST_F(EngineTest, TlsHandshakeComesFirstAndOneHeaderFollows) {
  LoginConfig config;
  config.use_tls = true;
  config.allow_plain = false;  // PLAIN still goes: the stream is encrypted
  engine_ = MakeEngine(&out_, config);
  // The handshake result is accepted only while one is pending: it is refused before Connect here,
  // and refused again further down once it has been reported.
  EXPECT_EQ(engine_->TlsConnected(), XMPP_RETURN_BADSTATE);
  engine_->Connect();
  EXPECT_TRUE(out_.writes.empty());
  EXPECT_EQ(out_.tls_domains, std::vector<std::string>({"xmpp.game.example"}));
  EXPECT_FALSE(engine_->IsEncrypted());

  EXPECT_EQ(engine_->TlsConnected(), XMPP_RETURN_OK);
  ASSERT_EQ(out_.writes.size(), 1u);
  EXPECT_EQ(out_.writes[0], std::string(kHeader) + kLoginElement);
  EXPECT_TRUE(engine_->IsEncrypted());
  EXPECT_EQ(engine_->TlsConnected(), XMPP_RETURN_BADSTATE);

  Feed(engine_.get(), kServerHeader);
  Feed(engine_.get(), kSuccess);
  EXPECT_EQ(engine_->GetState(), XmppEngine::STATE_OPEN);
  // Counts over the whole session: neither the handshake nor the success makes the engine restart
  // the stream with a second header.
  EXPECT_EQ(Count(out_.All(), "<stream:stream"), 1u);
  EXPECT_EQ(out_.tls_domains.size(), 1u);
}

// With an empty TLS domain the handshake is asked for with the domain of the user, game.example,
// in place of the configured xmpp.game.example.
TEST_F(EngineTest, TlsServerDomainDefaultsToTheUserDomain) {
  LoginConfig config;
  config.use_tls = true;
  engine_ = MakeEngine(&out_, config);
  engine_->SetTlsServer("", "");
  engine_->Connect();
  EXPECT_EQ(out_.tls_domains, std::vector<std::string>({"game.example"}));
}

// Server bytes that arrive while the handshake is pending cannot belong to the encrypted stream,
// so the login fails with ERROR_TLS before the header or the credentials are written.
TEST_F(EngineTest, DataBeforeTheTlsHandshakeEndsFailsTheLogin) {
  LoginConfig config;
  config.use_tls = true;
  engine_ = MakeEngine(&out_, config);
  engine_->Connect();
  Feed(engine_.get(), kServerHeader);
  EXPECT_EQ(engine_->GetError(nullptr), XmppEngine::ERROR_TLS);
  EXPECT_TRUE(out_.writes.empty());
}

// Handlers are added out of order on purpose: the level decides the sequence, which is peek,
// single, sender, type. A handler at HL_NONE gets nothing. The first one after the peek level that
// returns true ends the routing.
TEST_F(EngineTest, RoutingByHandlerLevel) {
  Open();
  std::vector<std::string> log;
  // Returns true although it only peeks, to show that the result is ignored at HL_PEEK and the
  // later levels still run.
  RecordingHandler peek(&log, "peek", true);
  RecordingHandler type_taker(&log, "type", true);
  RecordingHandler single_passer(&log, "single", false);
  RecordingHandler sender_taker(&log, "sender", true);
  RecordingHandler never(&log, "none", true);
  engine_->AddStanzaHandler(&type_taker, XmppEngine::HL_TYPE);
  engine_->AddStanzaHandler(&never, XmppEngine::HL_NONE);
  engine_->AddStanzaHandler(&peek, XmppEngine::HL_PEEK);
  engine_->AddStanzaHandler(&single_passer, XmppEngine::HL_SINGLE);
  Feed(engine_.get(), "<message id=\"a\"/>");
  EXPECT_EQ(log, std::vector<std::string>({"peek:a", "single:a", "type:a"}));

  log.clear();
  engine_->AddStanzaHandler(&sender_taker, XmppEngine::HL_SENDER);
  Feed(engine_.get(), "<message id=\"b\"/>");
  EXPECT_EQ(log, std::vector<std::string>({"peek:b", "single:b", "sender:b"}));

  log.clear();
  // One handler may sit at two levels and is then called once for each. At HL_SINGLE its true
  // result does count, so the sender handler no longer sees "c".
  engine_->AddStanzaHandler(&peek, XmppEngine::HL_SINGLE);
  Feed(engine_.get(), "<message id=\"c\"/>");
  EXPECT_EQ(log, std::vector<std::string>({"peek:c", "single:c", "peek:c"}));

  // A single removal clears the handler from both levels, as the log for "d" shows. Removing a
  // handler that was not added is a bad argument.
  EXPECT_EQ(engine_->RemoveStanzaHandler(&peek), XMPP_RETURN_OK);
  RecordingHandler stranger(&log, "stranger", true);
  EXPECT_EQ(engine_->RemoveStanzaHandler(&stranger), XMPP_RETURN_BADARGUMENT);
  log.clear();
  Feed(engine_.get(), "<message id=\"d\"/>");
  EXPECT_EQ(log, std::vector<std::string>({"single:d", "sender:d"}));
  EXPECT_TRUE(out_.writes.empty());
}

// The lists change in the middle of routing one stanza. A handler removed before its turn must not
// be called, since its owner may have destroyed it, and a handler added meanwhile at a level not
// yet passed still gets the same stanza.
TEST_F(EngineTest, HandlersMayChangeTheListsWhileRouting) {
  Open();
  std::vector<std::string> log;
  RecordingHandler remover(&log, "remover", false);
  RecordingHandler removed(&log, "removed", false);
  RecordingHandler late(&log, "late", true);
  remover.action = [&](const XmlElement*) {
    engine_->RemoveStanzaHandler(&remover);
    engine_->RemoveStanzaHandler(&removed);
    engine_->AddStanzaHandler(&late, XmppEngine::HL_ALL);
  };
  engine_->AddStanzaHandler(&remover, XmppEngine::HL_TYPE);
  engine_->AddStanzaHandler(&removed, XmppEngine::HL_TYPE);
  Feed(engine_.get(), "<message id=\"x\"/>");
  EXPECT_EQ(log, std::vector<std::string>({"remover:x", "late:x"}));
}

// The reply is built from the request: the type becomes error, the sender becomes the addressee,
// the old addressee is dropped, and id and payload are kept so the peer can match it. An iq
// without a type is answered like a request. Both replies share one write because they come from
// one input call.
TEST_F(EngineTest, IqRequestNobodyTakesGetsFeatureNotImplemented) {
  Open();
  Feed(engine_.get(),
       "<iq type=\"get\" id=\"7\" from=\"game.example/x\" to=\"player1@game.example/Tarsu\">"
       "<query xmlns=\"tarsu:iq:x\"><a>1</a>tail</query></iq>"
       "<iq id=\"8\" from=\"game.example\"/>");
  ASSERT_EQ(out_.writes.size(), 1u);
  EXPECT_EQ(out_.writes[0],
            "<iq type=\"error\" id=\"7\" to=\"game.example/x\">"
            "<query xmlns=\"tarsu:iq:x\"><a>1</a>tail</query>"
            "<error code=\"501\" type=\"cancel\">"
            "<feature-not-implemented xmlns=\"urn:ietf:params:xml:ns:xmpp-stanzas\"/>"
            "</error></iq>"
            "<iq type=\"error\" id=\"8\" to=\"game.example\">"
            "<error code=\"501\" type=\"cancel\">"
            "<feature-not-implemented xmlns=\"urn:ietf:params:xml:ns:xmpp-stanzas\"/>"
            "</error></iq>");

  // Results and errors get no automatic answer, otherwise two peers could send errors back and
  // forth without end. Messages and presence are dropped quietly as well.
  out_.ClearWrites();
  Feed(engine_.get(),
       "<iq type=\"result\" id=\"9\"/><iq type=\"error\" id=\"10\"/>"
       "<message type=\"chat\"><body>b</body></message><presence/>");
  EXPECT_TRUE(out_.writes.empty());
}

TEST_F(EngineTest, StanzaErrorCarriesTheCodeTypeAndText) {
  Open();
  XmlElement request(QN_IQ);
  request.AddAttr(QN_TO, "me@game.example");
  request.AddAttr(QN_TYPE, "set");
  request.AddAttr(QN_FROM, "table@game.example");
  request.AddAttr(QN_ID, "q");
  EXPECT_EQ(engine_->SendStanzaError(&request, XSE_FORBIDDEN, "no seat"), XMPP_RETURN_OK);
  EXPECT_EQ(out_.All(),
            "<iq type=\"error\" to=\"table@game.example\" id=\"q\">"
            "<error code=\"403\" type=\"auth\">"
            "<forbidden xmlns=\"urn:ietf:params:xml:ns:xmpp-stanzas\"/>"
            "<text xmlns=\"urn:ietf:params:xml:ns:xmpp-stanzas\">no seat</text>"
            "</error></iq>");
}

// Output collects in a buffer while a call into the engine is running and is flushed when the
// outermost one returns. Two messages with two replies each therefore give one write holding four
// stanzas, in the order they were sent.
TEST_F(EngineTest, OutputIsWrittenOncePerOutermostCall) {
  Open();
  std::vector<std::string> log;
  RecordingHandler echo(&log, "echo", true);
  echo.action = [&](const XmlElement* stanza) {
    XmlElement reply(QN_MESSAGE);
    reply.AddAttr(QN_ID, stanza->Attr(QN_ID));
    engine_->SendStanza(&reply);
    engine_->SendStanza(&reply);
  };
  engine_->AddStanzaHandler(&echo, XmppEngine::HL_ALL);
  Feed(engine_.get(), "<message id=\"1\"/><message id=\"2\"/>");
  ASSERT_EQ(out_.writes.size(), 1u);
  EXPECT_EQ(out_.writes[0],
            "<message id=\"1\"/><message id=\"1\"/><message id=\"2\"/><message id=\"2\"/>");
  EXPECT_TRUE(out_.states.empty());
}

// Disconnect is the exception to the delayed output: it flushes what is pending, adds the end tag
// and closes before it returns to the handler. The second message was in the same input, but it is
// no longer routed.
TEST_F(EngineTest, CloseInsideAHandlerWritesAndClosesAtOnce) {
  Open();
  std::vector<std::string> log;
  RecordingHandler closer(&log, "closer", true);
  closer.action = [&](const XmlElement*) {
    XmlElement bye(QN_PRESENCE);
    engine_->SendStanza(&bye);
    engine_->Disconnect();
    EXPECT_EQ(out_.closes, 1);
    EXPECT_EQ(engine_->SendStanza(&bye), XMPP_RETURN_BADSTATE);
  };
  engine_->AddStanzaHandler(&closer, XmppEngine::HL_ALL);
  Feed(engine_.get(), "<message id=\"1\"/><message id=\"2\"/>");
  EXPECT_EQ(log, std::vector<std::string>({"closer:1"}));
  EXPECT_EQ(out_.writes, std::vector<std::string>({"<presence/></stream:stream>"}));
  EXPECT_EQ(out_.states, std::vector<int>({XmppEngine::STATE_CLOSED}));
  EXPECT_EQ(engine_->GetError(nullptr), XmppEngine::ERROR_NONE);
}

TEST_F(EngineTest, StanzaSplitAcrossReadsAndSeveralInOneRead) {
  Open();
  std::vector<std::string> log;
  RecordingHandler taker(&log, "t", true);
  engine_->AddStanzaHandler(&taker, XmppEngine::HL_ALL);
  const std::string stanza =
      "<iq type=\"result\" id=\"split\"><query xmlns=\"tarsu:iq:tableinfo\">"
      "<name>T&amp;1</name></query></iq>";
  // Stops one byte short of the end, so every proper prefix is checked to deliver nothing,
  // including cuts inside tags and inside the escaped ampersand. Only the final ">" completes the
  // stanza.
  for (size_t i = 0; i + 1 < stanza.size(); ++i) {
    Feed(engine_.get(), stanza.substr(i, 1));
    EXPECT_TRUE(log.empty()) << "after byte " << i;
  }
  Feed(engine_.get(), stanza.substr(stanza.size() - 1));
  EXPECT_EQ(log, std::vector<std::string>({"t:split"}));

  log.clear();
  // Whitespace between stanzas is legal and must neither reach a handler nor end the stream.
  Feed(engine_.get(), "\n  <message id=\"m1\"/>\n<message id=\"m2\"/>  \n<presence id=\"p\"/>");
  EXPECT_EQ(log, std::vector<std::string>({"t:m1", "t:m2", "t:p"}));
  EXPECT_EQ(engine_->GetState(), XmppEngine::STATE_OPEN);
}

// The stream error closes the engine, so the broken markup behind it in the same input must not
// turn the error into ERROR_XML. A later ConnectionClosed returns OK but does not replace the
// error either, so the real cause stays readable.
TEST_F(EngineTest, FirstErrorWins) {
  Open();
  Feed(engine_.get(),
       "<stream:error><conflict xmlns=\"urn:ietf:params:xml:ns:xmpp-streams\"/>"
       "<text xmlns=\"urn:ietf:params:xml:ns:xmpp-streams\">Replaced</text></stream:error>"
       "<<<");
  EXPECT_EQ(engine_->GetError(nullptr), XmppEngine::ERROR_STREAM);
  ASSERT_NE(engine_->GetStreamError(), nullptr);
  EXPECT_EQ(engine_->GetStreamError()->TextNamed(QN_XSTREAM_TEXT), "Replaced");
  EXPECT_EQ(out_.states, std::vector<int>({XmppEngine::STATE_CLOSED}));
  EXPECT_EQ(engine_->ConnectionClosed(3), XMPP_RETURN_OK);
  EXPECT_EQ(engine_->GetError(nullptr), XmppEngine::ERROR_STREAM);
  EXPECT_EQ(Feed(engine_.get(), "<message/>"), XMPP_RETURN_BADSTATE);
}

TEST_F(EngineTest, HostileServerInputIsTheXmlError) {
  std::string nested;
  // Inside the stream that is already open, this many unclosed tags go past the depth limit.
  for (int i = 0; i < XmppStanzaParser::kMaxDepth; ++i) nested += "<a>";
  struct Case {
    const char* name;
    std::string input;
  } cases[] = {
      {"a second stream header", std::string(kServerHeader) + "<message id=\"m\"/>"},
      {"a stanza over the limit",
       "<message a=\"" + std::string(XmppStanzaParser::kMaxStanzaBytes, 'x') + "\"/>"},
      {"nesting past the limit", nested},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    std::vector<std::string> log;
    RecordingHandler taker(&log, "t", true);
    engine_->AddStanzaHandler(&taker, XmppEngine::HL_ALL);
    // The cases share one output object, so the close is measured as a difference from the count
    // at this point.
    const int closes = out_.closes;
    // Feeds blocks of up to 4096 bytes; 10000 bytes would go as 4096, 4096 and 1808. The results
    // are not checked, because blocks that follow the failure are refused.
    for (size_t at = 0; at < c.input.size(); at += 4096) {
      engine_->HandleInput(c.input.data() + at, std::min<size_t>(4096, c.input.size() - at));
    }
    EXPECT_EQ(engine_->GetState(), XmppEngine::STATE_CLOSED);
    EXPECT_EQ(engine_->GetError(nullptr), XmppEngine::ERROR_XML);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(out_.closes, closes + 1);
  }
}

TEST_F(EngineTest, ServerEndingTheStreamClosesWithDocumentClosed) {
  Open();
  Feed(engine_.get(), "</stream:stream>");
  EXPECT_EQ(engine_->GetError(nullptr), XmppEngine::ERROR_DOCUMENT_CLOSED);
  EXPECT_EQ(out_.closes, 1);
}

// Subcode 0 means a plain close, and any other value tested becomes a socket error that hands the
// same number on through GetError.
TEST_F(EngineTest, ConnectionClosedSetsTheSocketErrors) {
  struct Case {
    int subcode;
    XmppEngine::Error error;
  } cases[] = {{0, XmppEngine::ERROR_CONNECTION_CLOSED}, {104, XmppEngine::ERROR_SOCKET}};
  for (const Case& c : cases) {
    MemoryOutput out;
    std::unique_ptr<XmppEngine> engine = MakeEngine(&out);
    engine->Connect();
    engine->ConnectionClosed(c.subcode);
    int subcode = -1;
    EXPECT_EQ(engine->GetError(&subcode), c.error);
    EXPECT_EQ(subcode, c.subcode);
    EXPECT_EQ(out.states, std::vector<int>({2, 4}));
  }
}

// During the login the stream is not open yet, so Disconnect closes the connection without an end
// tag. Once open, it writes the tag exactly once, and a second Disconnect returns OK without
// further output.
TEST_F(EngineTest, DisconnectWritesTheEndTagOnlyWhenOpen) {
  engine_ = MakeEngine(&out_);
  engine_->Connect();
  out_.ClearWrites();
  engine_->Disconnect();
  EXPECT_TRUE(out_.writes.empty());
  EXPECT_EQ(out_.closes, 1);

  Open();
  EXPECT_EQ(engine_->Disconnect(), XMPP_RETURN_OK);
  EXPECT_EQ(out_.All(), "</stream:stream>");
  EXPECT_EQ(engine_->GetError(nullptr), XmppEngine::ERROR_NONE);
  EXPECT_EQ(out_.states, std::vector<int>({XmppEngine::STATE_CLOSED}));
  EXPECT_EQ(engine_->Disconnect(), XMPP_RETURN_OK);
  XmlElement late(QN_MESSAGE);
  EXPECT_EQ(engine_->SendStanza(&late), XMPP_RETURN_BADSTATE);
  EXPECT_EQ(engine_->SendRaw("x"), XMPP_RETURN_BADSTATE);
  EXPECT_EQ(engine_->SendStanzaError(&late, XSE_GONE, ""), XMPP_RETURN_BADSTATE);
  // The closed state decides the result here, even with a null handler.
  EXPECT_EQ(engine_->AddStanzaHandler(nullptr, XmppEngine::HL_ALL), XMPP_RETURN_BADSTATE);
  EXPECT_EQ(out_.All(), "</stream:stream>");
}

// User, resource, TLS settings and the handlers are fixed once the login has started, and refused
// calls leave the old values in place. Language is the exception and still returns OK.
TEST_F(EngineTest, SettersWorkOnlyBeforeConnect) {
  Open();
  EXPECT_EQ(engine_->SetUser(Jid("a@b")), XMPP_RETURN_BADSTATE);
  EXPECT_EQ(engine_->SetUseTls(true), XMPP_RETURN_BADSTATE);
  EXPECT_EQ(engine_->SetRequestedResource("r"), XMPP_RETURN_BADSTATE);
  EXPECT_EQ(engine_->SetTlsServer("h", "d"), XMPP_RETURN_BADSTATE);
  EXPECT_EQ(engine_->SetOutputHandler(nullptr), XMPP_RETURN_BADSTATE);
  EXPECT_EQ(engine_->SetSessionHandler(nullptr), XMPP_RETURN_BADSTATE);
  EXPECT_EQ(engine_->SetSaslHandler(nullptr), XMPP_RETURN_BADSTATE);
  EXPECT_EQ(engine_->SetLanguage("fr"), XMPP_RETURN_OK);
  EXPECT_EQ(engine_->GetUser().Str(), "player1@game.example");
  EXPECT_EQ(engine_->GetRequestedResource(), "Tarsu");
}

// A socket whose write fails at once and reports the close from inside the write.
class FailingOutput : public MemoryOutput {
 public:
  void WriteOutput(const char* bytes, size_t len) override {
    MemoryOutput::WriteOutput(bytes, len);
    // Calls back into the engine while it is still inside its own write, so the engine has to cope
    // with being closed halfway through a flush.
    engine->ConnectionClosed(32);
  }
  // Must be set before Connect, because the first write already goes through this pointer.
  XmppEngine* engine = nullptr;
};

TEST_F(EngineTest, CloseReportedFromInsideTheWriteIsReportedOnce) {
  FailingOutput out;
  std::unique_ptr<XmppEngine> engine = MakeEngine(&out);
  out.engine = engine.get();
  engine->Connect();
  EXPECT_EQ(out.writes.size(), 1u);
  EXPECT_EQ(out.closes, 1);
  // Connect and the nested close collapse into one report: the output sees a single state and a
  // single close, although both calls end up in the closed state.
  EXPECT_EQ(out.states, std::vector<int>({XmppEngine::STATE_CLOSED}));
  int subcode = 0;
  EXPECT_EQ(engine->GetError(&subcode), XmppEngine::ERROR_SOCKET);
  EXPECT_EQ(subcode, 32);
}

TEST_F(EngineTest, NextIdCounts) {
  engine_ = XmppEngine::Create();
  EXPECT_EQ(engine_->NextId(), "0");
  EXPECT_EQ(engine_->NextId(), "1");
}

// Keeps a copy of the type instead of the stanza pointer, so the recorded answers stay valid after
// the callback returns.
class RecordingIqHandler : public XmppIqHandler {
 public:
  void OnIqResponse(XmppIqCookie cookie, const XmlElement* stanza) override {
    answers.emplace_back(cookie, stanza->Attr(QN_TYPE));
  }
  std::vector<std::pair<XmppIqCookie, std::string>> answers;
};

TEST_F(EngineTest, SendIqRoutesTheAnswerFromTheAddressee) {
  Open();
  std::vector<std::string> log;
  RecordingHandler others(&log, "others", true);
  engine_->AddStanzaHandler(&others, XmppEngine::HL_ALL);
  RecordingIqHandler iq_handler;
  XmlElement iq(QN_IQ);
  iq.AddAttr(QN_TYPE, STR_GET);
  iq.AddAttr(QN_ID, "r1");
  iq.AddAttr(QN_TO, "table@game.example");
  XmppIqCookie cookie = nullptr;
  EXPECT_EQ(engine_->SendIq(&iq, &iq_handler, &cookie), XMPP_RETURN_OK);
  EXPECT_EQ(out_.All(), "<iq type=\"get\" id=\"r1\" to=\"table@game.example\"/>");

  // A matching id is not enough: the answer must also come from the address the request went to.
  // This one goes to the ordinary handlers and the request stays pending.
  Feed(engine_.get(), "<iq type=\"result\" id=\"r1\" from=\"intruder@game.example\"/>");
  EXPECT_TRUE(iq_handler.answers.empty());
  EXPECT_EQ(log, std::vector<std::string>({"others:r1"}));
  // An error from the right sender is an answer just as a result is. It uses up the cookie, so
  // removing the handler afterwards is a bad argument.
  Feed(engine_.get(), "<iq type=\"error\" id=\"r1\" from=\"table@game.example\"/>");
  ASSERT_EQ(iq_handler.answers.size(), 1u);
  EXPECT_EQ(iq_handler.answers[0], std::make_pair(cookie, std::string("error")));
  EXPECT_EQ(engine_->RemoveIqHandler(cookie, nullptr), XMPP_RETURN_BADARGUMENT);

  XmlElement result(QN_IQ);
  result.AddAttr(QN_TYPE, STR_RESULT);
  result.AddAttr(QN_ID, "r2");
  XmlElement no_id(QN_IQ);
  no_id.AddAttr(QN_TYPE, STR_SET);
  XmlElement message(QN_MESSAGE);
  // Only an iq of type get or set with an id can expect an answer, so a result, an iq without an
  // id and a message are all refused.
  for (const XmlElement* bad : {&result, &no_id, &message}) {
    EXPECT_EQ(engine_->SendIq(bad, &iq_handler, nullptr), XMPP_RETURN_BADARGUMENT);
  }
  EXPECT_EQ(engine_->SendIq(&iq, nullptr, nullptr), XMPP_RETURN_BADARGUMENT);

  // The id r1 can be used again because its first request has been answered. This time the handler
  // is withdrawn while the request is pending, and the call hands back its pointer.
  EXPECT_EQ(engine_->SendIq(&iq, &iq_handler, &cookie), XMPP_RETURN_OK);
  XmppIqHandler* removed = nullptr;
  EXPECT_EQ(engine_->RemoveIqHandler(cookie, &removed), XMPP_RETURN_OK);
  EXPECT_EQ(removed, &iq_handler);
}

}  // namespace
}  // namespace buzz
