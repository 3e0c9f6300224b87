// The message queue: posted and delayed messages, waiting, clearing.
#include "talk/base/messagequeue.h"

#include <algorithm>

#include "talk/base/physicalsocketserver.h"
#include "talk/base/timeutils.h"

namespace talk_base {

// Wakes the queue's socket server when the virtual clock moves. Held by
// shared pointer: the clock may still call a copy after the queue stopped waiting.
class MessageQueue::ClockWaker {
 public:
  explicit ClockWaker(SocketServer* ss) : ss_(ss) {}
  void Wake() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (ss_) ss_->WakeUp();
  }
  void Detach() {
    std::lock_guard<std::mutex> lock(mutex_);
    ss_ = nullptr;
  }

 private:
  std::mutex mutex_;
  SocketServer* ss_ GUARDED_BY(mutex_);
};

namespace {

// Listens to the installed FakeClock, if any, while the queue waits.
class ScopedClockListener {
 public:
  explicit ScopedClockListener(std::function<void()> wake)
      : clock_(dynamic_cast<FakeClock*>(GetClockForTesting())) {
    if (clock_) id_ = clock_->AddAdvanceListener(std::move(wake));
  }
  ~ScopedClockListener() {
    if (clock_) clock_->RemoveAdvanceListener(id_);
  }
  ScopedClockListener(const ScopedClockListener&) = delete;
  ScopedClockListener& operator=(const ScopedClockListener&) = delete;

 private:
  FakeClock* clock_;
  int id_ = 0;
};

// Never destroyed: handlers and queues with static lifetime use them at exit.
std::recursive_mutex& ManagerMutex() {
  static auto* mutex = new std::recursive_mutex;
  return *mutex;
}

std::vector<MessageQueue*>& ManagerQueues() {
  static auto* queues = new std::vector<MessageQueue*>;
  return *queues;
}

}  // namespace

MessageQueue::MessageQueue(SocketServer* ss) : ss_(ss) {
  if (!ss_) {
    default_ss_ = std::make_unique<PhysicalSocketServer>();
    ss_ = default_ss_.get();
  }
  waker_ = std::make_shared<ClockWaker>(ss_);
  MessageQueueManager::Add(this);
}

MessageQueue::~MessageQueue() { DoDestroy(); }

void MessageQueue::DoDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  MessageQueueManager::Remove(this);
  waker_->Detach();
  MessageQueue::Clear(nullptr);
}

void MessageQueue::Quit() {
  stop_ = true;
  ss_->WakeUp();
}

bool MessageQueue::TakeReady(Message* pmsg, int* delay_next) {
  int64_t now = TimeMillis();
  *delay_next = kForever;
  std::lock_guard<std::mutex> lock(mutex_);
  // Due delayed messages join the queue behind what is already there.
  while (!dmsgq_.empty()) {
    const DelayedMessage& top = dmsgq_.front();
    if (top.trigger_ms > now) {
      int64_t delay = top.trigger_ms - now;
      *delay_next = delay > 0x7fffffff ? 0x7fffffff : static_cast<int>(delay);
      break;
    }
    msgq_.push_back(top.msg);
    std::pop_heap(dmsgq_.begin(), dmsgq_.end());
    dmsgq_.pop_back();
  }
  if (msgq_.empty()) return false;
  *pmsg = msgq_.front();
  msgq_.pop_front();
  return true;
}

bool MessageQueue::Get(Message* pmsg, int cms, bool process_io) {
  int64_t start = TimeMillis();
  // Under a FakeClock every wait is measured in virtual time only: the
  // socket server then waits without a real bound and is woken by each
  // advance of the clock (or by a message, a send or socket I/O).
  const bool fake_clock = dynamic_cast<FakeClock*>(GetClockForTesting()) != nullptr;
  while (true) {
    ReceiveSends();
    if (stop_) return false;
    // Listen before looking at the delays, so that an advance made while
    // the wait is being set up still wakes it.
    std::shared_ptr<ClockWaker> waker = waker_;
    ScopedClockListener listener([waker] { waker->Wake(); });
    int delay_next;
    if (TakeReady(pmsg, &delay_next)) return true;
    int wait = delay_next;
    if (cms != kForever) {
      int64_t left = std::max<int64_t>(0, cms - (TimeMillis() - start));
      if (delay_next == kForever || left < delay_next) wait = static_cast<int>(left);
    }
    if (fake_clock && wait > 0) wait = kForever;
    // A clock running fast reaches the wait's end in fewer real milliseconds.
    wait = RealWaitMillis(wait);
    if (!ss_->Wait(wait, process_io)) return false;
    bool time_up = cms != kForever && TimeMillis() - start >= cms;
    if (time_up) {
      // Still hand out what the wait itself brought in.
      ReceiveSends();
      if (stop_) return false;
      return TakeReady(pmsg, &delay_next);
    }
  }
}

