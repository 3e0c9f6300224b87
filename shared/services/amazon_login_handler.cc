// The Amazon login plugin's wrapper.
#include "shared/services/amazon_login_handler.h"

#include "platform/android/plugin/PluginManager.h"
#include "shared/foundation/log.h"
#include "shared/services/main_thread.h"

using vistrel::plugin::PluginManager;
using vistrel::plugin::ProtocolAmazonUser;

namespace {

constexpr const char* kPluginName = "AmazonLogin";

}  // namespace

ProtocolAmazonUser* protocolAmazonUser = nullptr;

AmazonLoginHandler* AmazonLoginHandler::m_voiceCommandHandler = nullptr;

AmazonLoginHandler* AmazonLoginHandler::getInstance() {
  if (!m_voiceCommandHandler) {
    m_voiceCommandHandler = new AmazonLoginHandler();
    protocolAmazonUser = nullptr;
    m_voiceCommandHandler->load();
  }
  return m_voiceCommandHandler;
}

void AmazonLoginHandler::distructInstance() {
  delete m_voiceCommandHandler;
  m_voiceCommandHandler = nullptr;
}

AmazonLoginHandler::~AmazonLoginHandler() {
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, "Delmo_Voice",
                                       "Destructing Voice Command Handler");
  if (protocolAmazonUser) {
    PluginManager::getInstance()->unloadPlugin(kPluginName);
    protocolAmazonUser = nullptr;
  }
}

void AmazonLoginHandler::load() {
  protocolAmazonUser =
      dynamic_cast<ProtocolAmazonUser*>(PluginManager::getInstance()->loadPlugin(kPluginName));
  if (protocolAmazonUser) protocolAmazonUser->callFuncWithParam("checkIfUserAlreadyLogedIn", nullptr);
}

ProtocolAmazonUser* AmazonLoginHandler::plugin() {
  if (!protocolAmazonUser) {
    ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_ERROR, tag_,
                                         "not found protocolAmazonUser");
  }
  return protocolAmazonUser;
}

AmazonLoginHandler::Callback AmazonLoginHandler::onMain(Callback callback) {
  if (!callback) return nullptr;
  return [callback = std::move(callback)](bool success, std::string data) {
    ravlen::postToMainThread([callback, success, data = std::move(data)] { callback(success, data); });
  };
}

void AmazonLoginHandler::initVoiceCommand() { load(); }

void AmazonLoginHandler::init() {
  if (!protocolAmazonUser) {
    ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_ERROR, tag_,
                                         "not able to start listening");
    return;
  }
  protocolAmazonUser->callFuncWithParam("checkIfUserAlreadyLogedIn", nullptr);
}

void AmazonLoginHandler::login(Callback callback) {
  if (ProtocolAmazonUser* amazon = plugin()) {
    amazon->setLoginListener(onMain(std::move(callback)));
    amazon->callFuncWithParam("startAmazonLogin", nullptr);
  }
}

void AmazonLoginHandler::fetchDetails(Callback callback) {
  if (ProtocolAmazonUser* amazon = plugin()) {
    amazon->setFetchDetailsListener(onMain(std::move(callback)));
    amazon->callFuncWithParam("fetchAmazonUserProfile", nullptr);
  }
}

void AmazonLoginHandler::getAccessToken(Callback callback) {
  if (ProtocolAmazonUser* amazon = plugin()) {
    amazon->setAccessTokenListener(onMain(std::move(callback)));
    amazon->callFuncWithParam("checkIfUserAlreadyLogedIn", nullptr);
  }
}

std::string AmazonLoginHandler::text(const char* operation) {
  ProtocolAmazonUser* amazon = plugin();
  return amazon ? amazon->callStringFuncWithParam(operation, nullptr) : std::string();
}

std::string AmazonLoginHandler::getUserId() { return text("getUserId"); }
std::string AmazonLoginHandler::getUserName() { return text("getUserName"); }
std::string AmazonLoginHandler::getEmail() { return text("getEmail"); }

void AmazonLoginHandler::signOut() {
  if (ProtocolAmazonUser* amazon = plugin()) amazon->callFuncWithParam("signOut", nullptr);
}
