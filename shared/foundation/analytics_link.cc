// The installed analytics link, and the notice that came before it.
#include "shared/foundation/analytics_link.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <utility>

namespace ravlen {
namespace {

std::atomic<AnalyticsLink*> g_link{nullptr};

std::mutex g_mutex;
// The latest notice with a text given while no link was installed; guarded by g_mutex.
std::optional<std::pair<AnalyticsLink::RequestType, std::string>> g_early;

}  // namespace

void AnalyticsLink::install(AnalyticsLink* link) {
  std::optional<std::pair<RequestType, std::string>> early;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_link.store(link);
    if (link != nullptr) early = std::exchange(g_early, std::nullopt);
  }
  if (early) link->notifyServer(early->first, early->second);
}

AnalyticsLink* AnalyticsLink::installed() { return g_link.load(); }

void AnalyticsLink::notify(RequestType type, const std::string& text) {
  AnalyticsLink* link = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    link = g_link.load();
    if (link == nullptr) {
      if (!text.empty()) g_early.emplace(type, text);
      return;
    }
  }
  link->notifyServer(type, text);
}

}  // namespace ravlen