void MessageQueue::Post(MessageHandler* phandler, uint32_t id, MessageData* pdata) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Message msg;
    msg.phandler = phandler;
    msg.message_id = id;
    msg.pdata = pdata;
    msgq_.push_back(msg);
  }
  ss_->WakeUp();
}

void MessageQueue::PostDelayed(int cms, MessageHandler* phandler, uint32_t id, MessageData* pdata) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    DelayedMessage dmsg;
    dmsg.trigger_ms = TimeMillis() + std::max(cms, 0);
    dmsg.seq = dmsg_seq_++;
    dmsg.msg.phandler = phandler;
    dmsg.msg.message_id = id;
    dmsg.msg.pdata = pdata;
    dmsgq_.push_back(dmsg);
    std::push_heap(dmsgq_.begin(), dmsgq_.end());
  }
  ss_->WakeUp();
}

void MessageQueue::Clear(MessageHandler* phandler, uint32_t id, MessageList* removed) {
  MessageList taken;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = msgq_.begin(); it != msgq_.end();) {
      if (it->Match(phandler, id)) {
        taken.push_back(*it);
        it = msgq_.erase(it);
      } else {
        ++it;
      }
    }
    auto keep = std::stable_partition(dmsgq_.begin(), dmsgq_.end(), [&](const DelayedMessage& d) {
      return !d.msg.Match(phandler, id);
    });
    for (auto it = keep; it != dmsgq_.end(); ++it) taken.push_back(it->msg);
    dmsgq_.erase(keep, dmsgq_.end());
    std::make_heap(dmsgq_.begin(), dmsgq_.end());
  }
  // Payloads are deleted outside the lock: a payload's destructor may post.
  if (removed) {
    removed->splice(removed->end(), taken);
  } else {
    for (Message& msg : taken) delete msg.pdata;
  }
}

void MessageQueue::Dispatch(Message* pmsg) {
  if (pmsg->phandler) {
    pmsg->phandler->OnMessage(pmsg);
  } else {
    delete pmsg->pdata;
    pmsg->pdata = nullptr;
  }
}

int MessageQueue::GetDelay() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!msgq_.empty()) return 0;
  if (dmsgq_.empty()) return kForever;
  int64_t delay = dmsgq_.front().trigger_ms - TimeMillis();
  if (delay < 0) return 0;
  return delay > 0x7fffffff ? 0x7fffffff : static_cast<int>(delay);
}

bool MessageQueue::empty() { return size() == 0; }

size_t MessageQueue::size() {
  std::lock_guard<std::mutex> lock(mutex_);
  return msgq_.size() + dmsgq_.size();
}

void MessageQueueManager::Add(MessageQueue* queue) {
  std::lock_guard<std::recursive_mutex> lock(ManagerMutex());
  ManagerQueues().push_back(queue);
}

void MessageQueueManager::Remove(MessageQueue* queue) {
  std::lock_guard<std::recursive_mutex> lock(ManagerMutex());
  auto& queues = ManagerQueues();
  queues.erase(std::remove(queues.begin(), queues.end(), queue), queues.end());
}

void MessageQueueManager::Clear(MessageHandler* handler) {
  MessageList removed;
  {
    std::lock_guard<std::recursive_mutex> lock(ManagerMutex());
    for (MessageQueue* queue : ManagerQueues()) queue->Clear(handler, MQID_ANY, &removed);
  }
  for (Message& msg : removed) delete msg.pdata;
}

}  // namespace talk_base
