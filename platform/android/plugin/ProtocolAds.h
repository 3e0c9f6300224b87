// The ads protocol (plugin type 1) and its listener.
#pragma once

#include <atomic>
#include <map>
#include <string>

#include "platform/android/plugin/PluginProtocol.h"

namespace vistrel::plugin {

class ProtocolAds;

using TAdsDeveloperInfo = std::map<std::string, std::string>;
using TAdsInfo = std::map<std::string, std::string>;

// Result codes and ad types pass through from Java unchanged.
enum AdsResultCode : int {
  kAdsReceived = 0,
  kAdsShown,
  kAdsDismissed,
  kPointsSpendSucceed,
  kPointsSpendFailed,
  kNetworkError,
  kAdsShownError,
};
enum AdsType : int { kBannerAd = 0, kRectangleAd, kInterstitialAd };
enum AdsPos : int { kPosCenter = 0, kPosTop, kPosTopLeft, kPosTopRight, kPosBottom, kPosBottomLeft, kPosBottomRight };

// Receives an ads plugin's results on the Java thread that reports them.
class AdsListener {
 public:
  virtual void onAdsResult(AdsResultCode code, const char* msg) = 0;
  // The result with the ad type and unit id; nothing by default.
  virtual void onRavlenAdsResult(AdsType adType, AdsResultCode code, const char* unitId,
                                 const char* msg);
  // Points earned from an offer wall; nothing by default.
  virtual void onPlayerGetPoints(ProtocolAds* pAdsPlugin, int points);

 protected:
  ~AdsListener() = default;
};

class ProtocolAds : public PluginProtocol {
 public:
  void configDeveloperInfo(const TAdsDeveloperInfo& devInfo);
  void showAds(const TAdsInfo& info, AdsPos pos = kPosCenter);
  void hideAds(const TAdsInfo& info);
  void queryPoints();
  void spendPoints(int points);
  // Java "closeAds(Ljava/util/Hashtable;)V"; writes a debug line with the class name first.
  // The system defines it (shared/foundation/plugin).
  void closeAds(std::map<std::string, std::string> params);

  void setAdsListener(AdsListener* listener) { listener_ = listener; }
  AdsListener* getAdsListener() const { return listener_; }

 private:
  std::atomic<AdsListener*> listener_{nullptr};
};

}  // namespace vistrel::plugin
