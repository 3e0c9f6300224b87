// The installed analytics link.
#include "shared/foundation/analytics_link.h"

#include <atomic>

namespace ravlen {
namespace {

std::atomic<AnalyticsLink*> g_link{nullptr};

}  // namespace

void AnalyticsLink::install(AnalyticsLink* link) { g_link.store(link); }

AnalyticsLink* AnalyticsLink::installed() { return g_link.load(); }

}  // namespace ravlen
