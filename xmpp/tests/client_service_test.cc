// The client on loopback sockets against the scripted game service: login, failures, reads, faults, rotation.
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <stdexcept>

#include "platform/android/log/PlatformLog.h"
#include "talk/base/resolver.h"
#include "xmpp/guardedthread.h"
#include "xmpp/serveraddresscache.h"
#include "xmpp/tests/servicesession.h"

namespace buzz {
namespace {

using ClientServiceTest = ServiceSessionTest;

TEST_F(ClientServiceTest, ALoginReachesOpenWithTheBoundJid) {
  StartService(fake_service::ScenarioPath("login_success.json"));
  Login();
  ASSERT_TRUE(RunUntil([&] { return Reached(XmppEngine::STATE_OPEN) || Reached(4); }));
  EXPECT_EQ(states_, std::vector<int>({1, 2, 3}));
  EXPECT_EQ(client()->jid().Str(), "alice@game.test/Tarsu");
  EXPECT_EQ(first_write_, AliceFirstWrite());

  EXPECT_EQ(client()->Disconnect(), XMPP_RETURN_OK);
  EXPECT_EQ(states_, std::vector<int>({1, 2, 3, 4}));
  EXPECT_EQ(error_, XmppEngine::ERROR_NONE);
  ASSERT_TRUE(RunUntil([&] { return pump_->AllChildrenDone(); }));
  EXPECT_EQ(service_.Stop(), 0);
  // The first write is the header and the login element, byte for byte.
  EXPECT_EQ(service_.ClientBytes(1), AliceFirstWrite() + "</stream:stream>");
  auto logins = service_.Events("login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(fake_service::StringField(logins[0], "user"), "alice");
  EXPECT_EQ(fake_service::StringField(logins[0], "password"), "secret");
}

TEST_F(ClientServiceTest, EachFailureFormGivesItsError) {
  struct Case {
    const char* login;  // the connection's "login" object
    XmppEngine::Error error;
  };
  const Case cases[] = {
      {R"({"answer": "not-authorized"})", XmppEngine::ERROR_UNAUTHORIZED},
      {R"({"answer": "failure-instead-of-header"})", XmppEngine::ERROR_UNAUTHORIZED},
      {R"({"answer": "missing-username"})", XmppEngine::ERROR_MISSING_USERNAME},
      {R"({"answer": "features"})", XmppEngine::ERROR_UNAUTHORIZED},
      {R"({"answer": "bad-version"})", XmppEngine::ERROR_VERSION},
      {R"({"answer": "no-stream-id"})", XmppEngine::ERROR_VERSION},
      {R"({"answer": "wrong-namespace"})", XmppEngine::ERROR_VERSION},
      {R"({"answer": "stream-error", "condition": "conflict", "text": "elsewhere"})",
       XmppEngine::ERROR_STREAM},
      {R"({"password": "another"})", XmppEngine::ERROR_UNAUTHORIZED},
      {R"({"answer": "success"})", XmppEngine::ERROR_NONE},
  };
  std::string sessions;
  for (const Case& c : cases) {
    sessions += std::string(sessions.empty() ? "" : ", ") + "{\"login\": " + c.login + "}";
  }
  StartService(WriteScenario("failure_forms", "{\"sessions\": [" + sessions + "]}"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.login);
    Login();
    ASSERT_TRUE(RunUntil([&] { return Reached(3) || Reached(4); }));
    if (c.error == XmppEngine::ERROR_NONE) {
      EXPECT_TRUE(Reached(3));
      client()->Disconnect();
    } else {
      EXPECT_EQ(states_.back(), 4);
      EXPECT_FALSE(Reached(3));
    }
    EXPECT_EQ(error_, c.error);
    EXPECT_EQ(subcode_, 0);
    if (c.error == XmppEngine::ERROR_STREAM) {
      EXPECT_NE(stream_error_.find("conflict"), std::string::npos) << stream_error_;
    }
    ASSERT_TRUE(RunUntil([&] { return pump_->AllChildrenDone(); }));
  }
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(ClientServiceTest, ReadsArriveInPiecesOf4096Bytes) {
  std::string blob(30000, 'x');
  StartService(WriteScenario("big_push", R"({"after_login": [{"do": "push", "ns": "tarsu:iq:big",
      "id": "big-1", "payload": "<blob>)" + blob + R"(</blob>"}]})"));
  Login();
  std::vector<std::string> pushes;
  (new PushListener(client(), "tarsu:iq:big", &pushes))->Start();
  ASSERT_TRUE(RunUntil([&] { return !pushes.empty() || Reached(4); }));
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_NE(pushes[0].find("<blob>" + blob + "</blob>"), std::string::npos);
  EXPECT_LE(*std::max_element(reads_.begin(), reads_.end()), 4096);
  EXPECT_GE(std::count(reads_.begin(), reads_.end(), 4096), 1);
  client()->Disconnect();
  EXPECT_EQ(service_.Stop(), 0);  // the push was acknowledged
}

TEST_F(ClientServiceTest, AStanzaSplitOverManyWritesArrivesWhole) {
  // The login answer in 10 writes, a push in 12, then the connection is reset.
  StartService(fake_service::ScenarioPath("faults_split_and_drop.json"));
  Login();
  std::vector<std::string> pushes;
  (new PushListener(client(), "tarsu:iq:updatemoney", &pushes))->Start();
  ASSERT_TRUE(RunUntil([&] { return !pushes.empty() || Reached(4); }));
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_NE(pushes[0].find("<money>1200</money><winpercent>55</winpercent>"), std::string::npos);
  EXPECT_GT(reads_.size(), 3u);
  ASSERT_TRUE(RunUntil([&] { return peer_closed_ > 0; }));
  // The dropped connection is only the socket's news; the session's time-outs end it.
  EXPECT_EQ(client()->GetState(), XmppEngine::STATE_OPEN);
  EXPECT_EQ(service_.Stop(), 0);
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

TEST_F(ClientServiceTest, AServerCloseDoesNotSpinTheThread) {
  StartService(WriteScenario("close_after_login",
                             R"({"after_login": [{"do": "close", "delay_ms": 50}]})"));
  Login();
  ASSERT_TRUE(RunUntil([&] { return Reached(3) || Reached(4); }));
  ASSERT_TRUE(RunUntil([&] { return peer_closed_ > 0; }));
  int reads = read_events_;
  double cpu = ThreadCpuMs();
  RunFor(300);
  EXPECT_LE(read_events_ - reads, 1);
  EXPECT_LT(ThreadCpuMs() - cpu, 100.0);
  EXPECT_EQ(peer_closed_, 1);
  EXPECT_EQ(client()->GetState(), XmppEngine::STATE_OPEN);
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(ClientServiceTest, RetriesRotateThroughTheServersAddresses) {
  // Only 127.0.0.1 has the service; the other two refuse the connection.
  talk_base::MapResolver resolver;
  talk_base::ScopedResolver scoped(&resolver);
  const std::string host = "xmpp.game.test";
  talk_base::IPAddress one, two, three;
  talk_base::IPFromString("127.0.0.1", &one);
  talk_base::IPFromString("127.0.0.2", &two);
  talk_base::IPFromString("127.0.0.3", &three);
  resolver.AddHost(host, {two, one, three});
  talk_base::ServerAddressCache::clearCache();
  StartService(fake_service::ScenarioPath("login_success.json"));
  const int port = service_.port();

  std::vector<std::string> tried;
  for (int attempt = 0; attempt < 5 && !Reached(3); ++attempt) {
    // As the session hub does: the next cached address, else a fresh resolution.
    std::optional<talk_base::DNSCache> entry = talk_base::ServerAddressCache::next(host);
    settings_.set_server(talk_base::SocketAddress(host, port));
    if (entry) settings_.mutable_server().SetResolvedIP(entry->ip);
    Login();
    tried.push_back(settings_.server().ipaddr().ToString());
    ASSERT_TRUE(RunUntil([&] { return Reached(3) || Reached(4) || peer_closed_ > 0; }));
    if (!Reached(3) && entry) talk_base::ServerAddressCache::RemoveCachedHost(*entry);
  }
  ASSERT_TRUE(Reached(3));
  // The first attempt resolves (and takes the last address); then the cache
  // hands out its front entry and the remaining ones in turn.
  ASSERT_GE(tried.size(), 3u);
  EXPECT_EQ(tried[0], "127.0.0.3");
  EXPECT_EQ(tried[1], "127.0.0.2");
  EXPECT_EQ(tried.back(), "127.0.0.1");
  EXPECT_EQ(std::set<std::string>(tried.begin() + 1, tried.end()).size(), tried.size() - 1);
  EXPECT_EQ(resolver.lookups(host), 1);
  // A session that works keeps its address.
  EXPECT_TRUE(talk_base::ServerAddressCache::FindCachedHost(host, one));
  EXPECT_FALSE(talk_base::ServerAddressCache::FindCachedHost(host, two));
  client()->Disconnect();
  EXPECT_EQ(service_.Stop(), 0);
  talk_base::ServerAddressCache::clearCache();
}

// A session on its own guarded XMPP thread, driven by numbered work items.
class GuardedSession : public talk_base::MessageHandler, public sigslot::has_slots<> {
 public:
  enum { kLogin, kThrow, kPing, kTeardown };

  // A single ping: answered by the service with the ping's id.
  class PingTask : public IqTask {
   public:
    PingTask(talk_base::TaskParent* parent, std::atomic<int>* answers)
        : IqTask(parent, STR_GET, JID_EMPTY,
                 std::make_unique<XmlElement>(QName("google:relay", "query"), true)),
          answers_(answers) {}
    void HandleResult(const XmlElement*) override { ++*answers_; }

   private:
    std::atomic<int>* const answers_;
  };

  explicit GuardedSession(const XmppClientSettings& settings) : settings_(settings) {}

  void OnMessage(talk_base::Message* msg) override {
    switch (msg->message_id) {
      case kLogin: {
        pump_ = std::make_unique<XmppPump>();
        pump_->client()->SignalClientState.connect(this, &GuardedSession::OnState);
        pump_->DoLogin(settings_, std::make_unique<XmppSocket>(&settings_));
        break;
      }
      case kThrow:
        throw std::runtime_error("record parser gave up");
      case kPing:
        (new PingTask(pump_->client(), &ping_answers))->Start();
        break;
      case kTeardown:
        pump_.reset();
        break;
    }
  }
  void OnState(XmppEngine::State state) { this->state = state; }

  std::atomic<int> state{0};
  std::atomic<int> ping_answers{0};

 private:
  XmppClientSettings settings_;
  std::unique_ptr<XmppPump> pump_;
};

bool WaitFor(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

TEST_F(ClientServiceTest, TheGuardedThreadSurvivesAThrowingWorkItem) {
  StartService(fake_service::ScenarioPath("login_success.json"));
  GuardedThread xmpp_thread;
  GuardedSession session(settings_);
  ASSERT_TRUE(xmpp_thread.Start());
  xmpp_thread.Post(&session, GuardedSession::kLogin);
  ASSERT_TRUE(WaitFor([&] { return session.state.load() >= 3; }));
  EXPECT_EQ(session.state.load(), 3);

  fenn::android::PlatformLog::clear();
  xmpp_thread.Post(&session, GuardedSession::kThrow);
  xmpp_thread.Post(&session, GuardedSession::kPing);
  ASSERT_TRUE(WaitFor([&] { return session.ping_answers.load() == 1; }));
  auto lines = fenn::android::PlatformLog::entriesWithTag("Thread::ProcessMessages");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, " Known Exception caught : record parser gave up\n");
  EXPECT_EQ(session.state.load(), 3);

  EXPECT_TRUE(xmpp_thread.Send(&session, GuardedSession::kTeardown));
  xmpp_thread.Stop();
  EXPECT_EQ(service_.Stop(), 0);
  EXPECT_EQ(service_.Events("stanza").size(), 1u);  // the single ping
}

}  // namespace
}  // namespace buzz
