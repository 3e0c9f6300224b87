// A recursive lock and its scope guard.
#ifndef TALK_BASE_CRITICALSECTION_H_
#define TALK_BASE_CRITICALSECTION_H_

#include <mutex>

namespace talk_base {

// A lock that the thread holding it may take again; each Enter needs a Leave.
class CriticalSection {
 public:
  CriticalSection() = default;
  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  void Enter() { mutex_.lock(); }
  void Leave() { mutex_.unlock(); }
  bool TryEnter() { return mutex_.try_lock(); }

 private:
  std::recursive_mutex mutex_;
};

// Holds |cs| for the lifetime of the scope.
class CritScope {
 public:
  explicit CritScope(CriticalSection* cs) : cs_(cs) { cs_->Enter(); }
  ~CritScope() { cs_->Leave(); }
  CritScope(const CritScope&) = delete;
  CritScope& operator=(const CritScope&) = delete;

 private:
  CriticalSection* const cs_;
};

}  // namespace talk_base

#endif  // TALK_BASE_CRITICALSECTION_H_
