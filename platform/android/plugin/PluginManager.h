// Loads Java plugins by name and keeps their protocol objects until they are unloaded.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/android/plugin/PluginProtocol.h"

namespace vistrel::plugin {

class PluginManager {
 public:
  static PluginManager* getInstance();
  // Unloads every plugin and deletes the manager; a later getInstance makes a new one.
  static void end();

  // The plugin's protocol object (owned by the manager), or null when it cannot be loaded.
  // Loading a loaded name answers the same object.
  PluginProtocol* loadPlugin(const char* name);
  // Deletes the protocol object; its result entries find no receiver afterwards.
  void unloadPlugin(const char* name);

  PluginManager(const PluginManager&) = delete;
  PluginManager& operator=(const PluginManager&) = delete;
  ~PluginManager();

 private:
  PluginManager() = default;

  std::map<std::string, std::unique_ptr<PluginProtocol>> plugins_;
};

}  // namespace vistrel::plugin
