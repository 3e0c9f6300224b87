// The session hub's own tasks that a higher layer builds: its server-message listeners and the game vCard request.
#include "shared/session/server_tasks.h"

#include <atomic>

namespace buzz {
namespace {

constinit std::atomic<ServerTasks*> g_server_tasks{nullptr};

}  // namespace

ServerTasks* ServerTasks::Get() { return g_server_tasks.load(); }

void ServerTasks::Install(ServerTasks* tasks) { g_server_tasks.store(tasks); }

}  // namespace buzz
