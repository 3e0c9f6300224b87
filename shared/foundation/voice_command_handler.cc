// Speech input through the speech-to-text plugin.
#include "shared/foundation/voice_command_handler.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/android/plugin/PluginManager.h"
#include "shared/foundation/log.h"
#include "shared/foundation/plugin/plugin_additions.h"

using ravlen::Log;

namespace {

constexpr const char* kPlugin = "DravoskSpeachRecognization";
constexpr const char* kVoiceTag = "Delmo_Voice";

std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}

// The loaded speech plugin, or null.
std::atomic<vistrel::plugin::ProtocolVoiceCommand*> protocolGeneric{nullptr};

}  // namespace

VoiceCommandHandler* VoiceCommandHandler::m_voiceCommandHandler = nullptr;

VoiceCommandHandler* VoiceCommandHandler::getInstance() {
  std::lock_guard<std::mutex> lock(instanceMutex());
  if (!m_voiceCommandHandler) {
    m_voiceCommandHandler = new VoiceCommandHandler();
    protocolGeneric = nullptr;
    m_voiceCommandHandler->initVoiceCommand();
  }
  return m_voiceCommandHandler;
}

void VoiceCommandHandler::distructInstance() {
  std::lock_guard<std::mutex> lock(instanceMutex());
  if (!m_voiceCommandHandler) return;
  Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, kVoiceTag, "Destructing Voice Command Handler");
  delete m_voiceCommandHandler;
  m_voiceCommandHandler = nullptr;
}

VoiceCommandHandler::~VoiceCommandHandler() {
  Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, kVoiceTag, "Destructing Voice Command Handler");
  if (vistrel::plugin::ProtocolVoiceCommand* voice = protocolGeneric.exchange(nullptr)) {
    voice->setResultListener(nullptr);
    vistrel::plugin::PluginManager::getInstance()->unloadPlugin(kPlugin);
  }
}

void VoiceCommandHandler::initVoiceCommand() {
  vistrel::plugin::registerSystemProtocols();
  auto* voice = dynamic_cast<vistrel::plugin::ProtocolVoiceCommand*>(
      vistrel::plugin::PluginManager::getInstance()->loadPlugin(kPlugin));
  if (!voice) return;
  protocolGeneric = voice;
  voice->setResultListener(this);
  init();
}

bool VoiceCommandHandler::call(const char* method) {
  vistrel::plugin::ProtocolVoiceCommand* voice = protocolGeneric.load();
  if (!voice) return false;
  voice->callFuncWithParam(method, nullptr);
  return true;
}

void VoiceCommandHandler::init() {
  if (!call("create")) {
    Log::getInstance()->writeLog(Log::LOG_LEVEL_ERROR, tag_, "not able to start listening");
  }
}

void VoiceCommandHandler::startListening() {
  if (!call("startListening")) {
    Log::getInstance()->writeLog(Log::LOG_LEVEL_ERROR, tag_, "not able to start listening");
  }
}

void VoiceCommandHandler::stopListening() {
  if (!call("stopListening")) {
    Log::getInstance()->writeLog(Log::LOG_LEVEL_ERROR, tag_, "not able to stop listening");
  }
}

void VoiceCommandHandler::askForMicrophonePermission() { call("askForMicrophonePermission"); }

bool VoiceCommandHandler::ask(const char* method) {
  vistrel::plugin::ProtocolVoiceCommand* voice = protocolGeneric.load();
  if (!voice) {
    Log::getInstance()->writeLog(Log::LOG_LEVEL_ERROR, tag_, "%s PlugIn is missing", kPlugin);
    return false;
  }
  return voice->callBoolFuncWithParam(method, nullptr);
}

bool VoiceCommandHandler::isMicrophonePermissionGranted() {
  return ask("isMicrophonePermissionGranted");
}

bool VoiceCommandHandler::shouldShowRationale() { return ask("shouldShowRationale"); }

void VoiceCommandHandler::onSpeachToTextResult(std::vector<std::string> results, int code) {
  Log* log = Log::getInstance();
  log->writeLog(Log::LOG_LEVEL_TRACE, kVoiceTag, "VoiceCommandHandler::  onSpeachToTextResult %d", code);
  log->writeLog(Log::LOG_LEVEL_TRACE, tag_, "VoiceCommandHandler::  onSpeachToTextResult %d", code);
  for (const std::string& text : results) {
    log->writeLog(Log::LOG_LEVEL_TRACE, tag_, "text to speach ===>  %s", text.c_str());
  }
  VoiceCommandListener* listener = listener_.load();
  if (!listener) return;
  switch (code) {
    case 3:
      log->writeLog(Log::LOG_LEVEL_TRACE, kVoiceTag, "VoiceCommandHandler::  onSpeachToTextResult 2");
      listener->onVoiceCodeThree();
      break;
    case 2:
      listener->onVoiceCodeTwo();
      break;
    case 0:
      listener->onVoiceResults(std::move(results));
      break;
    default:
      listener->onVoiceError("ERROR");
      break;
  }
}
