// Carries functions, with or without a record, to the engine's main thread.
#ifndef SHARED_SESSION_POST_ON_MAIN_THREAD_H_
#define SHARED_SESSION_POST_ON_MAIN_THREAD_H_

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "shared/foundation/location_struct.h"

namespace buzz {

// Every form returns at once; the main thread runs the queued function once,
// in posting order with everything else on the engine's main-thread queue.
// The queued function holds its own copies, so the poster may be gone by
// then. A record's ownership passes with the post to the function; a
// function dropped unrun (the queue cleared at teardown) frees its record.
class PostOnMainThread {
 public:
  // Queues |fn|; an empty function queues nothing.
  void PostToMain(std::function<void()> fn);

  // Queues fn(ok, record). With an empty function the record is freed.
  template <typename T>
  void PostToMain(std::type_identity_t<std::function<void(bool, T*)>> fn, bool ok, T* record) {
    if (!fn) {
      delete record;
      return;
    }
    // The record goes with the queued function: freed with it if it never runs.
    auto owned = std::make_shared<std::unique_ptr<T>>(record);
    PostToMain(std::function<void()>([fn = std::move(fn), ok, owned] { fn(ok, owned->release()); }));
  }

  // Queues fn(record). With an empty function the record is freed.
  template <typename T>
  void PostToMain(std::type_identity_t<std::function<void(T*)>> fn, T* record) {
    if (!fn) {
      delete record;
      return;
    }
    auto owned = std::make_shared<std::unique_ptr<T>>(record);
    PostToMain(std::function<void()>([fn = std::move(fn), owned] { fn(owned->release()); }));
  }

  // Queues fn(location) with a copy of the location.
  void PostToMain(std::function<void(LocationStruct)> fn, LocationStruct location);
};

}  // namespace buzz

#endif  // SHARED_SESSION_POST_ON_MAIN_THREAD_H_
