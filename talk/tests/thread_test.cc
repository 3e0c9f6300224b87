// Message queues and threads: order, delays on the virtual clock, Send, Clear, Quit.
#include "talk/base/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "talk/base/physicalsocketserver.h"
#include "talk/base/timeutils.h"

namespace talk_base {
namespace {

// A payload that counts its deletions.
class CountedData : public MessageData {
 public:
  explicit CountedData(std::atomic<int>* deleted) : deleted_(deleted) {}
  ~CountedData() override { ++*deleted_; }

 private:
  std::atomic<int>* deleted_;
};

// Records the ids it handles and the thread it ran on.
class Recorder : public MessageHandler {
 public:
  void OnMessage(Message* msg) override {
    delete msg->pdata;
    std::lock_guard<std::mutex> lock(mutex_);
    ids_.push_back(msg->message_id);
    threads_.push_back(Thread::Current());
    cv_.notify_all();
  }
  std::vector<uint32_t> ids() {
    std::lock_guard<std::mutex> lock(mutex_);
    return ids_;
  }
  Thread* last_thread() {
    std::lock_guard<std::mutex> lock(mutex_);
    return threads_.empty() ? nullptr : threads_.back();
  }
  // Waits (in real time, as a bound for a failing test) for |count| messages.
  bool WaitFor(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, std::chrono::seconds(10), [&] { return ids_.size() >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<uint32_t> ids_;
  std::vector<Thread*> threads_;
};

TEST(ThreadTest, PostedMessagesArriveInOrderOnTheThread) {
  Thread thread;
  Recorder recorder;
  ASSERT_TRUE(thread.Start());
  EXPECT_FALSE(thread.Start());
  for (uint32_t i = 0; i < 200; ++i) thread.Post(&recorder, i);
  ASSERT_TRUE(recorder.WaitFor(200));
  std::vector<uint32_t> ids = recorder.ids();
  for (uint32_t i = 0; i < 200; ++i) EXPECT_EQ(i, ids[i]);
  EXPECT_EQ(&thread, recorder.last_thread());
  thread.Stop();
}

TEST(ThreadTest, DelayedMessagesFollowTheVirtualClock) {
  ScopedFakeClock clock;
  AutoThread thread;
  Recorder recorder;
  thread.PostDelayed(5000, &recorder, 1);
  thread.PostDelayed(1000, &recorder, 2);
  thread.PostDelayed(1000, &recorder, 3);  // same time: posting order
  thread.Post(&recorder, 4);
  EXPECT_EQ(0, thread.GetDelay());
  thread.ProcessMessages(0);
  EXPECT_EQ(std::vector<uint32_t>({4}), recorder.ids());
  EXPECT_EQ(1000, thread.GetDelay());

  clock.AdvanceTimeMillis(999);
  thread.ProcessMessages(0);
  EXPECT_EQ(std::vector<uint32_t>({4}), recorder.ids());
  clock.AdvanceTimeMillis(1);
  thread.ProcessMessages(0);
  EXPECT_EQ(std::vector<uint32_t>({4, 2, 3}), recorder.ids());
  clock.AdvanceTimeSeconds(10);
  thread.ProcessMessages(0);
  EXPECT_EQ(std::vector<uint32_t>({4, 2, 3, 1}), recorder.ids());
  EXPECT_EQ(MessageQueue::kForever, thread.GetDelay());
}

TEST(ThreadTest, ABoundedLoopEndsOnlyWhenVirtualTimeReachesItsEnd) {
  ScopedFakeClock clock;
  AutoThread thread;
  Recorder recorder;
  thread.PostDelayed(50, &recorder, 1);
  std::atomic<bool> advanced{false};
  // However long the real wait, the loop ends only once the clock has moved.
  std::thread advancer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    advanced = true;
    clock.AdvanceTimeMillis(50);
  });
  EXPECT_TRUE(thread.ProcessMessages(50));
  EXPECT_TRUE(advanced.load());
  EXPECT_EQ(recorder.ids(), std::vector<uint32_t>{1});
  advancer.join();
}

// Deletes the thread it runs on from inside a handler.
class SelfDeleter : public MessageHandler {
 public:
  void OnMessage(Message*) override {
    // Nobody may still be inside the thread's Post when it goes.
    {
      std::unique_lock<std::mutex> lock(mutex_);
      cv_.wait(lock, [&] { return posted_; });
    }
    Thread* thread = Thread::Current();
    delete thread;
    std::lock_guard<std::mutex> lock(mutex_);
    current_after_ = Thread::Current();
    done_ = true;
    cv_.notify_all();
  }
  void Posted() {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_ = true;
    cv_.notify_all();
  }
  bool WaitDone() {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, std::chrono::seconds(30), [&] { return done_; });
  }
  Thread* current_after() {
    std::lock_guard<std::mutex> lock(mutex_);
    return current_after_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool posted_ = false;
  bool done_ = false;
  Thread* current_after_ = nullptr;
};

TEST(ThreadTest, AThreadDeletedOnItsOwnThreadEndsCleanly) {
  SelfDeleter deleter;
  auto* thread = new Thread();
  ASSERT_TRUE(thread->Start());
  thread->Post(&deleter);
  deleter.Posted();
  // Before the fix the process ended here through std::terminate.
  ASSERT_TRUE(deleter.WaitDone());
  EXPECT_EQ(deleter.current_after(), nullptr);
}

TEST(ThreadTest, AdvancingTheClockWakesAWaitingThread) {
  ScopedFakeClock clock;
  Recorder recorder;
  {
    Thread thread;
    ASSERT_TRUE(thread.Start());
    thread.PostDelayed(30000, &recorder, 7);
    // Nothing is due yet, however long the thread waits in real time.
    clock.AdvanceTimeMillis(29999);
    EXPECT_TRUE(recorder.ids().empty());
    clock.AdvanceTimeMillis(1);
    ASSERT_TRUE(recorder.WaitFor(1));
    EXPECT_EQ(&thread, recorder.last_thread());
    thread.Stop();
  }
}

// On a clock running 100 times as fast a 3 s delay is 30 ms of real time;
// the thread waited 3 s of real time before it knew the rate.
TEST(ThreadTest, DelayedMessagesOnAScaledClockArriveInScaledRealTime) {
  ScopedScaledClock clock(100);
  Recorder recorder;
  Thread thread;
  ASSERT_TRUE(thread.Start());
  const auto real_start = std::chrono::steady_clock::now();
  const int64_t clock_start = TimeMillis();
  thread.PostDelayed(3000, &recorder, 9);
  ASSERT_TRUE(recorder.WaitFor(1));
  EXPECT_GE(TimeMillis() - clock_start, 3000);
  EXPECT_LT(std::chrono::steady_clock::now() - real_start, std::chrono::milliseconds(1500));
  thread.Stop();
}

TEST(ThreadTest, SendRunsTheHandlerOnTheTargetAndWaits) {
  Thread thread;
  ASSERT_TRUE(thread.Start());
  Recorder recorder;
  EXPECT_TRUE(thread.Send(&recorder, 5));
  // Send returned: the handler has run, on the target thread.
  EXPECT_EQ(std::vector<uint32_t>({5}), recorder.ids());
  EXPECT_EQ(&thread, recorder.last_thread());

  // From the target itself the handler runs at once.
  AutoThread self;
  EXPECT_TRUE(self.Send(&recorder, 6));
  EXPECT_EQ(&self, recorder.last_thread());
  thread.Stop();
}

// Sends to another thread from inside a handler.
class Relay : public MessageHandler {
 public:
  Thread* next = nullptr;
  MessageHandler* next_handler = nullptr;
  void OnMessage(Message* msg) override {
    if (next) next->Send(next_handler, msg->message_id + 1);
  }
};

TEST(ThreadTest, ThreadsThatSendToEachOtherDoNotDeadlock) {
  Thread a;
  Thread b;
  ASSERT_TRUE(a.Start());
  ASSERT_TRUE(b.Start());
  Recorder recorder;
  Relay on_b;  // runs on b, sends back to a
  on_b.next = &a;
  on_b.next_handler = &recorder;
  Relay on_a;  // runs on a, sends to b while a waits
  on_a.next = &b;
  on_a.next_handler = &on_b;
  EXPECT_TRUE(a.Send(&on_a, 1));
  EXPECT_EQ(std::vector<uint32_t>({3}), recorder.ids());
  EXPECT_EQ(&a, recorder.last_thread());
  a.Stop();
  b.Stop();
}

TEST(ThreadTest, SendToAThreadThatDoesNotRunDeletesThePayload) {
  std::atomic<int> deleted{0};
  Recorder recorder;
  Thread never_started;
  EXPECT_FALSE(never_started.Send(&recorder, 1, new CountedData(&deleted)));
  Thread stopped;
  ASSERT_TRUE(stopped.Start());
  stopped.Stop();
  EXPECT_FALSE(stopped.Send(&recorder, 2, new CountedData(&deleted)));
  EXPECT_EQ(2, deleted.load());
  EXPECT_TRUE(recorder.ids().empty());
}

// Counts its wake-ups, which tell that a message or a send was queued.
class WakeCountingServer : public PhysicalSocketServer {
 public:
  void WakeUp() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++wakeups_;
    }
    cv_.notify_all();
    PhysicalSocketServer::WakeUp();
  }
  // Waits (in real time, as a bound for a failing test) for a wake-up after |seen| of them.
  int WaitForWakeUpAfter(int seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait_for(lock, std::chrono::seconds(10), [&] { return wakeups_ > seen; });
    return wakeups_;
  }
  int wakeups() {
    std::lock_guard<std::mutex> lock(mutex_);
    return wakeups_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  int wakeups_ = 0;
};

// Runs on the target and clears |target|'s messages, pending sends included,
// once one has been queued.
class SendClearer : public MessageHandler {
 public:
  SendClearer(WakeCountingServer* ss, MessageHandler* target) : ss_(ss), target_(target) {}
  void OnMessage(Message*) override {
    int seen = ss_->wakeups();
    entered_ = true;
    MessageList removed;
    for (int i = 0; i < 100 && removed.empty(); ++i) {
      seen = ss_->WaitForWakeUpAfter(seen);
      Thread::Current()->Clear(target_, MQID_ANY, &removed);
    }
    for (Message& msg : removed) delete msg.pdata;
    cleared_ = removed.size();
  }
  std::atomic<bool> entered_{false};
  size_t cleared_ = 0;

