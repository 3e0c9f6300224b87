// Per-name sliding-window limits on how often something may happen.
#ifndef XMPP_RATELIMITMANAGER_H_
#define XMPP_RATELIMITMANAGER_H_

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace buzz {

// For each name, the times of the last max-count events on the one clock
// (talk_base::Time, wrapping milliseconds). Not locked: use it from one
// thread only (the XMPP thread).
class RateLimitManager {
 public:
  // One name's window.
  struct RateLimit {
    RateLimit(int max_count, int interval_seconds)
        : max_count(max_count), interval_seconds(interval_seconds), stamps(max_count, 0) {}
    int next_index = 0;
    const int max_count;
    const int interval_seconds;
    std::vector<uint32_t> stamps;  // slots not yet written hold 0
  };

  RateLimitManager() = default;
  RateLimitManager(const RateLimitManager&) = delete;
  RateLimitManager& operator=(const RateLimitManager&) = delete;

  // Whether the name is within its limit; records the event when it is, or
  // when |force|. A |max_count| below 1 sets no limit.
  bool VerifyRateLimit(const std::string& name, int max_count, int interval_seconds,
                       bool force = false);
  // True without a record, else when the oldest of the last max-count
  // events is at least the interval old.
  bool IsWithinRateLimit(const std::string& name);
  // Records an event now; the first call for a name fixes its count and interval.
  void UpdateRateLimit(const std::string& name, int max_count, int interval_seconds);
  // The name's record, or null.
  RateLimit* GetRateLimit(const std::string& name);

 private:
  std::map<std::string, std::unique_ptr<RateLimit>> rate_limits_;
};

// The process-wide instance the tasks use.
extern RateLimitManager task_rate_manager;

}  // namespace buzz

#endif  // XMPP_RATELIMITMANAGER_H_
