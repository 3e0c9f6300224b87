// The client and pump over an in-memory socket: states, first write, read pieces, refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "talk/base/resolver.h"
#include "xmpp/tests/memoryclient.h"

namespace buzz {
namespace {

// Drives the client and pump through login, reading, TLS, refusal and close, with the test playing
// the server. Most tests use the MemoryClientTest fixture: Login starts the connection, Connected
// and Feed on the socket act for the network, and Run handles the queued task wake-ups between
// steps. Results are read from states_ and record_, which outlive the socket. In the state lists 1
// is start, 2 the handshake, 3 open and 4 closed. RecordingNotify serves the pump test, which has
// no fixture and watches the pump's own notifications.
class RecordingNotify : public XmppPumpNotify {
 public:
  void OnStateChange(XmppEngine::State state) override { states.push_back(state); }
  std::vector<int> states;
};

using XmppClientTest = MemoryClientTest;

TEST_F(XmppClientTest, LoginReportsEachStateAndBindsTheServersJid) {
  Login();
  EXPECT_EQ(states_, std::vector<int>({1}));
  ASSERT_EQ(record_.connects.size(), 1u);
  EXPECT_EQ(record_.connects[0].ToString(), "127.0.0.1:5222");
  // Nothing may be written before the socket reports that it is connected.
  EXPECT_TRUE(record_.writes.empty());

  socket_->Connected();
  Run();
  EXPECT_EQ(states_, std::vector<int>({1, 2}));
  ASSERT_EQ(record_.writes.size(), 1u);
  // The login element goes out with the header, without waiting for the server's header.
  EXPECT_EQ(record_.writes[0], AliceFirstWrite());

  socket_->Feed(kServerHeader);
  // The settings ask for "Tarsu" and the server answers "Tarsu-7"; the client must take the JID it
  // was given.
  socket_->Feed(SuccessWithJid("alice@game.test/Tarsu-7"));
  Run();
  EXPECT_EQ(states_, std::vector<int>({1, 2, 3}));
  EXPECT_EQ(client()->jid().Str(), "alice@game.test/Tarsu-7");
  EXPECT_EQ(pump_->state(), XmppEngine::STATE_OPEN);

  // The close is reported inside this call, before any Run. It also deletes the socket, so socket_
  // dangles from here on and only record_ may be read.
  EXPECT_EQ(client()->Disconnect(), XMPP_RETURN_OK);
  EXPECT_EQ(states_, std::vector<int>({1, 2, 3, 4}));
  EXPECT_EQ(record_.writes.back(), "</stream:stream>");
  EXPECT_EQ(record_.closes, 1);
  EXPECT_TRUE(record_.deleted);
  EXPECT_EQ(client()->Disconnect(), XMPP_RETURN_BADSTATE);
  int subcode = -1;
  EXPECT_EQ(client()->GetError(&subcode), XmppEngine::ERROR_NONE);
  // The ended client task is cleared away in this Run, so client() is used only before it.
  Run();
  EXPECT_TRUE(pump_->AllChildrenDone());
}

// The socket signals once for all waiting bytes, so the client has to keep reading until Read
// returns false. 10000 bytes arrive as 4096 + 4096 + 1808.
TEST_F(XmppClientTest, ReadsReachTheEngineInPiecesOf4096Bytes) {
  Login();
  Open();
  std::vector<int> pieces;
  struct Counter : sigslot::has_slots<> {
    std::vector<int>* pieces;
    void OnInput(const char*, int length) { pieces->push_back(length); }
  } counter;
  counter.pieces = &pieces;
  // Connected after Open, so the bytes of the header and the success are not counted.
  client()->SignalRawInput.connect(&counter, &Counter::OnInput);
  // One message of 10000 bytes, all waiting at once.
  std::string prefix = "<message><body>";
  std::string suffix = "</body></message>";
  socket_->Feed(prefix + std::string(10000 - prefix.size() - suffix.size(), 'x') + suffix);
  EXPECT_EQ(pieces, std::vector<int>({4096, 4096, 1808}));
  // A stanza cut across several reads does not upset the stream.
  EXPECT_EQ(client()->GetState(), XmppEngine::STATE_OPEN);
}

TEST_F(XmppClientTest, ARefusedConnectReportsTheCloseOnceWithNoError) {
  Login(/*accept_connect=*/false);
  // The socket gives no signal here; the false returned by Connect is enough to close the client.
  EXPECT_EQ(states_, std::vector<int>({1, 4}));
  EXPECT_TRUE(pump_->AllChildrenDone());  // the client task ended (and was deleted)
  EXPECT_EQ(pump_->state(), XmppEngine::STATE_CLOSED);
  pump_->DoDisconnect();  // the client task has ended: nothing is touched
  EXPECT_EQ(states_, std::vector<int>({1, 4}));
}

TEST_F(XmppClientTest, AHostThatDoesNotResolveIsNeverConnected) {
  talk_base::MapResolver resolver;
  // Must be in place before Login, which looks the name up.
  talk_base::ScopedResolver scoped(&resolver);
  settings_.set_server(talk_base::SocketAddress("nowhere.test", 5222));
  Login();
  EXPECT_EQ(states_, std::vector<int>({1, 4}));
  // The lookup fails before the socket is asked to connect.
  EXPECT_TRUE(record_.connects.empty());
  EXPECT_EQ(resolver.lookups("nowhere.test"), 1);
}

TEST_F(XmppClientTest, CallsOutOfStateAreRefused) {
  // The pump is made without Login, so its client has not been connected yet.
  pump_ = std::make_unique<XmppPump>();
  int subcode = -1;
  EXPECT_EQ(client()->GetError(&subcode), XmppEngine::ERROR_NONE);
  // GetError writes the subcode even when there is no error: the -1 becomes 0.
  EXPECT_EQ(subcode, 0);
  EXPECT_EQ(client()->GetState(), XmppEngine::STATE_NONE);
  EXPECT_EQ(client()->Disconnect(), XMPP_RETURN_BADSTATE);
  EXPECT_EQ(client()->SendStanza(nullptr), XMPP_RETURN_BADSTATE);
  EXPECT_EQ(client()->Connect(settings_, "", nullptr), XMPP_RETURN_BADARGUMENT);

  // The refused call with a null socket left the state as it was, so this first proper Connect
  // succeeds.
  EXPECT_EQ(client()->Connect(settings_, "", std::make_unique<MemorySocket>(&record_)),
            XMPP_RETURN_OK);
  MemorySocket::Record second;
  EXPECT_EQ(client()->Connect(settings_, "", std::make_unique<MemorySocket>(&second)),
            XMPP_RETURN_BADSTATE);
  // A refused Connect still takes ownership of the socket it was passed and deletes it; the socket
  // in use is left alone.
  EXPECT_TRUE(second.deleted);
  EXPECT_FALSE(record_.deleted);
}

TEST_F(XmppClientTest, AnEmptyResourceSendsAnEmptyResourceChild) {
  settings_.set_resource("");
  Login();
  socket_->Connected();
  Run();
  ASSERT_EQ(record_.writes.size(), 1u);
  // The child is sent empty rather than left out.
  EXPECT_NE(record_.writes[0].find(SaslChild("resource", "")), std::string::npos);
}

TEST_F(XmppClientTest, WithTlsTheHeaderFollowsTheHandshakeHoweverItEnds) {
  settings_.set_use_tls(true);
  // The certificate is checked against the server's own name or bare address.
  const std::pair<const char*, const char*> servers[] = {
      {"127.0.0.1", "127.0.0.1"}, {"::1", "::1"}, {"[::1]:5222", "::1"}};
  for (const auto& [server, tls_name] : servers) {
    SCOPED_TRACE(server);
    talk_base::SocketAddress address;
    // Text that FromString does not accept is taken as a bare host, with port 5222 added.
    if (!address.FromString(server)) address = talk_base::SocketAddress(server, 5222);
    settings_.set_server(address);
    for (MemorySocket::Tls tls : {MemorySocket::kTlsLater, MemorySocket::kTlsAtOnce}) {
      SCOPED_TRACE(tls);
      // Writes pile up in the record, so each round starts with an empty one. It is cleared in
      // place because sockets keep a pointer to it.
      record_ = MemorySocket::Record();
      states_.clear();
      Login();
      // Has to come before Connected, when the client asks for TLS; a new MemorySocket refuses it.
      socket_->set_tls(tls);
      socket_->Connected();
      Run();
      // Brackets and port are not part of the name: "[::1]:5222" gives "::1".
      EXPECT_EQ(record_.tls_domain, tls_name);
      if (tls == MemorySocket::kTlsLater) {
        // Until the handshake ends, nothing may go out in the clear.
        EXPECT_TRUE(record_.writes.empty());
        socket_->TlsDone();
        Run();
      }
      // With kTlsAtOnce the handshake signal comes while StartTls is still running; the header
      // must still be written exactly once.
      ASSERT_EQ(record_.writes.size(), 1u);
      EXPECT_EQ(record_.writes[0], AliceFirstWrite());
      socket_->Feed(kServerHeader);
      socket_->Feed(SuccessWithJid("alice@game.test/Tarsu"));
      Run();
      EXPECT_EQ(states_, std::vector<int>({1, 2, 3}));
      EXPECT_TRUE(client()->engine()->IsEncrypted());
    }
  }
}

TEST_F(XmppClientTest, CredentialsNeverLeaveAPlainStreamUnlessAllowed) {
  settings_.set_allow_plain(false);
  Login();
  socket_->Connected();
  // The engine opened and failed within one call: only the close is reported.
  EXPECT_EQ(states_, std::vector<int>({1, 4}));
  int subcode = -1;
  // The client fails the login by itself, before the server has sent anything.
  EXPECT_EQ(client()->GetError(&subcode), XmppEngine::ERROR_AUTH);
  // Searches for the Base64 form of the credentials, as that is how PLAIN would send them.
  for (const std::string& write : record_.writes) {
    EXPECT_EQ(write.find("AGFsaWNlAHNlY3JldA=="), std::string::npos);
  }
}

TEST_F(XmppClientTest, ALoginFailureReportsTheEngineError) {
  Login();
  socket_->Connected();
  Run();
  socket_->Feed(kServerHeader);
  socket_->Feed("<failure xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\"><not-authorized/></failure>");
  // Read while the client lives: the next task run ends it.
  EXPECT_EQ(states_, std::vector<int>({1, 2, 4}));
  int subcode = -1;
  EXPECT_EQ(client()->GetError(&subcode), XmppEngine::ERROR_UNAUTHORIZED);
  // The client closes the socket itself on a login failure; the test did not ask for it.
  EXPECT_EQ(record_.closes, 1);
  // A later close of the connection does not report the close again.
  EXPECT_EQ(client()->Disconnect(), XMPP_RETURN_OK);
  EXPECT_EQ(states_, std::vector<int>({1, 2, 4}));
  Run();
  EXPECT_TRUE(pump_->AllChildrenDone());
}

TEST(XmppPumpTest, TellsItsTargetOfEachNewStateOnce) {
  talk_base::AutoThread thread;
  RecordingNotify notify;
  XmppPump pump(&notify);
  XmppClientSettings settings;
  settings.set_server(talk_base::SocketAddress("127.0.0.1", 5222));
  // The pump is told of the start state by hand, and DoLogin then reaches the same state. The
  // target still sees a single 1.
  pump.OnStateChange(XmppEngine::STATE_START);
  // Declared after the pump and so destroyed before it. The socket writes to the record when it is
  // deleted, so it has to be gone by then; DoDisconnect sees to that.
  MemorySocket::Record record;
  pump.DoLogin(settings, std::make_unique<MemorySocket>(&record));
  EXPECT_EQ(notify.states, std::vector<int>({1}));
  pump.DoDisconnect();
  // The second call finds the client closed and adds no state.
  pump.DoDisconnect();
  EXPECT_EQ(notify.states, std::vector<int>({1, 4}));
  EXPECT_TRUE(record.deleted);
  EXPECT_EQ(pump.SendStanza(nullptr), XMPP_RETURN_BADSTATE);
}

TEST(XmppPumpTest, APumpWhoseClientNeverStartedFreesIt) {
  talk_base::AutoThread thread;
  auto pump = std::make_unique<XmppPump>();
  // The client counts as an unfinished child from the moment the pump exists, even before any
  // login.
  EXPECT_FALSE(pump->AllChildrenDone());
  pump.reset();  // ASan reports the client if it leaked
}

}  // namespace
}  // namespace buzz