 private:
  WakeCountingServer* ss_;
  MessageHandler* target_;
};

TEST(ThreadTest, ASendDroppedByClearIsNotReportedAsHandled) {
  WakeCountingServer ss;
  Thread thread(&ss);
  ASSERT_TRUE(thread.Start());
  std::atomic<int> deleted{0};
  Recorder recorder;
  SendClearer clearer(&ss, &recorder);
  thread.Post(&clearer);
  // The send must come while the clearer runs, not before it.
  while (!clearer.entered_) std::this_thread::yield();
  bool sent = true;
  std::thread sender([&] { sent = thread.Send(&recorder, 7, new CountedData(&deleted)); });
  sender.join();
  thread.Stop();
  EXPECT_EQ(1u, clearer.cleared_);
  EXPECT_FALSE(sent);
  EXPECT_EQ(1, deleted.load());
  EXPECT_TRUE(recorder.ids().empty());
}

TEST(ThreadTest, ClearDeletesThePayloadsItRemoves) {
  std::atomic<int> deleted{0};
  AutoThread thread;
  Recorder first;
  Recorder second;
  thread.Post(&first, 1, new CountedData(&deleted));
  thread.Post(&first, 2, new CountedData(&deleted));
  thread.PostDelayed(100, &first, 1, new CountedData(&deleted));
  thread.Post(&second, 1, new CountedData(&deleted));
  thread.PostDelayed(100, &second, 2, new CountedData(&deleted));

  thread.Clear(&first, 1);
  EXPECT_EQ(2, deleted.load());
  MessageList removed;
  thread.Clear(&second, MQID_ANY, &removed);
  EXPECT_EQ(2u, removed.size());
  EXPECT_EQ(2, deleted.load());  // handed over, not deleted
  for (Message& msg : removed) delete msg.pdata;
  EXPECT_EQ(4, deleted.load());

  thread.ProcessMessages(0);
  EXPECT_EQ(std::vector<uint32_t>({2}), first.ids());
  EXPECT_TRUE(second.ids().empty());
  EXPECT_TRUE(thread.empty());
}

TEST(ThreadTest, PendingMessagesGoWithTheirHandlerAndTheQueue) {
  std::atomic<int> deleted{0};
  AutoThread thread;
  auto doomed = std::make_unique<Recorder>();
  thread.Post(doomed.get(), 1, new CountedData(&deleted));
  thread.PostDelayed(50, doomed.get(), 2, new CountedData(&deleted));
  doomed.reset();  // must not be reached afterwards (AddressSanitizer checks)
  EXPECT_EQ(2, deleted.load());
  thread.ProcessMessages(0);

  {
    Thread other;
    Recorder recorder;
    other.Post(&recorder, 3, new CountedData(&deleted));
    other.PostDelayed(10, &recorder, 4, new CountedData(&deleted));
  }
  EXPECT_EQ(4, deleted.load());
}

TEST(ThreadTest, QuitEndsTheLoopAndRestartResumesIt) {
  AutoThread thread;
  Recorder recorder;
  thread.Post(&recorder, 1);
  thread.Quit();
  EXPECT_FALSE(thread.ProcessMessages(0));
  EXPECT_TRUE(recorder.ids().empty());
  thread.Restart();
  EXPECT_TRUE(thread.ProcessMessages(0));
  EXPECT_EQ(std::vector<uint32_t>({1}), recorder.ids());

  Thread worker;
  ASSERT_TRUE(worker.Start());
  worker.Stop();
  EXPECT_FALSE(worker.running());
  ASSERT_TRUE(worker.Start());  // a stopped thread starts again
  EXPECT_TRUE(worker.Send(&recorder, 2));
  worker.Stop();
}

// Counts what goes through the one dispatch point.
class CountingThread : public Thread {
 public:
  std::atomic<int> dispatched{0};
  ~CountingThread() override { Stop(); }
  void Dispatch(Message* msg) override {
    ++dispatched;
    Thread::Dispatch(msg);
  }
};

TEST(ThreadTest, PostedAndSentMessagesPassTheOneDispatchPoint) {
  CountingThread thread;
  Recorder recorder;
  ASSERT_TRUE(thread.Start());
  thread.Post(&recorder, 1);
  thread.Send(&recorder, 2);
  ASSERT_TRUE(recorder.WaitFor(2));
  EXPECT_EQ(2, thread.dispatched.load());
  thread.Stop();
}

}  // namespace
}  // namespace talk_base
