// The session hub's services as this layer provides them: the analytics router, the install
// tracker and the in-app purchase wrapper.
#ifndef SHARED_SERVICES_HUB_SERVICES_H_
#define SHARED_SERVICES_HUB_SERVICES_H_

#include <string>

#include "shared/session/session_services.h"

namespace ravlen {

class InAppPurchaseListener;

// Install before CJabber::init and keep for the process. |purchaseListener| (not owned) is
// the listener that the hub's purchase calls register; none registers nothing.
class HubServices : public buzz::SessionServices {
 public:
  explicit HubServices(InAppPurchaseListener* purchaseListener = nullptr)
      : purchaseListener_(purchaseListener) {}

  void InitializeAnalytics() override;
  void NotifyInstall() override;
  void NotifyLogin() override;
  void SetSessionStartTime() override;
  void StopAnalytics() override;
  void OnPushTokenReceived(const std::string& token) override;
  void LoadPurchases(const std::string& app_key) override;
  void AddPurchaseListener() override;
  void RemovePurchaseListener() override;
  void DestructPurchases() override;

 private:
  InAppPurchaseListener* const purchaseListener_;
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_HUB_SERVICES_H_
