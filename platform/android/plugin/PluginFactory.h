// Makes the protocol object of a Java plugin from the type number its wrapper answers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/android/plugin/PluginProtocol.h"

namespace vistrel::plugin {

// Type numbers: 1 ads, 2 analytics, 3 in-app purchase, 4 share, 5 user, 6 social. Other numbers
// give a plugin only when a creator is registered for them.
enum PluginType {
  kPluginAds = 1,
  kPluginAnalytics = 2,
  kPluginIAP = 3,
  kPluginShare = 4,
  kPluginUser = 5,
  kPluginSocial = 6,
};

class PluginFactory {
 public:
  using Creator = std::function<std::unique_ptr<PluginProtocol>()>;

  static PluginFactory* getInstance();

  // Registers (or with an empty creator removes) the protocol kind of a further type number.
  void setProtocolCreator(int pluginType, Creator creator);

  // The Java class path of a plugin name ("org/vistrel/plugin/" + name).
  static std::string classPathOf(const char* name);

  // Makes the Java plugin object and its protocol object bound to it; null when the Java class
  // is missing or its type has no protocol kind.
  std::unique_ptr<PluginProtocol> createPlugin(const char* name);

 private:
  PluginFactory() = default;
  std::unique_ptr<PluginProtocol> makeProtocol(int pluginType);

  std::mutex mutex_;
  std::map<int, Creator> creators_;
};

}  // namespace vistrel::plugin
