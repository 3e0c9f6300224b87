// The system's plugin additions without a JVM: unbound protocol objects do nothing.
#include <gtest/gtest.h>

#include "platform/android/log/PlatformLog.h"
#include "platform/android/plugin/PluginManager.h"
#include "platform/android/plugin/ProtocolAds.h"
#include "platform/android/plugin/ProtocolIAP.h"
#include "shared/foundation/location_retriever.h"
#include "shared/foundation/plugin/protocol_generic.h"
#include "shared/foundation/voice_command_handler.h"

namespace vistrel::plugin {
namespace {

// Calls the plugin additions with no JVM present and checks that nothing crashes, answers or
// claims success. Protocol objects are built directly, without the manager and so without a Java
// object behind them. The shared instances are taken down at the end, with the manager last.
TEST(PluginAdditionsNoJvm, UnboundObjectsAndMissingPluginsDoNothing) {
  fenn::android::PlatformLog::setEcho(false);
  ProtocolIAP iap;
  iap.consumeProduct("{}", "sig");
  ProtocolAds ads;
  ads.closeAds({{"unit", "u"}});
  ProtocolGeneric generic;
  EXPECT_FALSE(generic.onActionResult(true, "1", "2"));

  int answered = 0;
  ravlen::LocationRetriever::getInstance()->getLocation([&](bool, std::string, std::string) {
    ++answered;
  });
  EXPECT_EQ(answered, 0);
  // The callback refers to the local counter, so the retriever is destroyed before that local goes
  // out of scope.
  ravlen::LocationRetriever::destruct();
  VoiceCommandHandler* voice = VoiceCommandHandler::getInstance();
  voice->startListening();
  EXPECT_FALSE(voice->isMicrophonePermissionGranted());
  VoiceCommandHandler::distructInstance();
  PluginManager::end();
  fenn::android::PlatformLog::setEcho(true);
}

}  // namespace
}  // namespace vistrel::plugin
