// Threads that run a message loop, and synchronous sends between them.
#ifndef TALK_BASE_THREAD_H_
#define TALK_BASE_THREAD_H_

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "talk/base/messagequeue.h"
#include "talk/base/thread_annotations.h"

namespace talk_base {

// A message queue with a thread of its own (Start/Stop), or one that wraps
// the calling OS thread (WrapCurrent, AutoThread).
class Thread : public MessageQueue {
 public:
  // Waits on |ss| (not owned; it must outlive the thread); nullptr gives the
  // thread a PhysicalSocketServer of its own.
  explicit Thread(SocketServer* ss = nullptr);
  // Stops the thread (derived classes that override Run stop it in their own
  // destructor). Deleted on its own thread (from a handler), the thread quits
  // and its OS thread is detached: the message loop returns without touching
  // the object again, and the OS thread ends on its own.
  ~Thread() override;

  // The Thread of the calling OS thread; nullptr when it has none.
  static Thread* Current();
  bool IsCurrent() const { return Current() == this; }

  // Starts the OS thread, which calls Run. False when it is already running.
  // A stopped thread can be started again.
  bool Start();
  // Quits and waits for the OS thread to end. From the thread itself it only quits.
  virtual void Stop();
  // The body of the thread: by default the message loop until quit.
  virtual void Run();
  // Whether the OS thread has been started and has not been joined.
  bool running() const { return running_.load(); }

  // Runs |phandler| with the message on this thread and waits for it to
  // finish. From the thread itself the handler runs at once. While waiting,
  // a calling Thread still handles what is sent to it. When this thread does
  // not run (never started, or ended) nothing runs, |pdata| is deleted and
  // false is returned; so too when the send is dropped by Clear or by the
  // thread's end before it was handled.
  bool Send(MessageHandler* phandler, uint32_t id = 0, MessageData* pdata = nullptr);

  // Also drops matching messages still waiting to be sent (their senders go on).
  void Clear(MessageHandler* phandler, uint32_t id = MQID_ANY,
             MessageList* removed = nullptr) override;

  // Runs the message loop for |cms| ms (kForever: until quit). False when
  // it ended because the queue is quitting.
  bool ProcessMessages(int cms);

  // Makes this the Thread of the calling OS thread (which must have none).
  bool WrapCurrent();
  void UnwrapCurrent();

 protected:
  void ReceiveSends() override;
  // Cleared when the thread is deleted; a loop that dispatches on the thread
  // holds a copy and stops once a handler deleted the thread.
  std::shared_ptr<const std::atomic<bool>> alive() const { return alive_; }

 private:
  struct SendState;
  struct PendingSend {
    Message msg;
    std::shared_ptr<SendState> state;
  };

  static void Finish(const std::shared_ptr<SendState>& state, bool handled);
  // Stops taking sends and lets the waiting senders go.
  void ReleaseSends();

  std::thread thread_;
  std::atomic<bool> running_{false};
  const std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
  bool wrapped_ = false;
  std::mutex send_mutex_;
  bool accepting_sends_ GUARDED_BY(send_mutex_) = false;
  std::deque<PendingSend> sendlist_ GUARDED_BY(send_mutex_);
};

// Wraps the calling OS thread for the lifetime of the object, for tests and
// for the main thread.
class AutoThread : public Thread {
 public:
  explicit AutoThread(SocketServer* ss = nullptr);
  ~AutoThread() override;
};

}  // namespace talk_base

#endif  // TALK_BASE_THREAD_H_
