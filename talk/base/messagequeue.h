// Messages, their payloads, and the queue a thread takes them from.
#ifndef TALK_BASE_MESSAGEQUEUE_H_
#define TALK_BASE_MESSAGEQUEUE_H_

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <queue>
#include <vector>

#include "talk/base/messagehandler.h"
#include "talk/base/socketserver.h"
#include "talk/base/thread_annotations.h"

namespace talk_base {

// Base of every message payload.
class MessageData {
 public:
  MessageData() = default;
  virtual ~MessageData() = default;
  MessageData(const MessageData&) = delete;
  MessageData& operator=(const MessageData&) = delete;
};

// A payload holding one value.
template <class T>
class TypedMessageData : public MessageData {
 public:
  explicit TypedMessageData(const T& data) : data_(data) {}
  explicit TypedMessageData(T&& data) : data_(std::move(data)) {}
  const T& data() const { return data_; }
  T& data() { return data_; }

 private:
  T data_;
};

// A payload owning one heap object.
template <class T>
class ScopedMessageData : public MessageData {
 public:
  explicit ScopedMessageData(T* data) : data_(data) {}
  explicit ScopedMessageData(std::unique_ptr<T> data) : data_(std::move(data)) {}
  const T* data() const { return data_.get(); }
  T* data() { return data_.get(); }
  // Hands the object over; the payload keeps nothing.
  T* release() { return data_.release(); }

 private:
  std::unique_ptr<T> data_;
};

// Matches every id in Clear.
constexpr uint32_t MQID_ANY = static_cast<uint32_t>(-1);

// One message: a handler, an id and an optional payload.
struct Message {
  MessageHandler* phandler = nullptr;
  uint32_t message_id = 0;
  MessageData* pdata = nullptr;
  // True when the message matches |handler| (nullptr: any) and |id| (MQID_ANY: any).
  bool Match(MessageHandler* handler, uint32_t id) const {
    return (handler == nullptr || handler == phandler) && (id == MQID_ANY || id == message_id);
  }
};

using MessageList = std::list<Message>;

// A queue of messages, delayed messages and a socket server to wait on.
// Posting, clearing and quitting are safe from any thread; getting and
// dispatching happen on the queue's own thread. Delays read the one clock:
// under a FakeClock, advancing it wakes a waiting queue and makes due
// delayed messages come out.
class MessageQueue {
 public:
  static constexpr int kForever = -1;

  // Waits on |ss| (not owned); nullptr gives the queue a PhysicalSocketServer of its own.
  explicit MessageQueue(SocketServer* ss = nullptr);
  virtual ~MessageQueue();
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  SocketServer* socketserver() { return ss_; }

  // Makes Get return false from now on (after waking it); Restart undoes it.
  virtual void Quit();
  bool IsQuitting() const { return stop_.load(); }
  void Restart() { stop_ = false; }

  // Takes the next message, waiting up to |cms| ms (kForever: until one
  // comes or the queue quits) and serving socket I/O meanwhile when
  // |process_io|. False when none came in time or the queue is quitting.
  // Under a FakeClock the bound is virtual time only: a bounded wait ends
  // when the clock has been advanced past it, however long that takes.
  virtual bool Get(Message* pmsg, int cms = kForever, bool process_io = true);
  // Queues a message behind the others; the queue owns |pdata| until it is handled.
  virtual void Post(MessageHandler* phandler, uint32_t id = 0, MessageData* pdata = nullptr);
  // Queues a message that becomes due |cms| ms from now (same-time messages keep their order).
  virtual void PostDelayed(int cms, MessageHandler* phandler, uint32_t id = 0,
                           MessageData* pdata = nullptr);
  // Removes the pending messages that match |phandler| (nullptr: all) and |id|
  // (MQID_ANY: all). Their payloads are deleted, unless |removed| is given,
  // which then receives the messages (and their payloads).
  virtual void Clear(MessageHandler* phandler, uint32_t id = MQID_ANY,
                     MessageList* removed = nullptr);
  // Hands one message to its handler: the one place where every message,
  // posted or sent, is handled (a guard around handlers belongs here).
  virtual void Dispatch(Message* pmsg);

  // Milliseconds until the next delayed message is due (0: one is due,
  // kForever: none is waiting).
  int GetDelay();
  // True when no message is pending, delayed ones included.
  bool empty();
  // Pending messages, delayed ones included.
  size_t size();

 protected:
  // Handles messages sent synchronously to this queue; the thread overrides it.
  virtual void ReceiveSends() {}
  // Leaves the manager and deletes what is pending. Derived destructors call
  // it first, so that nobody reaches a half-destroyed queue.
  void DoDestroy();

 private:
  struct DelayedMessage {
    int64_t trigger_ms;
    uint64_t seq;
    Message msg;
    bool operator<(const DelayedMessage& other) const {
      // std::priority_queue keeps the largest on top: the earliest must be largest.
      return trigger_ms != other.trigger_ms ? trigger_ms > other.trigger_ms : seq > other.seq;
    }
  };
  class ClockWaker;

  // Moves due delayed messages to the queue and takes the first message;
  // |delay_next| gets the time until the next delayed one.
  bool TakeReady(Message* pmsg, int* delay_next);

  std::unique_ptr<SocketServer> default_ss_;
  SocketServer* ss_;
  std::atomic<bool> stop_{false};
  bool destroyed_ = false;
  std::shared_ptr<ClockWaker> waker_;
  std::mutex mutex_;
  std::deque<Message> msgq_ GUARDED_BY(mutex_);
  std::vector<DelayedMessage> dmsgq_ GUARDED_BY(mutex_);  // a heap ordered by DelayedMessage
  uint64_t dmsg_seq_ GUARDED_BY(mutex_) = 0;
};

// Every live queue, so that a handler's messages can be removed everywhere.
class MessageQueueManager {
 public:
  static void Add(MessageQueue* queue);
  static void Remove(MessageQueue* queue);
  // Removes |handler|'s pending messages from every queue.
  static void Clear(MessageHandler* handler);
};

}  // namespace talk_base

#endif  // TALK_BASE_MESSAGEQUEUE_H_
