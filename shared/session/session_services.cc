// The installed services of the session hub, with a default that does nothing.
#include "shared/session/session_services.h"

#include <atomic>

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

}  // namespace buzz
