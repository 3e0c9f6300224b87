// Process-wide instances that any thread may be the first to ask for.
#ifndef SHARED_FOUNDATION_INSTANCE_ONCE_H_
#define SHARED_FOUNDATION_INSTANCE_ONCE_H_

#include <atomic>
#include <mutex>

namespace ravlen {

// The lock under which T's instance is made and dropped.
template <typename T>
std::mutex& InstanceMutex() {
  static std::mutex mutex;
  return mutex;
}

// The instance in |slot|, made once with make() when it is null, however many threads ask at
// the same time.
template <typename T, typename Make>
T* InstanceOnce(std::atomic<T*>& slot, Make&& make) {
  if (T* instance = slot.load(std::memory_order_acquire)) return instance;
  std::lock_guard<std::mutex> lock(InstanceMutex<T>());
  T* instance = slot.load(std::memory_order_acquire);
  if (!instance) {
    instance = make();
    slot.store(instance, std::memory_order_release);
  }
  return instance;
}

// Empties |slot| and hands back what it held, for the caller to drop.
template <typename T>
T* InstanceTake(std::atomic<T*>& slot) {
  std::lock_guard<std::mutex> lock(InstanceMutex<T>());
  return slot.exchange(nullptr);
}

}  // namespace ravlen

#endif  // SHARED_FOUNDATION_INSTANCE_ONCE_H_
