// Per-name sliding-window limits on how often something may happen.
#include "xmpp/ratelimitmanager.h"

#include "talk/base/timeutils.h"

namespace buzz {

// Limits events by keeping, per name, a ring of the last max_count times. VerifyRateLimit checks
// the ring and then records into it; the first recorded event creates it.
RateLimitManager task_rate_manager;

bool RateLimitManager::VerifyRateLimit(const std::string& name, int max_count,
                                       int interval_seconds, bool force) {
  // Checked before recording, which overwrites the slot being tested. A forced event is recorded
  // but still reports false.
  bool within = IsWithinRateLimit(name);
  if (within || force) UpdateRateLimit(name, max_count, interval_seconds);
  return within;
}

bool RateLimitManager::IsWithinRateLimit(const std::string& name) {
  RateLimit* limit = GetRateLimit(name);
  if (limit == nullptr) return true;
  // The next slot to overwrite holds the oldest time. With 3 events per 10 seconds at 1000, 2000
  // and 3000 ms, the next is allowed from 11000.
  uint32_t oldest = limit->stamps[limit->next_index];
  uint32_t allowed = oldest + static_cast<uint32_t>(limit->interval_seconds) * 1000u;
  return talk_base::TimeDiff(talk_base::Time(), allowed) >= 0;
}

void RateLimitManager::UpdateRateLimit(const std::string& name, int max_count,
                                       int interval_seconds) {
  RateLimit* limit = GetRateLimit(name);
  if (limit == nullptr) {
    // A window needs at least one slot.
    if (max_count < 1) return;
    auto created = std::make_unique<RateLimit>(max_count, interval_seconds);
    limit = created.get();
    rate_limits_[name] = std::move(created);
  }
  limit->stamps[limit->next_index] = talk_base::Time();
  limit->next_index = (limit->next_index + 1) % limit->max_count;
}

RateLimitManager::RateLimit* RateLimitManager::GetRateLimit(const std::string& name) {
  auto it = rate_limits_.find(name);
  return it == rate_limits_.end() ? nullptr : it->second.get();
}

}  // namespace buzz
