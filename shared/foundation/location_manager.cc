// The device's last known position.
#include "shared/foundation/location_manager.h"

#include <utility>

#include "shared/foundation/device_helper.h"

namespace ravlen {

LocationManager* LocationManager::instance_ = nullptr;

LocationManager* LocationManager::getInstance() {
  if (!instance_) instance_ = new LocationManager();
  return instance_;
}

void LocationManager::destroyInstanceForTesting() {
  delete instance_;
  instance_ = nullptr;
}

void LocationManager::getLocation(Callback callback, bool force) {
  if (callback) callbacks_.push_back(std::move(callback));
  if (needToUpdateLocation() || force) {
    DeviceHelper::getInstance()->getLocation();
    return;
  }
  updateLocation(true, latitude_, longitude_);
}

LocationStruct LocationManager::getLocationSync(Callback callback, bool force) {
  getLocation(std::move(callback), force);
  LocationStruct location;
  location.latitude = latitude_;
  location.longitude = longitude_;
  return location;
}

bool LocationManager::needToUpdateLocation() const {
  return latitude_ == "0.0" || longitude_ == "0.0";
}

void LocationManager::updateLocation(bool success, std::string latitude, std::string longitude) {
  latitude_ = std::move(latitude);
  longitude_ = std::move(longitude);
  // A callback that asks again from here waits for the next position.
  std::vector<Callback> waiting;
  waiting.swap(callbacks_);
  for (Callback& callback : waiting) callback(success, latitude_, longitude_);
}

}  // namespace ravlen
