// Asks the generic location plugin for the device's position and answers every caller waiting.
#ifndef SHARED_FOUNDATION_LOCATION_RETRIEVER_H_
#define SHARED_FOUNDATION_LOCATION_RETRIEVER_H_

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "shared/foundation/plugin/protocol_generic.h"
#include "talk/base/thread_annotations.h"

namespace ravlen {

// One per process from the first getInstance until destruct. Requests come on the caller's
// thread, answers on a Java thread: the waiting list is taken under its lock and called
// outside it, so a callback that asks again waits for the next answer.
class LocationRetriever final : public vistrel::plugin::ProtocolGenericListener {
 public:
  using Callback = std::function<void(bool, std::string, std::string)>;

  static LocationRetriever* getInstance();
  // Unloads the plugin, drops the waiting callbacks and the instance.
  static void destruct();

  LocationRetriever(const LocationRetriever&) = delete;
  LocationRetriever& operator=(const LocationRetriever&) = delete;

  // Queues a non-empty |callback| and asks the plugin (again, even while others wait).
  void getLocation(Callback callback);
  void onActionResult(bool success, std::string first, std::string second) override;
  // Answers every waiting callback, in request order, with this one answer.
  void onLocationUpdated(bool success, std::string first, std::string second);

 private:
  LocationRetriever();
  ~LocationRetriever();

  static LocationRetriever* m_instance;

  const char* const tag_ = "LocationRetriever";
  vistrel::plugin::ProtocolGeneric* protocol_ = nullptr;
  std::mutex mutex_;
  std::vector<Callback> waiting_ GUARDED_BY(mutex_);
};

}  // namespace ravlen

#endif  // SHARED_FOUNDATION_LOCATION_RETRIEVER_H_
