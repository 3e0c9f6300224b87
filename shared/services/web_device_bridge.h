// What the web layer asks of the device bridge: reachability and URL
// placeholder filling, behind a small interface the bridge installs.
#ifndef SHARED_SERVICES_WEB_DEVICE_BRIDGE_H_
#define SHARED_SERVICES_WEB_DEVICE_BRIDGE_H_

#include <string>

namespace ravlen {

class WebDeviceBridge {
 public:
  virtual ~WebDeviceBridge() = default;
  // Whether a network is reachable now.
  virtual bool IsNetworkAvailable() = 0;
  // Fills the URL's placeholders in place.
  virtual void formatUrl(std::string& url) = 0;

  // Installs |bridge| (not owned; null uninstalls). Main thread.
  static void install(WebDeviceBridge* bridge);
  // With none installed the network counts as reachable and URLs stay as
  // they are (no placeholder is filled).
  static bool networkAvailable();
  static void fillUrl(std::string& url);
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_WEB_DEVICE_BRIDGE_H_
