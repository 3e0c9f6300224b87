// Moving work onto the main thread.
#include "shared/services/main_thread.h"

#include "platform/engine/director.h"
#include "platform/engine/scheduler.h"

namespace ravlen {

void postToMainThread(std::function<void()> fn) {
  vistrel::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(fn));
}

void postToMainThreadWhileAlive(std::weak_ptr<int> alive, std::function<void()> fn) {
  postToMainThread([token = std::move(alive), fn = std::move(fn)] {
    if (!token.expired()) fn();
  });
}

}  // namespace ravlen
