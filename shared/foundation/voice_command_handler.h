// Speech input through the plugin "DravoskSpeachRecognization", sorted by result code for one
// listener.
#ifndef SHARED_FOUNDATION_VOICE_COMMAND_HANDLER_H_
#define SHARED_FOUNDATION_VOICE_COMMAND_HANDLER_H_

#include <atomic>
#include <string>
#include <vector>

#include "shared/foundation/plugin/protocol_voice_command.h"

// Receives the sorted speech results on the Java thread that reports them.
class VoiceCommandListener {
 public:
  virtual void onVoiceResults(std::vector<std::string> results) = 0;
  virtual void onVoiceError(const char* error) = 0;
  virtual void onVoiceCodeTwo() = 0;
  virtual void onVoiceCodeThree() = 0;

 protected:
  ~VoiceCommandListener() = default;
};

// One per process from the first getInstance until distructInstance; nothing in the system
// uses it yet.
class VoiceCommandHandler final : public vistrel::plugin::SpeachToTextListener {
 public:
  static VoiceCommandHandler* getInstance();
  static void distructInstance();

  VoiceCommandHandler(const VoiceCommandHandler&) = delete;
  VoiceCommandHandler& operator=(const VoiceCommandHandler&) = delete;

  // Loads the plugin and, when it is a speech plugin, listens to it and creates it.
  void initVoiceCommand();
  void init();
  void setListener(VoiceCommandListener* listener) { listener_ = listener; }
  void startListening();
  void stopListening();
  void askForMicrophonePermission();
  // The plugin's answers; false without the plugin.
  bool isMicrophonePermissionGranted();
  bool shouldShowRationale();
  void speachToTextJsonString(std::string) {}
  // Code 0 passes the texts, 2 and 3 their own calls, any other code an error.
  void onSpeachToTextResult(std::vector<std::string> results, int code) override;

 private:
  VoiceCommandHandler() = default;
  ~VoiceCommandHandler();
  // Calls a method of the plugin that takes nothing; false without the plugin.
  bool call(const char* method);
  // The boolean answer of a plugin method; false (and a line) without the plugin.
  bool ask(const char* method);

  static VoiceCommandHandler* m_voiceCommandHandler;

  const char* const tag_ = "VoiceCommandHandler";
  std::atomic<VoiceCommandListener*> listener_{nullptr};
};

#endif  // SHARED_FOUNDATION_VOICE_COMMAND_HANDLER_H_
