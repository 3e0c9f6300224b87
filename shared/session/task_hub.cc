// The installed session hub.
#include "shared/session/task_hub.h"

#include <atomic>

namespace buzz {
namespace {

// Installed on the main thread, read on the XMPP thread.
std::atomic<TaskHub*> installed_hub{nullptr};

}  // namespace

TaskHub* TaskHub::Get() { return installed_hub.load(std::memory_order_acquire); }

void TaskHub::Install(TaskHub* hub) { installed_hub.store(hub, std::memory_order_release); }

}  // namespace buzz
