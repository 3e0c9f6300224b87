// Moving work from any thread onto the engine's main thread.
#ifndef SHARED_SERVICES_MAIN_THREAD_H_
#define SHARED_SERVICES_MAIN_THREAD_H_

#include <functional>
#include <memory>

namespace ravlen {

// Queues |fn| on the engine's run-on-main-thread queue. Any thread.
void postToMainThread(std::function<void()> fn);
// The same, but |fn| is dropped unrun when |alive| has expired by the time it would run: the
// owner of the token was deleted meanwhile (on the main thread). Callers on other threads hold
// only the weak form, so the owner may be deleted at any time.
void postToMainThreadWhileAlive(std::weak_ptr<int> alive, std::function<void()> fn);

}  // namespace ravlen

#endif  // SHARED_SERVICES_MAIN_THREAD_H_
