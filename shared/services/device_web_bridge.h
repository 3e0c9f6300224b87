// The web layer's device bridge over the device helper: reachability and URL
// placeholders as the Java part answers them.
#ifndef SHARED_SERVICES_DEVICE_WEB_BRIDGE_H_
#define SHARED_SERVICES_DEVICE_WEB_BRIDGE_H_

#include <string>

#include "shared/services/web_device_bridge.h"

namespace ravlen {

class DeviceWebBridge : public WebDeviceBridge {
 public:
  bool IsNetworkAvailable() override;
  void formatUrl(std::string& url) override;

  // Installs the one bridge. The shipped library does so when it is loaded.
  static void Install();
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_DEVICE_WEB_BRIDGE_H_
