// The location retriever over the generic plugin "LocationRetriever".
#include "shared/foundation/location_retriever.h"

#include <utility>

#include "platform/android/plugin/PluginManager.h"
#include "shared/foundation/log.h"
#include "shared/foundation/plugin/plugin_additions.h"

namespace ravlen {
namespace {

constexpr const char* kPlugin = "LocationRetriever";

std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

LocationRetriever* LocationRetriever::m_instance = nullptr;

LocationRetriever* LocationRetriever::getInstance() {
  std::lock_guard<std::mutex> lock(instanceMutex());
  if (!m_instance) m_instance = new LocationRetriever();
  return m_instance;
}

void LocationRetriever::destruct() {
  std::lock_guard<std::mutex> lock(instanceMutex());
  delete m_instance;
  m_instance = nullptr;
}

LocationRetriever::LocationRetriever() {
  vistrel::plugin::registerSystemProtocols();
  protocol_ = dynamic_cast<vistrel::plugin::ProtocolGeneric*>(
      vistrel::plugin::PluginManager::getInstance()->loadPlugin(kPlugin));
  if (protocol_) {
    Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, tag_, "%s PlugIn Loaded Succesfully", kPlugin);
    protocol_->setListener(this);
  } else {
    Log::getInstance()->writeLog(Log::LOG_LEVEL_ERROR, tag_, "Problem in loading %s PlugIn", kPlugin);
  }
}

LocationRetriever::~LocationRetriever() {
  if (protocol_) {
    protocol_->setListener(nullptr);
    vistrel::plugin::PluginManager::getInstance()->unloadPlugin(kPlugin);
  }
}

void LocationRetriever::getLocation(Callback callback) {
  if (callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.push_back(std::move(callback));
  }
  if (protocol_) protocol_->callFuncWithParam("getLocation", nullptr);
}

void LocationRetriever::onActionResult(bool success, std::string first, std::string second) {
  onLocationUpdated(success, std::move(first), std::move(second));
}

void LocationRetriever::onLocationUpdated(bool success, std::string first, std::string second) {
  std::vector<Callback> answered;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    answered.swap(waiting_);
  }
  for (Callback& callback : answered) callback(success, first, second);
}

}  // namespace ravlen
