// Test support: the hub's signals noted as texts, in arrival order, with a check that all came on the main thread; stanza ids masked.
#ifndef SHARED_TASKS_TESTS_SIGNAL_LOG_H_
#define SHARED_TASKS_TESTS_SIGNAL_LOG_H_

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "talk/base/sigslot.h"

namespace talk_common {
namespace testing_support {

// The thread that constructs the log is the main thread. Also serves as a
// plain locked list of noted calls.
class SignalLog : public sigslot::has_slots<> {
 public:
  std::vector<std::string> events() {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  size_t size() { return events().size(); }
  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
  }
  bool off_main() const { return off_main_.load(); }

  void Note(const std::string& event) {
    if (std::this_thread::get_id() != main_) off_main_ = true;
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(event);
  }

 private:
  const std::thread::id main_ = std::this_thread::get_id();
  std::atomic<bool> off_main_{false};
  std::mutex mutex_;
  std::vector<std::string> events_;
};

// |stanza| with the text of its first id attribute replaced by |id|.
inline std::string WithId(std::string stanza, const std::string& id) {
  const std::string mark = " id=\"";
  const size_t start = stanza.find(mark);
  if (start == std::string::npos) return stanza;
  const size_t end = stanza.find('"', start + mark.size());
  if (end == std::string::npos) return stanza;
  return stanza.replace(start + mark.size(), end - start - mark.size(), id);
}

}  // namespace testing_support
}  // namespace talk_common

#endif  // SHARED_TASKS_TESTS_SIGNAL_LOG_H_
