// The endpoints, set at configure time.
#include "shared/services/endpoints.h"

#include <mutex>

#if !defined(FENN_ANALYTICS_URL) || !defined(FENN_ATTRIBUTION_URL)
#error "the analytics endpoints must be defined by the build"
#endif

namespace ravlen {
namespace endpoints {
namespace {

// Holds the two service URLs as process-wide strings that start with the build's values. One mutex
// covers both, and readers get a copy made under it, so a returned URL stays valid after a later
// change.
std::mutex g_mutex;
std::string g_analytics = FENN_ANALYTICS_URL;
std::string g_attribution = FENN_ATTRIBUTION_URL;

}  // namespace

std::string AnalyticsUrl() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_analytics;
}

std::string AttributionUrl() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_attribution;
}

// Both change under one lock, so no reader meets a half-written string.
void SetForTesting(const std::string& analytics, const std::string& attribution) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_analytics = analytics;
  g_attribution = attribution;
}

}  // namespace endpoints
}  // namespace ravlen
