// The guarded message loop: a throwing handler costs one log line and the loop goes on.
#include "xmpp/guardedthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <stdexcept>
#include <string>

#include "platform/android/log/PlatformLog.h"

namespace buzz {
namespace {

using fenn::android::PlatformLog;

// The guard's log lines, level 1 (priority 6) only.
std::vector<std::string> GuardLines() {
  std::vector<std::string> lines;
  for (const auto& entry : PlatformLog::entriesWithTag("Thread::ProcessMessages")) {
    EXPECT_EQ(entry.priority, 6);
    lines.push_back(entry.text);
  }
  return lines;
}

// Message 1 throws a std::exception, 2 an int, 3 is counted.
class Thrower : public talk_base::MessageHandler {
 public:
  void OnMessage(talk_base::Message* msg) override {
    if (msg->message_id == 1) throw std::runtime_error("table record broken");
    if (msg->message_id == 2) throw 7;
    ++handled;
  }
  std::atomic<int> handled{0};
};

TEST(GuardedThreadTest, AThrowingHandlerIsLoggedAndTheNextMessageRuns) {
  GuardedThread thread;
  Thrower handler;
  ASSERT_TRUE(thread.Start());
  PlatformLog::clear();
  thread.Post(&handler, 1);
  thread.Post(&handler, 2);
  thread.Post(&handler, 3);
  // Posted messages run in order: the third runs after both throws.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (handler.handled.load() < 1 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(handler.handled.load(), 1);
  // A synchronous send is released even when its handler throws.
  EXPECT_TRUE(thread.Send(&handler, 1));
  EXPECT_TRUE(thread.Send(&handler, 3));
  thread.Stop();
  EXPECT_EQ(handler.handled.load(), 2);
  EXPECT_EQ(GuardLines(), std::vector<std::string>({" Known Exception caught : table record broken\n",
                                                    " Unknown Exception caught\n",
                                                    " Known Exception caught : table record broken\n"}));
}

TEST(GuardedThreadTest, ABoundedLoopOnTheCallingThreadKeepsGoing) {
  GuardedThread thread;
  ASSERT_TRUE(thread.WrapCurrent());
  Thrower handler;
  PlatformLog::clear();
  thread.Post(&handler, 2);
  thread.Post(&handler, 3);
  thread.Post(&handler, 1);
  thread.Post(&handler, 3);
  EXPECT_TRUE(thread.ProcessMessages(50));
  EXPECT_EQ(handler.handled.load(), 2);
  EXPECT_EQ(GuardLines().size(), 2u);
  thread.UnwrapCurrent();
}

}  // namespace
}  // namespace buzz
