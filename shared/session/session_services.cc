// The installed services of the session hub, with a default that does nothing.
#include "shared/session/session_services.h"

#include <atomic>
#include <utility>

#include "shared/foundation/device_helper.h"

namespace buzz {
namespace {

SessionServices g_default_services;
std::atomic<SessionServices*> g_services{nullptr};

}  // namespace

SessionServices* SessionServices::Get() {
  SessionServices* services = g_services.load();
  return services ? services : &g_default_services;
}

void SessionServices::Install(SessionServices* services) { g_services.store(services); }

bool SessionServices::IsInstalled() { return g_services.load() != nullptr; }

std::string SessionServices::GetAppName() { return ravlen::DeviceHelper::getInstance()->getAppName(); }

std::string SessionServices::GetAndroidId() {
  return ravlen::DeviceHelper::getInstance()->getAndroidId();
}

void SessionServices::SetNetworkChangeListener(std::function<void(bool*)> listener) {
  ravlen::DeviceHelper::getInstance()->SetNetworkChangeListener(std::move(listener));
}

}  // namespace buzz
