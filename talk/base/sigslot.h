// Signals and slots: type-safe callbacks that disconnect themselves when
// either side is destroyed.
#ifndef TALK_BASE_SIGSLOT_H_
#define TALK_BASE_SIGSLOT_H_

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <type_traits>
#include <vector>

namespace sigslot {

// No locking: both sides live on one thread.
class single_threaded {
 public:
  void lock() {}
  void unlock() {}
};

// One recursive mutex per object.
class multi_threaded_local {
 public:
  multi_threaded_local() = default;
  // A copy gets a mutex of its own.
  multi_threaded_local(const multi_threaded_local&) {}
  multi_threaded_local& operator=(const multi_threaded_local&) { return *this; }
  void lock() { mutex_.lock(); }
  void unlock() { mutex_.unlock(); }

 private:
  std::recursive_mutex mutex_;
};

// One recursive mutex for the whole process.
class multi_threaded_global {
 public:
  void lock() { mutex().lock(); }
  void unlock() { mutex().unlock(); }

 private:
  static std::recursive_mutex& mutex() {
    static std::recursive_mutex m;
    return m;
  }
};

#ifndef SIGSLOT_DEFAULT_MT_POLICY
#define SIGSLOT_DEFAULT_MT_POLICY multi_threaded_local
#endif

template <class mt_policy>
class lock_block {
 public:
  explicit lock_block(mt_policy* mtx) : mutex_(mtx) { mutex_->lock(); }
  ~lock_block() { mutex_->unlock(); }
  lock_block(const lock_block&) = delete;
  lock_block& operator=(const lock_block&) = delete;

 private:
  mt_policy* mutex_;
};

class has_slots_interface;

class _signal_base_interface {
 public:
  virtual void slot_disconnect(has_slots_interface* pslot) = 0;
  virtual void slot_duplicate(const has_slots_interface* poldslot,
                              has_slots_interface* pnewslot) = 0;

 protected:
  virtual ~_signal_base_interface() = default;
};

class has_slots_interface {
 public:
  virtual void signal_connect(_signal_base_interface* sender) = 0;
  virtual void signal_disconnect(_signal_base_interface* sender) = 0;
  virtual void disconnect_all() = 0;

 protected:
  virtual ~has_slots_interface() = default;
};

// Base of every object whose methods are slots. Destroying it disconnects it
// from every signal it is connected to.
template <class mt_policy = SIGSLOT_DEFAULT_MT_POLICY>
class has_slots : public has_slots_interface, public mt_policy {
 public:
  has_slots() = default;

  // Slots are bound to their object: a copy starts with no connections.
  has_slots(const has_slots&) : has_slots_interface(), mt_policy() {}
  has_slots& operator=(const has_slots&) = delete;

  ~has_slots() override { disconnect_all(); }

  void signal_connect(_signal_base_interface* sender) override {
    lock_block<mt_policy> lock(this);
    senders_.insert(sender);
  }

  void signal_disconnect(_signal_base_interface* sender) override {
    lock_block<mt_policy> lock(this);
    senders_.erase(sender);
  }

  void disconnect_all() override {
    std::set<_signal_base_interface*> senders;
    {
      lock_block<mt_policy> lock(this);
      senders.swap(senders_);
    }
    for (_signal_base_interface* sender : senders) sender->slot_disconnect(this);
  }

 private:
  std::set<_signal_base_interface*> senders_;
};

// A signal with arguments Args. Slots are member functions of has_slots
// objects taking exactly Args.
template <class mt_policy, class... Args>
class signal_with_thread_policy : public _signal_base_interface, public mt_policy {
 public:
  signal_with_thread_policy() = default;

  // A copy is connected to the same slots as the original.
  signal_with_thread_policy(const signal_with_thread_policy& s)
      : _signal_base_interface(), mt_policy() {
    lock_block<mt_policy> lock(const_cast<signal_with_thread_policy*>(&s));
    for (const auto& c : s.connections_) {
      c->dest->signal_connect(this);
      auto copy = std::make_shared<Connection>();
      copy->dest = c->dest;
      copy->call = c->call;
      connections_.push_back(std::move(copy));
    }
  }
  signal_with_thread_policy& operator=(const signal_with_thread_policy&) = delete;

  ~signal_with_thread_policy() override { disconnect_all(); }

