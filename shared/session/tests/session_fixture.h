// A logged-in client over an in-memory socket, the engine's main-thread queue and a fake hub.
#ifndef SHARED_SESSION_TESTS_SESSION_FIXTURE_H_
#define SHARED_SESSION_TESTS_SESSION_FIXTURE_H_

#include <string>

#include "platform/engine/director.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/session/tests/fake_task_hub.h"
#include "xmpp/tests/memoryclient.h"
#include "xmpp/xmpptask.h"

namespace buzz {

// Takes every stanza offered to it at |level| while |taking|, to show which
// level a task is consulted at.
class CatchAllTask : public XmppTask {
 public:
  CatchAllTask(talk_base::TaskParent* parent, XmppEngine::HandlerLevel level)
      : XmppTask(parent, level) {}
  bool HandleStanza(const XmlElement*) override {
    if (taking) ++taken;
    return taking;
  }
  bool taking = true;
  int taken = 0;

 protected:
  int ProcessStart() override { return STATE_BLOCKED; }
};

// The session is alice@game.test/Tarsu; the game service is play.game.test.
class SessionTaskTest : public MemoryClientTest {
 protected:
  // Logs in and gives the hub the client.
  void SetUp() override {
    Login();
    Open();
    hub_.client = client();
    record_.writes.clear();
  }
  void TearDown() override { pump_.reset(); }

  // Plays |bytes| from the server and runs the woken tasks.
  void Serve(const std::string& bytes) {
    socket_->Feed(bytes);
    Run();
  }
  // Every write since the last call, joined.
  std::string Sent() {
    std::string all;
    for (const std::string& w : record_.writes) all += w;
    record_.writes.clear();
    return all;
  }
  // Runs what was posted to the main thread; returns how many ran.
  size_t RunMain() {
    return vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
  }
  // Advances the virtual clock and polls the tasks, as the hub does.
  void AdvanceAndPoll(int64_t millis) {
    engine_.clock().AdvanceTimeMillis(millis);
    pump_->PollTasks();
    Run();
  }

  vistrel::testing::ScopedEngine engine_;
  FakeTaskHub hub_;
};

}  // namespace buzz

#endif  // SHARED_SESSION_TESTS_SESSION_FIXTURE_H_
