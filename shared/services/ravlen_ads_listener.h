// What the ads wrapper tells its listeners.
#ifndef SHARED_SERVICES_RAVLEN_ADS_LISTENER_H_
#define SHARED_SERVICES_RAVLEN_ADS_LISTENER_H_

#include <string>

namespace ravlen {

// Each call carries the ad type code, the unit id and the message; main thread.
class RavlenAdsListener {
 public:
  virtual ~RavlenAdsListener() = default;
  virtual void onAdsReceived(int type, std::string unitId, std::string msg) = 0;
  virtual void onAdsShown(int type, std::string unitId, std::string msg) = 0;
  virtual void onAdsDismissed(int type, std::string unitId, std::string msg) = 0;
  virtual void onAdsShownError(int type, std::string unitId, std::string msg) = 0;
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_RAVLEN_ADS_LISTENER_H_
