// Call-state listeners.
#include <vector>

#include <gtest/gtest.h>

#include "shared/foundation/call_tracker.h"

namespace ravlen {
namespace {

// Checks listener order, duplicates and removal by letting the recorders write into one shared
// log, which shows who was called and in what order.
class Recorder : public CallTrackerListener {
 public:
  Recorder(int id, std::vector<int>* log) : id_(id), log_(log) {}
  // Packs both facts into one number: recorder 2 logs 21 for ringing, and recorder 3 logs 30 for
  // idle.
  void onCallStateChanged(OCallState state) override { log_->push_back(id_ * 10 + state); }

 private:
  int id_;
  std::vector<int>* log_;
};

TEST(CallTrackerTest, ListenersInOrderWithoutDuplicates) {
  std::vector<int> log;
  Recorder a(1, &log), b(2, &log), c(3, &log);
  CallTracker tracker;
  tracker.addListener(&a);
  tracker.addListener(&b);
  tracker.addListener(&a);  // kept once
  tracker.addListener(nullptr);
  tracker.addListener(&c);
  tracker.onCallStateChange(CALL_STATE_RINGING);
  EXPECT_EQ(log, (std::vector<int>{11, 21, 31}));

  log.clear();
  tracker.removeListener(&b);
  // It shares the log, so adding it by mistake would show as 40.
  Recorder stranger(4, &log);
  tracker.removeListener(&stranger);  // not listed: nothing
  tracker.removeListener(nullptr);
  tracker.onCallStateChange(CALL_STATE_IDLE);
  EXPECT_EQ(log, (std::vector<int>{10, 30}));
}

}  // namespace
}  // namespace ravlen
