// The session hub on its real XMPP thread against the scripted game service on loopback.
#include <gtest/gtest.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shared/foundation/log.h"
#include "shared/foundation/md5.h"
#include "shared/foundation/session_hub_link.h"
#include "shared/session/cjabber.h"
#include "shared/session/tests/hub_test_support.h"
#include "talk/base/resolver.h"
#include "talk/base/ssladapter.h"
#include "xmpp/tests/testpki.h"
#include "xmpp/xmppclient.h"
#include "xmpp/xmpptask.h"

namespace buzz {
namespace {

using testing_support::HubTest;
using Strings = std::vector<std::string>;

class CJabberServiceTest : public HubTest {};

TEST_F(CJabberServiceTest, AGuestLoginOpensTheSessionWithItsCredentials) {
  StartHub(WriteScenario("guest", R"({"login": {"domain": "game.test"}})"));
  hub_->LoginGuest("guest-id-1");
  EXPECT_EQ(hub_->getLoginTypeValue(), "guest");
  ASSERT_TRUE(WaitLoggedIn());
  EXPECT_EQ(hub_->GetJabberState(), 3);
  const std::string user = ravlen::md5("guest-id-1");
  EXPECT_EQ(hub_->GetMyJid().Str(), user + "@game.test/Tarsu");
  EXPECT_EQ(ravlen::SessionHubLink::installed()->GetMyJidNode(), user);
  EXPECT_EQ(ravlen::SessionHubLink::installed()->GetSettingsPassword(), "guest-id-1");
  // Connecting (the hub's and the client's report), logging in, open; the
  // listeners' signal comes on the XMPP thread before the logging-in notice.
  Strings events = recorder_.events();
  auto listeners = std::find(events.begin(), events.end(), "init-listeners");
  ASSERT_NE(listeners, events.end());
  EXPECT_LT(std::count(events.begin(), listeners, "state"), 3);
  events.erase(listeners);
  EXPECT_EQ(events, (Strings{"state", "state", "state", "state", "in " + user + "@game.test/Tarsu"}));
  EXPECT_FALSE(recorder_.off_main());
  EXPECT_FALSE(recorder_.init_listeners_on_main());
  // The keep-alive's first ping goes out first (queued while the login ran);
  // the initial presence is available, without show or capabilities element.
  auto presence = [&] {
    for (const std::string& s : service_.ClientStanzas()) {
      if (s.rfind("<presence", 0) == 0) return s;
    }
    return std::string();
  };
  ASSERT_TRUE(RunMainUntil([&] { return !presence().empty(); }));
  Strings stanzas = service_.ClientStanzas();
  EXPECT_NE(stanzas[0].find(R"(id="ping")"), std::string::npos) << stanzas[0];
  EXPECT_NE(presence().find("<status>Available</status>"), std::string::npos) << presence();
  EXPECT_EQ(presence().find("<show>"), std::string::npos) << presence();
  EXPECT_EQ(presence().find("<c "), std::string::npos) << presence();

  // The session's friends go with it.
  CFriend* buddy = new CFriend("Bob", "77", "bob@game.test", "online", "");
  hub_->GetFriendStore()->AddFriend(buddy);
  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  EXPECT_EQ(recorder_.LastLogout(), "out 0 0 true ''");
  EXPECT_TRUE(hub_->GetFriendStore()->GetFriendsLeaderBoard().empty());
  EXPECT_EQ(hub_->GetJabberState(), 4);
  EXPECT_EQ(hub_->getLoginTypeValue(), "none");
  hub_->Clear(false);
  EXPECT_EQ(hub_->GetJabberState(), 0);
  EXPECT_EQ(service_.Stop(), 0);
  auto logins = service_.Events("login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(fake_service::StringField(logins[0], "user"), user);
  EXPECT_EQ(fake_service::StringField(logins[0], "password"), "guest-id-1");
  EXPECT_EQ(services_.Count("iap-load iap-key"), 1);
  // The hub listens to the store for its whole life, not only while a session is open.
  EXPECT_EQ(services_.Count("iap-add"), 1);
  EXPECT_EQ(services_.Count("iap-remove"), 0);
  EXPECT_EQ(services_.Count("session-start"), 1);
}


TEST_F(CJabberServiceTest, AFacebookLoginSendsTheAccountAndTokenAndStartsTheKeepAlive) {
  StartHub(WriteScenario("facebook", R"({"login": {"user": "fb_1234", "password": "tok-en"}})"));
  hub_->LoginFacebook("fb_1234", "tok-en");
  EXPECT_EQ(hub_->getLoginType(), CJabber::LOGIN_FACEBOOK);
  ASSERT_TRUE(WaitLoggedIn());
  EXPECT_EQ(recorder_.Count("in fb_1234@game.test/Tarsu"), 1);
  // The keep-alive's first ping went out and was answered.
  ASSERT_TRUE(RunMainUntil([&] { return service_.Events("stanza").size() >= 2; }));
  Strings stanzas = service_.ClientStanzas();
  ASSERT_FALSE(stanzas.empty());
  EXPECT_NE(stanzas[0].find(R"(id="ping")"), std::string::npos) << stanzas[0];
  EXPECT_NE(stanzas[0].find("google:relay"), std::string::npos) << stanzas[0];
  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  hub_->Clear(false);
  EXPECT_EQ(service_.Stop(), 0);
  auto logins = service_.Events("login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(fake_service::StringField(logins[0], "user"), "fb_1234");
  EXPECT_EQ(fake_service::StringField(logins[0], "password"), "tok-en");
}

// Every way a session ends, one connection of the service each: the values
// of SignalLoggedOut and what happens to the server address in use.
TEST_F(CJabberServiceTest, EachEndOfASessionIsClassified) {
  enum Action { kNone, kLogoutRequested, kLogoutNetwork, kAdvance };
  struct Case {
    const char* name;
    const char* session;  // the connection's part of the scenario
    bool opens;           // reaches state 3 before the end
    Action action;
    int advance_ms;
    const char* logout;  // SignalLoggedOut as the recorder writes it
    bool address_kept;
  };
  // The service's actions after the login wait a little, so that the client
  // reports the open before the end. In this order: before the first open the flag is the constructor's
  // (true); an open sets it true and a dropped address false.
  const Case cases[] = {
      {"wrong credentials", R"({"login": {"answer": "not-authorized"}})", false, kNone, 0,
       "out 4 0 true 'User is not authorized (Check your username and password)'", true},
      {"replaced before the open",
       R"({"login": {"answer": "stream-error", "condition": "conflict",
                     "text": "Replaced by new connection"}})",
       false, kNone, 0, "out 2 100 true 'Replaced by new connection'", true},
      {"other stream error before the open",
       R"({"login": {"answer": "stream-error", "text": "elsewhere"}})", false, kNone, 0,
       "out 2 0 true 'elsewhere'", true},
      {"login time-out", R"({"login": {"answer": "stall-after-header"}})", false, kAdvance,
       CJabber::kLoginTimeoutMs + 500, "out 0 0 false ''", false},
      {"player's logout", "{}", true, kLogoutRequested, 0, "out 0 0 true ''", true},
      {"logout after a network change", "{}", true, kLogoutNetwork, 0, "out 0 0 false ''", false},
      {"replaced while open",
       R"({"after_login": [{"do": "stream-error", "condition": "conflict",
                            "text": "Replaced by new connection", "delay_ms": 100}]})",
       true, kNone, 0, "out 2 100 true 'Replaced by new connection'", true},
      {"other stream error while open",
       R"({"after_login": [{"do": "stream-error", "text": "elsewhere", "delay_ms": 100}]})", true, kNone, 0,
       "out 2 0 false 'elsewhere'", false},
      {"stream closed by the service", R"({"after_login": [{"do": "end-stream", "delay_ms": 100}]})", true, kNone,
       0, "out 9 0 false 'Closed by </stream:stream>'", false},
      // The first watched ping is answered; the next one, 30 s later, is not.
      {"keep-alive lost", R"({"pings": {"limit": 1}})", true, kAdvance, 66000,
       "out 0 0 false ''", false},
  };

  std::string sessions;
  for (const Case& c : cases) sessions += std::string(sessions.empty() ? "" : ", ") + c.session;
  talk_base::MapResolver resolver;
  talk_base::ScopedResolver scoped(&resolver);
  const std::string host = "xmpp.game.test";
  talk_base::IPAddress loopback;
  talk_base::IPFromString("127.0.0.1", &loopback);
  resolver.AddHost(host, {loopback});
  StartHub(WriteScenario("ends", "{\"sessions\": [" + sessions + "]}"), host);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder_.clear();
    // An address the cache handed out is the one a failure drops.
    talk_base::ServerAddressCache::AddCachedHost(host, loopback);
    hub_->LoginGuest("guest-id");
    if (c.opens) {
      ASSERT_TRUE(WaitLoggedIn());
      ASSERT_EQ(recorder_.Count("in "), 1);
    }
    if (c.action == kLogoutRequested) hub_->DoLogout(true);
    if (c.action == kLogoutNetwork) hub_->DoLogout(false);
    if (c.action == kAdvance) {
      RunMainFor(100);  // the service's answers arrive first
      Advance(c.advance_ms);
    }
    ASSERT_TRUE(WaitLoggedOut());
    EXPECT_EQ(recorder_.LastLogout(), c.logout);
    EXPECT_EQ(hub_->GetJabberState(), 4);
    EXPECT_EQ(talk_base::ServerAddressCache::FindCachedHost(host, loopback), c.address_kept);
    // The last address gone: the cache-empty notice comes before the logged-out one.
    Strings events = recorder_.events();
    auto empty = std::find(events.begin(), events.end(), "cache-empty");
    EXPECT_EQ(empty != events.end(), !c.address_kept);
    if (empty != events.end()) {
      EXPECT_LT(empty - events.begin(), events.end() - events.begin() - 1);
    }
    hub_->Clear(false);
    EXPECT_TRUE(hub_->IsLoggedOut());
    talk_base::ServerAddressCache::clearCache();
  }
  EXPECT_EQ(service_.Stop(), 0);
}

