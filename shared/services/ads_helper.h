// The ads plugin's wrapper: banner, rectangle and interstitial commands, results to listeners.
#ifndef SHARED_SERVICES_ADS_HELPER_H_
#define SHARED_SERVICES_ADS_HELPER_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/android/plugin/ProtocolAds.h"
#include "shared/services/listener_list.h"
#include "shared/services/ravlen_ads_listener.h"
#include "shared/services/signal_ads_receiver.h"

namespace ravlen {

// Commands on the main thread. The plugin reports on a Java thread; a result is copied and
// moved to the main thread before it reaches the listener list. Listeners are not owned.
class AdsHelper : public vistrel::plugin::AdsListener, public SignalAdsReceiver {
 public:
  using Map = std::map<std::string, std::string>;

  explicit AdsHelper(std::string pluginName);
  ~AdsHelper();
  AdsHelper(const AdsHelper&) = delete;
  AdsHelper& operator=(const AdsHelper&) = delete;

  // Loads the plugin as an ads protocol unless one is held.
  void initPlugin();
  bool hasProtocol() const { return protocol_ != nullptr; }

  void setBannerAdUnitId(std::string id);
  void setInterestitialAdUnitId(std::string id);
  void setRectangleAdUnitId(std::string id);
  void cacheBannerAd();
  void showCachedBannerAd(Map map, vistrel::plugin::AdsPos position, int first, int second);
  void showBannerAd(Map map, vistrel::plugin::AdsPos position, int first, int second);
  void showBannerAd();
  void hideBannerAd();
  void closeBannerAd();
  void cacheRectangleAd(int first, int second);
  void showCachedRectangleAd(int a, int b, int c, int d, Map map,
                             vistrel::plugin::AdsPos position, int e, int f);
  void showRectangleAd(int a, int b, int c, int d, Map map, vistrel::plugin::AdsPos position,
                       int e, int f);
  void showRectangleAd();
  void hideRectangleAd();
  void closeRectangleAd();
  void loadInterstitialAd(std::string unitId, Map map);
  void showInterstitialAd(std::string unitId);
  void showAllAd();
  void hideAllAd();
  void closeAllAd();
  void addBannerTestDeviceId(std::string id);
  void addRectangleTestDeviceId(std::string id);
  void addInterstialTestDeviceId(std::string id);

  void addListener(RavlenAdsListener* listener);
  void removeListener(RavlenAdsListener* listener);

  // The plugin's reports; any thread.
  void onAdsResult(vistrel::plugin::AdsResultCode code, const char* msg) override;
  void onRavlenAdsResult(vistrel::plugin::AdsType type, vistrel::plugin::AdsResultCode code,
                         const char* unitId, const char* msg) override;

  // Each calls its listener operation on every listener in order; main thread.
  void signalAdsReceived(int type, std::string unitId, std::string msg) override;
  void signalAdsShown(int type, std::string unitId, std::string msg) override;
  void signalAdsDismissed(int type, std::string unitId, std::string msg) override;
  void signalAdsShownError(int type, std::string unitId, std::string msg) override;

 private:
  // Calls |function| with the parameters when a protocol is held.
  void call(const char* function, std::vector<vistrel::plugin::PluginParam> params = {});
  void tell(void (RavlenAdsListener::*operation)(int, std::string, std::string), int type,
            const std::string& unitId, const std::string& msg);

  const char* const tag_ = "AdsHelper";
  const std::string pluginName_;
  vistrel::plugin::ProtocolAds* protocol_ = nullptr;  // owned by the plugin manager
  ListenerList<RavlenAdsListener> listeners_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_ADS_HELPER_H_
