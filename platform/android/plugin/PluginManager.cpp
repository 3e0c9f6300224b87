// Loads Java plugins by name and keeps their protocol objects until they are unloaded.
#include "platform/android/plugin/PluginManager.h"

#include <mutex>

#include "platform/android/plugin/PluginFactory.h"
#include "platform/android/plugin/PluginUtils.h"

namespace vistrel::plugin {
namespace {

std::mutex g_instanceMutex;
PluginManager* g_instance = nullptr;

}  // namespace

PluginManager* PluginManager::getInstance() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  if (!g_instance) g_instance = new PluginManager();
  return g_instance;
}

void PluginManager::end() {
  std::lock_guard<std::mutex> lock(g_instanceMutex);
  delete g_instance;
  g_instance = nullptr;
}

PluginManager::~PluginManager() {
  // Result entries deliver under the same lock, so no delivery is under way meanwhile.
  auto lock = PluginUtils::lockPlugins();
  plugins_.clear();
}

PluginProtocol* PluginManager::loadPlugin(const char* name) {
  if (!name || !*name) return nullptr;
  auto lock = PluginUtils::lockPlugins();
  auto it = plugins_.find(name);
  if (it != plugins_.end()) return it->second.get();
  std::unique_ptr<PluginProtocol> plugin = PluginFactory::getInstance()->createPlugin(name);
  if (!plugin) return nullptr;
  PluginProtocol* raw = plugin.get();
  plugins_.emplace(name, std::move(plugin));
  return raw;
}

void PluginManager::unloadPlugin(const char* name) {
  if (!name) return;
  auto lock = PluginUtils::lockPlugins();
  auto it = plugins_.find(name);
  if (it != plugins_.end()) plugins_.erase(it);
}

}  // namespace vistrel::plugin
