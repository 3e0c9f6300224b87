// The attribution tracker's wrapper.
#include "shared/services/apps_flyer_handler.h"

void* pluginProtocol = nullptr;

AppsFlyerHandler* AppsFlyerHandler::instance_ = nullptr;

AppsFlyerHandler* AppsFlyerHandler::getInstance() {
  if (!instance_) {
    instance_ = new AppsFlyerHandler();
    pluginProtocol = nullptr;
  }
  return instance_;
}

void AppsFlyerHandler::destruct() {
  delete instance_;
  instance_ = nullptr;
}
