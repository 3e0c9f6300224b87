// The installed session hub link.
#include "shared/foundation/session_hub_link.h"

#include <atomic>

namespace ravlen {
namespace {

std::atomic<SessionHubLink*> g_link{nullptr};

}  // namespace

void SessionHubLink::install(SessionHubLink* link) { g_link.store(link); }

SessionHubLink* SessionHubLink::installed() { return g_link.load(); }

}  // namespace ravlen
