// The speech-to-text plugin protocol and its result entry.
#include "shared/foundation/plugin/protocol_voice_command.h"

#include <jni.h>

#include <utility>

#include "platform/android/jni/JniHelper.h"
#include "platform/android/plugin/PluginUtils.h"
#include "shared/foundation/plugin/result_entry.h"

namespace vistrel::plugin {

ProtocolVoiceCommand::~ProtocolVoiceCommand() = default;

void ProtocolVoiceCommand::onSpeachToTextResult(std::vector<std::string> results, int code) {
  PluginUtils::outputLog("Delmo_Voice", "speach result onSpeachToTextResult");
  if (SpeachToTextListener* listener = listener_.load()) {
    listener->onSpeachToTextResult(std::move(results), code);
  } else {
    PluginUtils::outputLog("Delmo_Voice", "Result listener of %s is not set", getPluginName());
  }
}

}  // namespace vistrel::plugin

using namespace vistrel::plugin;

extern "C" JNIEXPORT void JNICALL
Java_org_vistrel_plugin_DravoskSpeachRecognization_nativeOnSpeachToTextReceived(
    JNIEnv*, jclass, jstring className, jobjectArray results, jint code) {
  const std::string name = vistrel::JniHelper::jstring2string(className);
  std::vector<std::string> texts = vistrel::JniHelper::getStringList(results);
  deliverToProtocol<ProtocolVoiceCommand>(name, [&](ProtocolVoiceCommand* voice) {
    PluginUtils::outputLog("Delmo_Voice", "onSpeachToTextResult(), Get plugin ptr : %p",
                           static_cast<void*>(voice));
    if (voice) voice->onSpeachToTextResult(std::move(texts), code);
  });
}
