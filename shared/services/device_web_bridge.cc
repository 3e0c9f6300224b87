// The web layer's device bridge over the device helper.
#include "shared/services/device_web_bridge.h"

#include "shared/foundation/device_helper.h"

namespace ravlen {
namespace {

DeviceWebBridge g_device_web_bridge;

// Installed when the shipped library is loaded; its layers are linked whole.
[[maybe_unused]] const bool g_installed = (DeviceWebBridge::Install(), true);

}  // namespace

bool DeviceWebBridge::IsNetworkAvailable() { return DeviceHelper::getInstance()->IsNetworkAvailable(); }

void DeviceWebBridge::formatUrl(std::string& url) { DeviceHelper::getInstance()->formatUrl(url); }

void DeviceWebBridge::Install() { WebDeviceBridge::install(&g_device_web_bridge); }

}  // namespace ravlen
