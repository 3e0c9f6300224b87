// The push listener template: taking, posting and acknowledging pushes, and who may push.
#include "shared/session/xmpplistenertask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/android/log/PlatformLog.h"
#include "shared/session/tests/session_fixture.h"

namespace buzz {
namespace {

// Checks a listener that takes pushes by the name and namespace of their child element. A taken
// push is turned into a record and posted to the main thread at once, while the acknowledgement is
// written when the task next runs. The tests therefore use Run() and Sent() for the XMPP side and
// RunMain() for the callback that fills pushes_. They also cover which senders and stanzas are
// accepted, and which task sees a push first.
const QName kProbePush("test:push", "query");

struct Push {
  std::string id;
  // Tells which listener took the push when two are started for the same child element.
  int tag = 0;
};

class ProbeListenerTask : public XmppListenerTask<Push> {
 public:
  explicit ProbeListenerTask(int tag) : XmppListenerTask(kProbePush), tag_(tag) {}

 protected:
  std::unique_ptr<Push> ExtractFromPacket(const XmlElement* stanza) override {
    auto push = std::make_unique<Push>();
    push->id = stanza->Attr(QN_ID);
    push->tag = tag_;
    return push;
  }

 private:
  const int tag_;
};

class XmppListenerTaskTest : public SessionTaskTest {
 protected:
  void StartListener(int tag = 1) {
    auto* task = new ProbeListenerTask(tag);
    // The record is copied into pushes_ and then deleted, since the callback owns it.
    task->SetCallback([this](Push* push) {
      pushes_.push_back(*push);
      delete push;
    });
    task->Start();
    Run();
  }
  static std::string PushIq(const std::string& type, const std::string& from,
                            const std::string& id = "p1") {
    std::string iq = "<iq type=\"" + type + "\" id=\"" + id + "\"";
    // An empty sender leaves the attribute out, which is not the same as writing from="".
    if (!from.empty()) iq += " from=\"" + from + "\"";
    return iq + "><query xmlns=\"test:push\"><x/></query></iq>";
  }

  std::vector<Push> pushes_;
};

TEST_F(XmppListenerTaskTest, SetIsPostedThenAcknowledgedOnceToItsSender) {
  StartListener();
  // Feed() is used instead of Serve() because it does not run the woken tasks, so the state
  // between posting and acknowledging can be seen.
  socket_->Feed(PushIq("set", "t42@play.game.test/table"));
  // Posted while the engine routes it; the acknowledgement follows when the task runs.
  EXPECT_EQ(vistrel::Director::getInstance()->getScheduler()->pendingFunctionCount(), 1u);
  EXPECT_EQ(Sent(), "");
  Run();
  EXPECT_EQ(Sent(), "<iq type=\"result\" to=\"t42@play.game.test/table\" id=\"p1\"/>");
  RunMain();
  ASSERT_EQ(pushes_.size(), 1u);
  EXPECT_EQ(pushes_[0].id, "p1");
}

TEST_F(XmppListenerTaskTest, PushesOfOtherTypesAreTakenButNotAnswered) {
  StartListener();
  // The type doubles as the id, so the first record can be recognised by "get".
  for (const char* type : {"get", "result", "error"}) {
    Serve(PushIq(type, "play.game.test", type));
  }
  EXPECT_EQ(Sent(), "");
  RunMain();
  ASSERT_EQ(pushes_.size(), 3u);
  EXPECT_EQ(pushes_[0].id, "get");
}

TEST_F(XmppListenerTaskTest, SeveralPushesAreAcknowledgedInArrivalOrder) {
  StartListener();
  // All three arrive in a single read. The two sets are acknowledged, without "to" as they name no
  // sender, and the get is only posted, which makes three posted calls.
  Serve(PushIq("set", "", "a") + PushIq("set", "", "b") + PushIq("get", "", "c"));
  EXPECT_EQ(Sent(), "<iq type=\"result\" id=\"a\"/><iq type=\"result\" id=\"b\"/>");
  EXPECT_EQ(RunMain(), 3u);
}

TEST_F(XmppListenerTaskTest, OnlyTheOwnServerAndTheGameServiceDomainMayPush) {
  // Accepted are a missing sender, the own domain, the own bare JID and every JID tried at the
  // game service's domain. Another resource of the own account is refused, and so is a domain that
  // merely begins with the service's name, so the domain is compared as a whole.
  struct Case {
    const char* from;
    bool taken;
  } cases[] = {
      {"", true},
      {"game.test", true},
      {"alice@game.test", true},
      {"play.game.test", true},
      {"t42@play.game.test", true},
      {"t42@play.game.test/r", true},
      {"alice@game.test/Other", false},
      {"bob@game.test", false},
      {"bob@game.test/Tarsu", false},
      {"evil.test", false},
      {"t42@evil.test", false},
      {"play.game.test.evil.test", false},
      {"@@", false},
  };
  StartListener();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    pushes_.clear();
    // Throws away what the case before left in the write record, such as the engine's reply to a
    // refused push.
    Sent();
    Serve(PushIq("set", c.from));
    RunMain();
    EXPECT_EQ(pushes_.size(), c.taken ? 1u : 0u);
    // A refused push gets no acknowledgement (the engine answers what nobody takes).
    EXPECT_EQ(Sent().find("type=\"result\"") != std::string::npos, c.taken);
  }
}

TEST_F(XmppListenerTaskTest, ARefusedPushIsLoggedBySenderNotByContent) {
  StartListener();
  // Cleared after the listener has started, so that the single line expected below can only come
  // from the refused push.
  fenn::android::PlatformLog::clear();
  Serve("<iq type='set' id='f1' from='mallory@evil.test/x'><query xmlns='test:push'>"
        "<secret>hunter2</secret></query></iq>");
  auto lines = fenn::android::PlatformLog::entriesWithTag("XmppListenerTask");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("mallory@evil.test/x"), std::string::npos) << lines[0].text;
  EXPECT_EQ(lines[0].text.find("hunter2"), std::string::npos) << lines[0].text;
}

