// Carries functions to the engine's main thread.
#include "shared/session/post_on_main_thread.h"

#include "platform/engine/director.h"

namespace buzz {

// Hands functions to the engine scheduler's main-thread queue; the location form binds its record
// into a plain function and passes it through the first form.
void PostOnMainThread::PostToMain(std::function<void()> fn) {
  if (!fn) return;
  vistrel::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(fn));
}

void PostOnMainThread::PostToMain(std::function<void(LocationStruct)> fn, LocationStruct location) {
  // Tested before wrapping, since the lambda around an empty function would itself count as
  // non-empty and throw when run.
  if (!fn) return;
  PostToMain(std::function<void()>(
      [fn = std::move(fn), location = std::move(location)] { fn(location); }));
}

}  // namespace buzz
