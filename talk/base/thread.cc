// Threads with message loops and synchronous sends.
#include "talk/base/thread.h"

#include "talk/base/timeutils.h"

namespace talk_base {
namespace {

thread_local Thread* g_current_thread = nullptr;

}  // namespace

// What a sender waits on.
struct Thread::SendState {
  std::mutex mutex;
  std::condition_variable cv;
  bool done = false;
  bool handled = false;  // the handler ran (false: dropped by Clear or the thread's end)
  Thread* source = nullptr;  // the sending Thread, woken when done
};

Thread::Thread(SocketServer* ss) : MessageQueue(ss) {}

Thread::~Thread() {
  *alive_ = false;
  if (IsCurrent() && thread_.joinable()) {
    // Nothing can join a thread from itself: it ends on its own.
    thread_.detach();
    running_ = false;
    g_current_thread = nullptr;
  }
  Stop();
  if (wrapped_) UnwrapCurrent();
  ReleaseSends();
  DoDestroy();
}

Thread* Thread::Current() { return g_current_thread; }

bool Thread::Start() {
  if (running_ || wrapped_) return false;
  if (thread_.joinable()) thread_.join();
  Restart();
  {
    std::lock_guard<std::mutex> lock(send_mutex_);
    accepting_sends_ = true;
  }
  running_ = true;
  thread_ = std::thread([this, alive = alive_] {
    g_current_thread = this;
    Run();
    // A handler may have deleted the thread: then nothing of it is left.
    if (*alive) ReleaseSends();
    g_current_thread = nullptr;
  });
  return true;
}

void Thread::Stop() {
  Quit();
  if (IsCurrent() || !thread_.joinable()) return;
  thread_.join();
  running_ = false;
}

void Thread::Run() { ProcessMessages(kForever); }

bool Thread::ProcessMessages(int cms) {
  int64_t end = TimeMillis() + (cms == kForever ? 0 : cms);
  int next = cms;
  const std::shared_ptr<const std::atomic<bool>> alive = alive_;
  while (true) {
    Message msg;
    if (!Get(&msg, next)) return !IsQuitting();
    Dispatch(&msg);
    if (!*alive) return false;  // the handler deleted this thread
    if (cms != kForever) {
      int64_t left = end - TimeMillis();
      if (left < 0) return true;
      next = static_cast<int>(left);
    }
  }
}

bool Thread::Send(MessageHandler* phandler, uint32_t id, MessageData* pdata) {
  Message msg;
  msg.phandler = phandler;
  msg.message_id = id;
  msg.pdata = pdata;
  if (IsCurrent()) {
    Dispatch(&msg);
    return true;
  }
  auto state = std::make_shared<SendState>();
  Thread* source = Current();
  state->source = source;
  {
    std::lock_guard<std::mutex> lock(send_mutex_);
    if (!accepting_sends_) {
      delete pdata;
      return false;
    }
    sendlist_.push_back(PendingSend{msg, state});
  }
  socketserver()->WakeUp();

  if (source) {
    // Keep serving sends to the calling thread, so that two threads that
    // send to each other do not wait for ever.
    while (true) {
      source->ReceiveSends();
      {
        std::lock_guard<std::mutex> lock(state->mutex);
        if (state->done) break;
      }
      source->socketserver()->Wait(kForever, false);
    }
  } else {
    std::unique_lock<std::mutex> lock(state->mutex);
    state->cv.wait(lock, [&] { return state->done; });
  }
  std::lock_guard<std::mutex> lock(state->mutex);
  return state->handled;
}

void Thread::Finish(const std::shared_ptr<SendState>& state, bool handled) {
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->done = true;
    state->handled = handled;
    // The source is alive: it is blocked in Send until done is seen.
    if (state->source) state->source->socketserver()->WakeUp();
  }
  state->cv.notify_all();
}

void Thread::ReceiveSends() {
  while (true) {
    PendingSend send;
    {
      std::lock_guard<std::mutex> lock(send_mutex_);
      if (sendlist_.empty()) return;
      send = sendlist_.front();
      sendlist_.pop_front();
    }
    Dispatch(&send.msg);
    Finish(send.state, true);
  }
}

void Thread::ReleaseSends() {
  std::deque<PendingSend> pending;
  {
    std::lock_guard<std::mutex> lock(send_mutex_);
    accepting_sends_ = false;
    pending.swap(sendlist_);
  }
  for (PendingSend& send : pending) {
    delete send.msg.pdata;
    Finish(send.state, false);
  }
}

void Thread::Clear(MessageHandler* phandler, uint32_t id, MessageList* removed) {
  std::deque<PendingSend> dropped;
  {
    std::lock_guard<std::mutex> lock(send_mutex_);
    for (auto it = sendlist_.begin(); it != sendlist_.end();) {
      if (it->msg.Match(phandler, id)) {
        dropped.push_back(*it);
        it = sendlist_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (PendingSend& send : dropped) {
    if (removed) {
      removed->push_back(send.msg);
    } else {
      delete send.msg.pdata;
    }
    Finish(send.state, false);
  }
  MessageQueue::Clear(phandler, id, removed);
}

bool Thread::WrapCurrent() {
  if (running_ || wrapped_ || g_current_thread) return false;
  g_current_thread = this;
  wrapped_ = true;
  Restart();
  std::lock_guard<std::mutex> lock(send_mutex_);
  accepting_sends_ = true;
  return true;
}

void Thread::UnwrapCurrent() {
  if (!wrapped_) return;
  if (g_current_thread == this) g_current_thread = nullptr;
  wrapped_ = false;
  ReleaseSends();
}

AutoThread::AutoThread(SocketServer* ss) : Thread(ss) { WrapCurrent(); }

AutoThread::~AutoThread() { UnwrapCurrent(); }

}  // namespace talk_base
