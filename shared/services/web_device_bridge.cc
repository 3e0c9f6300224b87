// What the web layer asks of the device bridge.
#include "shared/services/web_device_bridge.h"

#include <atomic>

namespace ravlen {
namespace {
std::atomic<WebDeviceBridge*> g_bridge{nullptr};
}  // namespace

void WebDeviceBridge::install(WebDeviceBridge* bridge) { g_bridge = bridge; }

bool WebDeviceBridge::networkAvailable() {
  WebDeviceBridge* bridge = g_bridge.load();
  return bridge == nullptr || bridge->IsNetworkAvailable();
}

void WebDeviceBridge::fillUrl(std::string& url) {
  if (WebDeviceBridge* bridge = g_bridge.load()) bridge->formatUrl(url);
}

}  // namespace ravlen
