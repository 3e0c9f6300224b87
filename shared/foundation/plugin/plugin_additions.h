// What the system adds to the engine's plugin layer: its four protocol kinds by type number.
#ifndef SHARED_FOUNDATION_PLUGIN_PLUGIN_ADDITIONS_H_
#define SHARED_FOUNDATION_PLUGIN_PLUGIN_ADDITIONS_H_

namespace vistrel::plugin {

// The system's plugin type numbers.
enum SystemPluginType {
  kPluginNearby = 7,
  kPluginGeneric = 8,
  kPluginVoiceCommand = 9,
  kPluginAmazonUser = 10,
};

// Registers the protocol kinds of types 7 to 10 with the plugin factory. Done once when the
// library loads; calling it again changes nothing.
void registerSystemProtocols();

}  // namespace vistrel::plugin

#endif  // SHARED_FOUNDATION_PLUGIN_PLUGIN_ADDITIONS_H_
