// Listeners for phone-call state changes.
#ifndef SHARED_FOUNDATION_CALL_TRACKER_H_
#define SHARED_FOUNDATION_CALL_TRACKER_H_

#include <cstdint>
#include <vector>

namespace ravlen {

// Phone-call states, numbered as the platform reports them.
enum OCallState : int32_t {
  CALL_STATE_IDLE = 0,
  CALL_STATE_RINGING = 1,
  CALL_STATE_OFFHOOK = 2,
};

class CallTrackerListener {
 public:
  virtual ~CallTrackerListener() = default;
  virtual void onCallStateChanged(OCallState state) = 0;
};

class CallTracker {
 public:
  CallTracker() = default;

  // Appends |listener| (not owned) unless it is null or already listed.
  void addListener(CallTrackerListener* listener);
  // Removes the last occurrence of |listener|; null or unlisted: nothing.
  void removeListener(CallTrackerListener* listener);
  // Tells every listener, in list order.
  void onCallStateChange(OCallState state);

  static CallTracker* instance_;

 private:
  static constexpr const char* kTag = "CallTracker";
  std::vector<CallTrackerListener*> m_listeners;
};

}  // namespace ravlen

#endif  // SHARED_FOUNDATION_CALL_TRACKER_H_
