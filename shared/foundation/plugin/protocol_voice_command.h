// The speech-to-text plugin protocol (plugin type 9) and its result listener.
#ifndef SHARED_FOUNDATION_PLUGIN_PROTOCOL_VOICE_COMMAND_H_
#define SHARED_FOUNDATION_PLUGIN_PROTOCOL_VOICE_COMMAND_H_

#include <atomic>
#include <string>
#include <vector>

#include "platform/android/plugin/PluginProtocol.h"

namespace vistrel::plugin {

// Receives speech results on the Java thread that reports them.
class SpeachToTextListener {
 public:
  virtual void onSpeachToTextResult(std::vector<std::string> results, int code) = 0;

 protected:
  ~SpeachToTextListener() = default;
};

class ProtocolVoiceCommand : public PluginProtocol {
 public:
  ~ProtocolVoiceCommand() override;

  void setResultListener(SpeachToTextListener* listener) { listener_ = listener; }
  SpeachToTextListener* getResultListener() const { return listener_; }

  // Hands the results to the listener; without one only logs.
  void onSpeachToTextResult(std::vector<std::string> results, int code);
  void speachToTextArray(std::string*) {}

 private:
  std::atomic<SpeachToTextListener*> listener_{nullptr};
};

}  // namespace vistrel::plugin

#endif  // SHARED_FOUNDATION_PLUGIN_PROTOCOL_VOICE_COMMAND_H_
