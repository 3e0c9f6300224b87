// The device's last known position, and the callers waiting for the next one.
#ifndef SHARED_FOUNDATION_LOCATION_MANAGER_H_
#define SHARED_FOUNDATION_LOCATION_MANAGER_H_

#include <functional>
#include <string>
#include <vector>

#include "shared/foundation/location_struct.h"

namespace ravlen {

// One per process, made on first use. Main thread only: the Java answer reaches it through the
// device helper's main-thread closure. "0.0" in either text means no position is known.
class LocationManager {
 public:
  using Callback = std::function<void(bool, std::string, std::string)>;

  static LocationManager* getInstance();

  LocationManager(const LocationManager&) = delete;
  LocationManager& operator=(const LocationManager&) = delete;

  // Queues a non-empty |callback|. Without a known position, or with |force|, asks Java and
  // the callbacks wait for its answer; otherwise every waiting callback is answered at once
  // from the cache.
  void getLocation(Callback callback, bool force);
  // getLocation, then the cached position as it is now.
  LocationStruct getLocationSync(Callback callback, bool force);
  // True while no position is known.
  bool needToUpdateLocation() const;
  // Stores the position (whatever |success| says) and answers every waiting callback in order.
  void updateLocation(bool success, std::string latitude, std::string longitude);

  // Tests only: drops the instance so that the next getInstance makes a fresh one.
  static void destroyInstanceForTesting();

 private:
  LocationManager() = default;

  static LocationManager* instance_;

  const char* const tag_ = "LocationManager";
  std::string latitude_ = "0.0";
  std::string longitude_ = "0.0";
  std::vector<Callback> callbacks_;
};

}  // namespace ravlen

#endif  // SHARED_FOUNDATION_LOCATION_MANAGER_H_
