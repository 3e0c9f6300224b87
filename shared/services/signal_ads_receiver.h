// The four ads outcomes the ads wrapper passes on to its listeners.
#ifndef SHARED_SERVICES_SIGNAL_ADS_RECEIVER_H_
#define SHARED_SERVICES_SIGNAL_ADS_RECEIVER_H_

#include <string>

namespace ravlen {

class SignalAdsReceiver {
 public:
  virtual ~SignalAdsReceiver() = default;
  virtual void signalAdsReceived(int type, std::string unitId, std::string msg) = 0;
  virtual void signalAdsShown(int type, std::string unitId, std::string msg) = 0;
  virtual void signalAdsDismissed(int type, std::string unitId, std::string msg) = 0;
  virtual void signalAdsShownError(int type, std::string unitId, std::string msg) = 0;
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_SIGNAL_ADS_RECEIVER_H_