// F1: once a session has ended, later close reports change nothing until Clear.
TEST_F(CJabberServiceTest, ASecondCloseReportGivesNoSecondLogout) {
  StartHub(fake_service::ScenarioPath("login_success.json"));
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(WaitLoggedIn());
  CJabber* hub = hub_;
  hub_->StartNotifierTask([hub] {
    hub->OnStateChange(XmppEngine::STATE_CLOSED);
    hub->OnPingFailed();
    hub->OnStateChange(XmppEngine::STATE_OPEN);
    hub->OnPingmeBackFailed(nullptr);
  });
  ASSERT_TRUE(WaitLoggedOut());
  hub_->DoLogout(true);  // the logout item finds the session closed
  RunMainFor(100);
  EXPECT_EQ(recorder_.Count("out "), 1);
  EXPECT_EQ(recorder_.LastLogout(), "out 0 0 false ''");
  EXPECT_EQ(hub_->GetJabberState(), 4);
  hub_->Clear(false);
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(CJabberServiceTest, QueuedClosuresRunOnceInOrderOnTheXmppThreadOnlyWhileOpen) {
  StartHub(fake_service::ScenarioPath("login_success.json"));
  std::atomic<int> early{0};
  hub_->StartNotifierTask([&] { ++early; });  // state 0
  hub_->LoginGuest("alice", "secret");
  hub_->StartNotifierTask([&] { ++early; });  // connecting
  ASSERT_TRUE(WaitLoggedIn());

  const std::thread::id main = std::this_thread::get_id();
  std::mutex mutex;
  std::vector<int> order;
  std::atomic<bool> on_main{false};
  CJabber* hub = hub_;
  for (int i = 0; i < 50; ++i) {
    hub_->StartNotifierTask([&, i, hub] {
      if (std::this_thread::get_id() == main) on_main = true;
      std::lock_guard<std::mutex> lock(mutex);
      order.push_back(i);
      // A closure may queue another one (the lock is not held while it runs).
      if (i == 49) {
        hub->StartNotifierTask([&] {
          std::lock_guard<std::mutex> lock(mutex);
          order.push_back(100);
        });
      }
    });
  }
  ASSERT_TRUE(RunMainUntil([&] {
    std::lock_guard<std::mutex> lock(mutex);
    return order.size() == 51;
  }));
  RunMainFor(50);
  std::vector<int> expected;
  for (int i = 0; i < 50; ++i) expected.push_back(i);
  expected.push_back(100);
  {
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(order, expected);
  }
  EXPECT_FALSE(on_main);

  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  hub_->StartNotifierTask([&] { ++early; });  // closed
  RunMainFor(50);
  EXPECT_EQ(early, 0);
  hub_->Clear(false);
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(CJabberServiceTest, ClearDestroysQueuedClosuresUnrunAndLeavesNoThread) {
  StartHub(fake_service::ScenarioPath("login_success.json"));
  const int threads = testing_support::ThreadCount();
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(WaitLoggedIn());
  auto token = std::make_shared<int>(0);
  std::atomic<int> ran{0};
  // The first closure holds the XMPP thread until Clear has begun.
  std::atomic<bool> release{false};
  hub_->StartNotifierTask([&] {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  for (int i = 0; i < 100; ++i) {
    hub_->StartNotifierTask([&ran, token] { ++ran; });
  }
  hub_->SetPushToken("token-1");
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release = true;
  });
  hub_->Clear(false);
  releaser.join();
  const int ran_at_clear = ran;
  EXPECT_EQ(ran_at_clear, 0);
  EXPECT_EQ(token.use_count(), 1);  // every queued copy is gone
  EXPECT_EQ(hub_->GetJabberState(), 0);
  EXPECT_FALSE(hub_->isMainThreadActive());
  RunMainFor(50);
  EXPECT_EQ(ran, ran_at_clear);
  EXPECT_EQ(recorder_.Count("out "), 0);  // a cleared session sends no notices
  EXPECT_EQ(testing_support::WaitThreadCount(threads), threads);
  EXPECT_EQ(service_.Stop(), 0);
}

// A notice that the XMPP thread posts while Clear tears it down belongs to
// the cleared session: it never reaches the main thread.
TEST_F(CJabberServiceTest, NoticesPostedWhileClearWaitsForTheThreadNeverRun) {
  StartHub(fake_service::ScenarioPath("login_success.json"));
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(WaitLoggedIn());
  CJabber* hub = hub_;
  std::atomic<bool> started{false}, posted{false};
  hub_->StartNotifierTask([hub, &started, &posted] {
    started = true;
    // The thread stops counting as live when Clear begins; Clear then waits
    // for this closure to end.
    while (hub->isMainThreadActive()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    hub->OnSetPushTokenSuccess();  // as a push-token answer arriving now does
    posted = true;
  });
  ASSERT_TRUE(RunMainUntil([&] { return started.load(); }));
  hub_->Clear(false);
  EXPECT_TRUE(posted);
  RunMainFor(50);
  EXPECT_EQ(recorder_.Count("push-ok"), 0);
  EXPECT_EQ(hub_->GetJabberState(), 0);
  EXPECT_EQ(service_.Stop(), 0);
}

// A task that, when the teardown deletes it, lets another thread queue a
// closure and waits until that call has returned: a Java thread calling in
// while Clear tears the session down.
class CallInDuringTeardownTask : public XmppTask {
 public:
  CallInDuringTeardownTask(talk_base::TaskParent* parent, std::function<void()> call)
      : XmppTask(parent), call_(std::move(call)) {}
  ~CallInDuringTeardownTask() override { std::thread(call_).join(); }

 protected:
  int ProcessStart() override { return STATE_BLOCKED; }

 private:
  std::function<void()> call_;
};

// F3: once Clear has begun, a closure handed in is dropped; it neither stays
// queued nor runs in the next session.
TEST_F(CJabberServiceTest, AClosureHandedInDuringClearNeverRuns) {
  StartHub(WriteScenario("two", R"({"sessions": [{}, {}]})"));
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(WaitLoggedIn());
  CJabber* hub = hub_;
  auto token = std::make_shared<int>(0);
  std::atomic<int> late{0};
  std::atomic<bool> started{false};
  hub_->StartNotifierTask([&, hub, token] {
    (new CallInDuringTeardownTask(CJabber::getXmppClient(), [&late, hub, token] {
      hub->StartNotifierTask([&late, token] { ++late; });
    }))->Start();
    started = true;
  });
  ASSERT_TRUE(RunMainUntil([&] { return started.load(); }));
  RunMainFor(20);
  hub_->Clear(false);
  EXPECT_EQ(token.use_count(), 1);  // no copy of the late closure is queued

  recorder_.clear();
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(WaitLoggedIn());
  std::atomic<bool> ran{false};
  hub_->StartNotifierTask([&] { ran = true; });
  ASSERT_TRUE(RunMainUntil([&] { return ran.load(); }));
  EXPECT_EQ(late, 0);
  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  hub_->Clear(false);
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(CJabberServiceTest, LoginsAreRefusedWhileASessionThreadExists) {
  StartHub(fake_service::ScenarioPath("login_success.json"));
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(WaitLoggedIn());
  ravlen::Log* log = ravlen::Log::getInstance();
  const unsigned mask = log->getLogMask();
  log->setLogMask(mask | ravlen::Log::LOG_LEVEL_TRACE);
  fenn::android::PlatformLog::clear();
  hub_->LoginFacebook("fb_9", "token");
  hub_->LoginGuest("other-id");
  EXPECT_EQ(hub_->GetSettings()->user(), "alice");
  EXPECT_EQ(hub_->getLoginTypeValue(), "guest");
  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  hub_->LoginGoogle("someone", "token");
  EXPECT_EQ(hub_->GetSettings()->user(), "alice");

  Strings texts;
  for (const auto& entry : fenn::android::PlatformLog::entriesWithTag("JABBER")) {
    texts.push_back(entry.text.substr(0, entry.text.find('\n')));
  }
  EXPECT_EQ(texts, (Strings{"Performing Facebook Login", "Returning as Not LoggedOut",
                            "Performing Guest Login", "Returning as Not LoggedOut",
                            "Performing Google Login",
                            "Returning as Mainthread is not fully Destroyed"}));
  log->setLogMask(mask);
  hub_->Clear(false);
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(CJabberServiceTest, ALogoutWhileConnectingEndsTheSession) {
  StartHub(WriteScenario("stall", R"({"login": {"answer": "stall-after-header"}})"));
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(RunMainUntil([&] { return hub_->GetJabberState() == 2; }));
  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  EXPECT_EQ(recorder_.LastLogout(), "out 0 0 true ''");
  EXPECT_EQ(recorder_.Count("in "), 0);
  hub_->Clear(false);
  // A logout before the connect item ran: the session ends without connecting.
  recorder_.clear();
  hub_->LoginGuest("alice", "secret");
  hub_->DoLogout(false);
  ASSERT_TRUE(WaitLoggedOut());
  EXPECT_EQ(recorder_.Count("out "), 1);
  hub_->Clear(false);
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(CJabberServiceTest, FailedAttemptsRotateThroughTheServersAddresses) {
  // Only 127.0.0.1 has the service; the other two refuse the connection.
  talk_base::MapResolver resolver;
  talk_base::ScopedResolver scoped(&resolver);
  const std::string host = "xmpp.game.test";
  talk_base::IPAddress one, two, three;
  talk_base::IPFromString("127.0.0.1", &one);
  talk_base::IPFromString("127.0.0.2", &two);
  talk_base::IPFromString("127.0.0.3", &three);
  resolver.AddHost(host, {two, one, three});
  StartHub(fake_service::ScenarioPath("login_success.json"), host);
  ravlen::Log* log = ravlen::Log::getInstance();
  const unsigned mask = log->getLogMask();
  log->setLogMask(mask | ravlen::Log::LOG_LEVEL_TRACE);
  fenn::android::PlatformLog::clear();

  int attempts = 0;
  for (; attempts < 5 && recorder_.Count("in ") == 0; ++attempts) {
    recorder_.clear();
    hub_->LoginGuest("alice", "secret");
    // A refusal ends the attempt at once or, when only the socket hears of
    // it, at the connect time-out.
    RunMainFor(50);
    if (recorder_.Count("out ") == 0 && recorder_.Count("in ") == 0) {
      Advance(CJabber::kConnectTimeoutMs + 500);
    }
    ASSERT_TRUE(RunMainUntil([&] { return recorder_.Count("out ") + recorder_.Count("in ") > 0; }));
    if (recorder_.Count("in ") == 0) {
      EXPECT_EQ(recorder_.LastLogout(), "out 0 0 false ''");
      hub_->Clear(false);
    }
  }
  ASSERT_EQ(recorder_.Count("in "), 1);
  // The first attempt resolves (and takes the last address); from then on
  // the cache hands out its entries in turn, and each that failed is gone.
  Strings tried;
  for (const auto& entry : fenn::android::PlatformLog::entriesWithTag("JABBER")) {
    if (entry.text.rfind("jabber ", 0) == 0) tried.push_back(entry.text.substr(0, entry.text.find('\n')));
  }
  log->setLogMask(mask);
  ASSERT_GE(tried.size(), 2u);
  EXPECT_EQ(tried[0], "jabber xmpp.game.test resolved to 127.0.0.2");
  EXPECT_EQ(tried.back(), "jabber xmpp.game.test resolved to 127.0.0.1");
  EXPECT_EQ(resolver.lookups(host), 1);
  EXPECT_TRUE(talk_base::ServerAddressCache::FindCachedHost(host, one));
  EXPECT_FALSE(talk_base::ServerAddressCache::FindCachedHost(host, two));
  EXPECT_EQ(talk_base::ServerAddressCache::FindCachedHost(host, three), tried.size() == 2);
  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  hub_->Clear(false);
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(CJabberServiceTest, DroppingTheLastCachedAddressTellsTheCacheIsEmpty) {
  talk_base::MapResolver resolver;
  talk_base::ScopedResolver scoped(&resolver);
  const std::string host = "xmpp.game.test";
  talk_base::IPAddress refusing;
  talk_base::IPFromString("127.0.0.2", &refusing);
  resolver.AddHost(host, {refusing});
  StartHubOnPort(5222, host);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    recorder_.clear();
    hub_->LoginGuest("alice", "secret");
    RunMainFor(50);
    if (recorder_.Count("out ") == 0) Advance(CJabber::kConnectTimeoutMs + 500);
    ASSERT_TRUE(WaitLoggedOut());
    // The first attempt resolved the name: no cached entry was in use.
    EXPECT_EQ(recorder_.Count("cache-empty"), attempt);
    EXPECT_EQ(talk_base::ServerAddressCache::CacheSize(), attempt == 0 ? 1u : 0u);
    hub_->Clear(false);
  }
}

// A stream that opens but never logs in ends 30 s after the logging-in state, not before.
TEST_F(CJabberServiceTest, TheLoginTimeOutEndsTheSessionAtThirtySeconds) {
  StartHub(WriteScenario("stall", R"({"login": {"answer": "stall-after-header"}})"));
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(RunMainUntil([&] { return hub_->GetJabberState() == 2; }));
  RunMainFor(50);
  Advance(CJabber::kLoginTimeoutMs - 1000);
  EXPECT_EQ(recorder_.Count("out "), 0);
  EXPECT_EQ(hub_->GetJabberState(), 2);
  Advance(1500);
  ASSERT_TRUE(WaitLoggedOut());
  EXPECT_EQ(recorder_.LastLogout(), "out 0 0 false ''");
  hub_->Clear(false);
  EXPECT_EQ(service_.Stop(), 0);
}

// An unanswered request ends the session at the first poll after its time-out.
TEST_F(CJabberServiceTest, ARequestTimeOutIsNoticedAtTheFiveSecondPoll) {
  StartHub(WriteScenario("token_ignored", R"({"unknown_iq": "ignore"})"));
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(WaitLoggedIn());
  Advance(1000);
  hub_->SetPushToken("tok");  // times out at 31 s; the polls run at 30 s and 35 s
  EXPECT_EQ(services_.Count("push-token tok"), 1);
  ASSERT_TRUE(RunMainUntil([&] { return service_.Events("unhandled").size() == 1; }));
  Advance(33500);  // 34.5 s
  EXPECT_EQ(recorder_.Count("out "), 0);
  Advance(1000);  // 35.5 s
  ASSERT_TRUE(WaitLoggedOut());
  EXPECT_EQ(recorder_.LastLogout(), "out 0 0 false ''");
  // The task's type name comes first, then the session's end.
  Strings events = recorder_.events();
  auto timed_out = std::find_if(events.begin(), events.end(),
                                [](const std::string& e) { return e.rfind("timed-out ", 0) == 0; });
  ASSERT_NE(timed_out, events.end());
  EXPECT_NE(timed_out->find("SetPushTokenTask"), std::string::npos) << *timed_out;
  EXPECT_EQ(events.back(), "out 0 0 false ''");
  hub_->Clear(false);
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(CJabberServiceTest, PushTokenAnswersReachTheMainThread) {
  StartHub(WriteScenario("token", R"({"requests": [
      {"ns": "jabber:iq:devicetoken", "times": 1, "do": [{"do": "reply", "query": false}]},
      {"ns": "jabber:iq:devicetoken", "do": [{"do": "reply", "type": "error", "query": false}]}]})"));
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(WaitLoggedIn());
  hub_->SetPushToken("tok-1");
  ASSERT_TRUE(RunMainUntil([&] { return recorder_.Count("push-ok") == 1; }));
  hub_->SetPushToken("");  // push switched off: the empty token goes out too
  ASSERT_TRUE(RunMainUntil([&] { return recorder_.Count("push-error") == 1; }));
  EXPECT_EQ(services_.Count("push-token "), 1);
  EXPECT_TRUE(hub_->IsLoggedIn());  // an error answer does not end the session
  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  hub_->Clear(false);
  EXPECT_EQ(service_.Stop(), 0);
  Strings tokens;
  for (const std::string& stanza : service_.ClientStanzas()) {
    if (stanza.find("jabber:iq:devicetoken") != std::string::npos) tokens.push_back(stanza);
  }
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_NE(tokens[0].find("<token>tok-1</token>"), std::string::npos) << tokens[0];
  EXPECT_NE(tokens[0].find("android-7"), std::string::npos) << tokens[0];
}

TEST_F(CJabberServiceTest, ASinglePingWithoutAnswerEndsTheSession) {
  StartHub(WriteScenario("no_single", R"({"pings": {"single": false}})"));
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(WaitLoggedIn());
  hub_->StartSinglePing();
  ASSERT_TRUE(RunMainUntil([&] {
    for (const std::string& s : service_.ClientStanzas()) {
      if (s.find(R"(id="pingx")") != std::string::npos) return true;
    }
    return false;
  }));
  Advance(14500);
  EXPECT_EQ(recorder_.Count("out "), 0);
  Advance(6000);
  ASSERT_TRUE(WaitLoggedOut());
  EXPECT_EQ(recorder_.LastLogout(), "out 0 0 false ''");
  hub_->Clear(false);
  EXPECT_EQ(service_.Stop(), 0);
}

// 200 logins and logouts, then 50 sessions the service drops: no thread,
// descriptor or memory (ASan) stays behind.
TEST_F(CJabberServiceTest, ManySessionsLeaveNothingBehind) {
  StartHub(WriteScenario("cycles", R"({"sessions": [)" + [] {
    std::string sessions;
    for (int i = 0; i < 200; ++i) sessions += "{}, ";
    for (int i = 0; i < 50; ++i) {
      sessions += i % 2 == 0 ? R"({"after_login": [{"do": "end-stream", "delay_ms": 20}]}, )"
                             : R"({"after_login": [{"do": "close", "abort": true, "delay_ms": 20}]}, )";
    }
    return sessions + "{}";
  }() + "]}"));
  const int threads = testing_support::ThreadCount();
  const int fds = testing_support::OpenFdCount();
  for (int i = 0; i < 200; ++i) {
    recorder_.clear();
    hub_->LoginGuest("alice", "secret");
    ASSERT_TRUE(WaitLoggedIn()) << "cycle " << i;
    hub_->DoLogout(true);
    ASSERT_TRUE(WaitLoggedOut()) << "cycle " << i;
    hub_->Clear(false);
  }
  EXPECT_EQ(testing_support::WaitThreadCount(threads), threads);
  EXPECT_EQ(testing_support::OpenFdCount(), fds);
  // The service's resets so far; each is recorded before it is made.
  auto resets = [&] {
    size_t n = 0;
    for (const std::string& e : service_.Events("close")) {
      n += e.find("\"abort\": true") != std::string::npos;
    }
    return n;
  };
  for (int i = 0; i < 50; ++i) {
    recorder_.clear();
    const size_t resets_before = resets();
    hub_->LoginGuest("alice", "secret");
    ASSERT_TRUE(WaitLoggedIn()) << "drop " << i;
    if (i % 2 == 0) {
      ASSERT_TRUE(WaitLoggedOut()) << "drop " << i;
      EXPECT_EQ(recorder_.LastLogout(), "out 9 0 false 'Closed by </stream:stream>'");
    } else {
      // Only the keep-alive notices a reset connection: the clock moves once
      // the service has reset it, else the ping it answers keeps the session.
      ASSERT_TRUE(RunMainUntil([&] { return resets() > resets_before; })) << "drop " << i;
      RunMainFor(20);
      Advance(70000, 5000);
      ASSERT_TRUE(WaitLoggedOut()) << "drop " << i;
      EXPECT_EQ(recorder_.LastLogout(), "out 0 0 false ''");
    }
    hub_->Clear(false);
  }
  EXPECT_EQ(testing_support::WaitThreadCount(threads), threads);
  EXPECT_EQ(testing_support::OpenFdCount(), fds);
  EXPECT_EQ(service_.Stop(), 0);
}

// With TLS on, the hub runs the session over the verified TLS path: the
// credentials go out only inside TLS, to a server whose certificate is trusted.
TEST_F(CJabberServiceTest, WithTlsOnTheSessionRunsOverVerifiedTls) {
  const std::string host = "xmpp.game.test";
  TestPki pki(host);
  ASSERT_TRUE(pki.ok());
  TestPki other(host);  // a CA the client does not trust
  ASSERT_TRUE(other.ok());
  talk_base::MapResolver resolver;
  talk_base::ScopedResolver scoped(&resolver);
  talk_base::IPAddress loopback;
  talk_base::IPFromString("127.0.0.1", &loopback);
  resolver.AddHost(host, {loopback});
  talk_base::SSLAdapter::SetTrustedCAFile(pki.Path("ca.pem"));
  fake_service::Options options{WriteScenario("tls", R"({"sessions": [
      {"login": {"domain": "game.test"}}, {"login": {"domain": "game.test"}}]})")};
  options.tls_cert = pki.Path("server.pem");
  options.tls_key = pki.Path("server.key");
  StartHub(options, host);
  hub_->GetSettings()->set_use_tls(true);

  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(WaitLoggedIn());
  EXPECT_EQ(recorder_.Count("in alice@game.test/Tarsu"), 1);
  EXPECT_TRUE(hub_->GetSettings()->use_tls());
  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  hub_->Clear(false);
  EXPECT_EQ(service_.Events("login").size(), 1u);

  // An untrusted certificate: nothing is sent, and the refused handshake
  // ends the attempt at once with the socket error.
  talk_base::SSLAdapter::SetTrustedCAFile(other.Path("ca.pem"));
  recorder_.clear();
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(WaitLoggedOut());
  EXPECT_EQ(recorder_.LastLogout(),
            "out 10 " + std::to_string(EKEYREJECTED) + " false 'Socket error'");
  hub_->Clear(false);
  talk_base::SSLAdapter::SetTrustedCAFile("");
  EXPECT_EQ(service_.Stop(), 0);
  EXPECT_EQ(service_.Events("login").size(), 1u);
}

TEST_F(CJabberServiceTest, ChatMessagesGoOutAndComeInOnTheMainThread) {
  StartHub(WriteScenario("chat", R"({"after_login": [{"do": "send", "delay_ms": 100,
      "xml": "<message type=\"chat\" from=\"bob@game.test/Phone\"><body>hello</body></message>"}]})"));
  std::vector<std::string> messages;
  struct Listener : sigslot::has_slots<> {
    std::vector<std::string>* out;
    void OnMessage(const Jid& from, const std::string& text, MessageReceivedType type, bool delayed) {
      out->push_back(from.Str() + " " + text + " " + std::to_string(type) + (delayed ? " delayed" : ""));
    }
  } listener;
  listener.out = &messages;
  hub_->SignalMessageReceived.connect(&listener, &Listener::OnMessage);
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(WaitLoggedIn());
  ASSERT_TRUE(RunMainUntil([&] { return !messages.empty(); }));
  EXPECT_EQ(messages, (Strings{"bob@game.test/Phone hello 1"}));
  hub_->SendMessageW(Jid("bob@game.test/Phone"), "hi bob");
  ASSERT_TRUE(RunMainUntil([&] {
    for (const std::string& s : service_.ClientStanzas()) {
      if (s.find("<body>hi bob</body>") != std::string::npos) return true;
    }
    return false;
  }));
  for (const std::string& s : service_.ClientStanzas()) {
    // To the bare JID of the addressee.
    if (s.find("<body>hi bob</body>") != std::string::npos) {
      EXPECT_NE(s.find(R"(to="bob@game.test")"), std::string::npos) << s;
    }
  }
  hub_->SetPresence();
  ASSERT_TRUE(RunMainUntil([&] {
    int presences = 0;
    for (const std::string& s : service_.ClientStanzas()) presences += s.rfind("<presence", 0) == 0;
    return presences == 2;
  }));
  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  hub_->Clear(false);
  EXPECT_EQ(service_.Stop(), 0);
}

// S4: a host name that does not resolve fails the attempt; nothing is connected.
TEST_F(CJabberServiceTest, AnUnresolvedHostFailsTheAttempt) {
  talk_base::MapResolver resolver;  // knows no host
  talk_base::ScopedResolver scoped(&resolver);
  StartHubOnPort(5222, "nowhere.game.test");
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(WaitLoggedOut());
  EXPECT_EQ(recorder_.LastLogout(), "out 0 0 false ''");
  EXPECT_EQ(recorder_.Count("in "), 0);
  EXPECT_GE(resolver.lookups("nowhere.game.test"), 1);
  hub_->Clear(false);
}

TEST_F(CJabberServiceTest, ClearWithReloginStartsANewSessionWithTheStoredCredentials) {
  StartHub(fake_service::ScenarioPath("login_success.json"));
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(WaitLoggedIn());
  hub_->DoLogout(false);
  ASSERT_TRUE(WaitLoggedOut());
  recorder_.clear();
  hub_->Clear(true);
  ASSERT_TRUE(WaitLoggedIn());
  EXPECT_EQ(recorder_.Count("in alice@game.test/Tarsu"), 1);
  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  hub_->Clear(false);
  EXPECT_EQ(service_.Stop(), 0);
  EXPECT_EQ(service_.Events("login").size(), 2u);
}

// A new hub replaces one with a live session: its thread goes, its notices
// never run.
TEST_F(CJabberServiceTest, InitReplacesAHubWithALiveSession) {
  StartHub(fake_service::ScenarioPath("login_success.json"));
  const int threads = testing_support::ThreadCount();
  hub_->LoginGuest("alice", "secret");
  ASSERT_TRUE(RunMainUntil([&] { return hub_->GetJabberState() >= 2; }));
  // The notices that run on the main thread: the old hub's own thread may
  // still start its listeners before it is stopped.
  auto mainNotices = [&] {
    const std::vector<std::string> all = recorder_.events();
    return std::count_if(all.begin(), all.end(), [](const std::string& e) { return e != "init-listeners"; });
  };
  const auto events = mainNotices();
  auto* settings = new XmppClientSettings();
  CJabber::init(settings);
  EXPECT_EQ(CJabber::getInstance()->GetSettings(), settings);
  EXPECT_EQ(CJabber::getInstance()->GetJabberState(), 0);
  EXPECT_EQ(testing_support::WaitThreadCount(threads), threads);
  RunMainFor(100);  // the old hub's pending notices are dropped (ASan: none runs on it)
  EXPECT_EQ(mainNotices(), events);
  EXPECT_EQ(recorder_.Count("out "), 0);
  EXPECT_EQ(service_.Stop(), 0);
}

// F3: a Java thread that hands in push tokens while the main thread logs in
// and tears sessions down reaches the XMPP thread only through the lock.
TEST_F(CJabberServiceTest, PushTokensFromAnotherThreadDuringLoginsAndClears) {
  StartHub(fake_service::ScenarioPath("login_success.json"));
  std::atomic<bool> stop{false};
  CJabber* hub = hub_;
  std::thread java([&] {
    for (int i = 0; !stop; ++i) {
      hub->SetPushToken("token-" + std::to_string(i % 3));
      hub->StartNotifierTask([] {});
      std::this_thread::yield();
    }
  });
  for (int i = 0; i < 20; ++i) {
    recorder_.clear();
    hub_->LoginGuest("alice", "secret");
    ASSERT_TRUE(WaitLoggedIn());
    if (i % 2 == 0) {
      hub_->DoLogout(true);
      ASSERT_TRUE(WaitLoggedOut());
    }
    hub_->Clear(false);  // every other time straight from the open session
  }
  stop = true;
  java.join();
  EXPECT_EQ(hub_->GetJabberState(), 0);
  EXPECT_EQ(service_.Stop(), 0);
}

}  // namespace
}  // namespace buzz