TEST_F(XmppListenerTaskTest, TakesOnlyClientIqsWithTheChildDirectly) {
  StartListener();
  // Each stanza misses in one way: another element name, another namespace, the child one level
  // too deep, and a message instead of an iq.
  Serve("<iq type=\"get\" id=\"n1\"><other xmlns=\"test:push\"/></iq>");
  Serve("<iq type=\"get\" id=\"n2\"><query xmlns=\"test:other\"/></iq>");
  Serve("<iq type=\"get\" id=\"n3\"><wrap><query xmlns=\"test:push\"/></wrap></iq>");
  Serve("<message id=\"n4\"><query xmlns=\"test:push\"/></message>");
  RunMain();
  EXPECT_TRUE(pushes_.empty());
}

// Level 4: after the single-stanza and sender levels, before the catch-all level.
TEST_F(XmppListenerTaskTest, PushesAreOfferedAtTheTypeLevel) {
  StartListener();
  // Started after the listener yet asked before it: the level decides, not the order of starting.
  auto* sender_level = new CatchAllTask(client(), XmppEngine::HL_SENDER);
  sender_level->Start();
  auto* all_level = new CatchAllTask(client(), XmppEngine::HL_ALL);
  all_level->Start();
  Serve(PushIq("set", "", "s1"));
  RunMain();
  EXPECT_EQ(sender_level->taken, 1);
  EXPECT_TRUE(pushes_.empty());
  // Once this task declines, the next push passes on to the listener. The catch-all task still
  // counts nothing, because a stanza that has been taken goes no further.
  sender_level->taking = false;
  Serve(PushIq("set", "", "s2"));
  RunMain();
  ASSERT_EQ(pushes_.size(), 1u);
  EXPECT_EQ(pushes_[0].id, "s2");
  EXPECT_EQ(all_level->taken, 0);
}

TEST_F(XmppListenerTaskTest, OfTwoListenersForOneChildOnlyTheFirstStartedSeesPushes) {
  StartListener(1);
  StartListener(2);
  // Both pushes carry tag 1 and each is acknowledged once, so the second listener neither receives
  // nor answers them.
  Serve(PushIq("set", "") + PushIq("set", "", "p2"));
  RunMain();
  ASSERT_EQ(pushes_.size(), 2u);
  EXPECT_EQ(pushes_[0].tag, 1);
  EXPECT_EQ(pushes_[1].tag, 1);
  EXPECT_EQ(Sent(), "<iq type=\"result\" id=\"p1\"/><iq type=\"result\" id=\"p2\"/>");
}

}  // namespace
}  // namespace buzz
