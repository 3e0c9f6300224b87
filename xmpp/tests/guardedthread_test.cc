// The guarded message loop: a throwing handler costs one log line and the loop goes on.
#include "xmpp/guardedthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <stdexcept>
#include <string>

namespace buzz {
namespace {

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
  testing::internal::CaptureStderr();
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
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(handler.handled.load(), 2);
  EXPECT_NE(log.find("Thread::ProcessMessages: Known Exception caught : table record broken"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Thread::ProcessMessages: Unknown Exception caught"), std::string::npos)
      << log;
}

TEST(GuardedThreadTest, ABoundedLoopOnTheCallingThreadKeepsGoing) {
  GuardedThread thread;
  ASSERT_TRUE(thread.WrapCurrent());
  Thrower handler;
  testing::internal::CaptureStderr();
  thread.Post(&handler, 2);
  thread.Post(&handler, 3);
  thread.Post(&handler, 1);
  thread.Post(&handler, 3);
  EXPECT_TRUE(thread.ProcessMessages(50));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(handler.handled.load(), 2);
  thread.UnwrapCurrent();
}

}  // namespace
}  // namespace buzz