  // Connects |obj->pmemfun|. Connecting the same pair twice calls it twice.
  template <class desttype, class methodclass>
  void connect(desttype* obj, void (methodclass::*pmemfun)(Args...)) {
    static_assert(std::is_base_of_v<methodclass, desttype>,
                  "the slot must be a method of the connected object");
    auto c = std::make_shared<Connection>();
    c->dest = obj;
    c->call = [obj, pmemfun](Args... args) { (obj->*pmemfun)(args...); };
    {
      lock_block<mt_policy> lock(this);
      connections_.push_back(std::move(c));
    }
    obj->signal_connect(this);
  }

  // Removes every connection to |pclass|.
  void disconnect(has_slots_interface* pclass) {
    bool found = false;
    {
      lock_block<mt_policy> lock(this);
      found = remove_dest(pclass);
    }
    if (found) pclass->signal_disconnect(this);
  }

  void disconnect_all() {
    std::vector<std::shared_ptr<Connection>> connections;
    {
      lock_block<mt_policy> lock(this);
      connections.swap(connections_);
    }
    std::set<has_slots_interface*> told;
    for (auto& c : connections) {
      c->alive = false;
      if (told.insert(c->dest).second) c->dest->signal_disconnect(this);
    }
  }

  bool is_empty() {
    lock_block<mt_policy> lock(this);
    return connections_.empty();
  }
  bool has_slots_connected() { return !is_empty(); }

  // Calls every slot connected when the emission starts, in connection order.
  // Slots may connect or disconnect (or destroy their object) while it runs:
  // a slot disconnected meanwhile is not called.
  void emit(Args... args) {
    std::vector<std::shared_ptr<Connection>> snapshot;
    {
      lock_block<mt_policy> lock(this);
      snapshot = connections_;
    }
    for (auto& c : snapshot) {
      if (c->alive) c->call(args...);
    }
  }
  void operator()(Args... args) { emit(args...); }

  void slot_disconnect(has_slots_interface* pslot) override {
    lock_block<mt_policy> lock(this);
    remove_dest(pslot);
  }

  void slot_duplicate(const has_slots_interface*, has_slots_interface*) override {
    // Copied slot objects start unconnected (see has_slots).
  }

 private:
  struct Connection {
    has_slots_interface* dest = nullptr;
    std::function<void(Args...)> call;
    // Read by an emission without the lock, cleared under it by a disconnect.
    std::atomic<bool> alive{true};
  };

  bool remove_dest(has_slots_interface* dest) {
    bool found = false;
    auto it = connections_.begin();
    while (it != connections_.end()) {
      if ((*it)->dest == dest) {
        (*it)->alive = false;
        it = connections_.erase(it);
        found = true;
      } else {
        ++it;
      }
    }
    return found;
  }

  std::vector<std::shared_ptr<Connection>> connections_;
};

template <class mt_policy = SIGSLOT_DEFAULT_MT_POLICY>
using signal0 = signal_with_thread_policy<mt_policy>;
template <class A1, class mt_policy = SIGSLOT_DEFAULT_MT_POLICY>
using signal1 = signal_with_thread_policy<mt_policy, A1>;
template <class A1, class A2, class mt_policy = SIGSLOT_DEFAULT_MT_POLICY>
using signal2 = signal_with_thread_policy<mt_policy, A1, A2>;
template <class A1, class A2, class A3, class mt_policy = SIGSLOT_DEFAULT_MT_POLICY>
using signal3 = signal_with_thread_policy<mt_policy, A1, A2, A3>;
template <class A1, class A2, class A3, class A4, class mt_policy = SIGSLOT_DEFAULT_MT_POLICY>
using signal4 = signal_with_thread_policy<mt_policy, A1, A2, A3, A4>;
template <class A1, class A2, class A3, class A4, class A5,
          class mt_policy = SIGSLOT_DEFAULT_MT_POLICY>
using signal5 = signal_with_thread_policy<mt_policy, A1, A2, A3, A4, A5>;
template <class A1, class A2, class A3, class A4, class A5, class A6,
          class mt_policy = SIGSLOT_DEFAULT_MT_POLICY>
using signal6 = signal_with_thread_policy<mt_policy, A1, A2, A3, A4, A5, A6>;
template <class A1, class A2, class A3, class A4, class A5, class A6, class A7,
          class mt_policy = SIGSLOT_DEFAULT_MT_POLICY>
using signal7 = signal_with_thread_policy<mt_policy, A1, A2, A3, A4, A5, A6, A7>;
template <class A1, class A2, class A3, class A4, class A5, class A6, class A7, class A8,
          class mt_policy = SIGSLOT_DEFAULT_MT_POLICY>
using signal8 = signal_with_thread_policy<mt_policy, A1, A2, A3, A4, A5, A6, A7, A8>;

}  // namespace sigslot

#endif  // TALK_BASE_SIGSLOT_H_
