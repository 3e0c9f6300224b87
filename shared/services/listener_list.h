// A list of listeners (not owned) kept in registration order, without duplicates or nulls,
// that any thread may change while another walks a copy of it.
#ifndef SHARED_SERVICES_LISTENER_LIST_H_
#define SHARED_SERVICES_LISTENER_LIST_H_

#include <algorithm>
#include <mutex>
#include <vector>

#include "talk/base/thread_annotations.h"

namespace ravlen {

template <typename Listener>
class ListenerList {
 public:
  // Ignores null and a listener already listed.
  void add(Listener* listener) {
    if (!listener) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
      listeners_.push_back(listener);
    }
  }
  // Removes the listener when it is listed; the others keep their order.
  void remove(Listener* listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) listeners_.erase(it);
  }
  // The listeners as they are now, for one delivery.
  std::vector<Listener*> snapshot() {
    std::lock_guard<std::mutex> lock(mutex_);
    return listeners_;
  }

 private:
  std::mutex mutex_;
  std::vector<Listener*> listeners_ GUARDED_BY(mutex_);
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_LISTENER_LIST_H_
