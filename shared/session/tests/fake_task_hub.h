// A stand-in for the session hub's task calls: the test's client, recorded time-out reports.
#ifndef SHARED_SESSION_TESTS_FAKE_TASK_HUB_H_
#define SHARED_SESSION_TESTS_FAKE_TASK_HUB_H_

#include <string>
#include <vector>

#include "shared/session/task_hub.h"
#include "xmpp/xmpptask.h"

namespace buzz {

// Installs itself for its lifetime.
class FakeTaskHub : public TaskHub {
 public:
  explicit FakeTaskHub(const std::string& game_server = "play.game.test")
      : game_server_(game_server) {
    Install(this);
  }
  ~FakeTaskHub() override { Install(nullptr); }
  FakeTaskHub(const FakeTaskHub&) = delete;
  FakeTaskHub& operator=(const FakeTaskHub&) = delete;

  XmppClient* getXmppClient() override { return client; }
  void OnPingmeBackFailed(XmppTask* task) override { timed_out.push_back(task); }
  Jid getGameServer() override { return game_server_; }

  XmppClient* client = nullptr;
  std::vector<XmppTask*> timed_out;  // compare only, the tasks are gone

 private:
  Jid game_server_;
};

}  // namespace buzz

#endif  // SHARED_SESSION_TESTS_FAKE_TASK_HUB_H_
