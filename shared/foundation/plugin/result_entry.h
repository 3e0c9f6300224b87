// How the system's plugin result entries find their receiver.
#ifndef SHARED_FOUNDATION_PLUGIN_RESULT_ENTRY_H_
#define SHARED_FOUNDATION_PLUGIN_RESULT_ENTRY_H_

#include <string>

#include "platform/android/plugin/PluginUtils.h"

namespace vistrel::plugin {

// Calls fn with the plugin object registered for the Java class name when it is a Protocol,
// else with null, while no plugin is loaded or unloaded; entries log the lookup either way.
template <typename Protocol, typename Fn>
void deliverToProtocol(const std::string& className, Fn&& fn) {
  PluginUtils::withPlugin(className,
                          [&](PluginProtocol* plugin) { fn(dynamic_cast<Protocol*>(plugin)); });
}

}  // namespace vistrel::plugin

#endif  // SHARED_FOUNDATION_PLUGIN_RESULT_ENTRY_H_
