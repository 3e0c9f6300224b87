// The session hub's services as this layer provides them: the analytics router, the install
// tracker and the in-app purchase wrapper.
#ifndef SHARED_SERVICES_HUB_SERVICES_H_
#define SHARED_SERVICES_HUB_SERVICES_H_

#include <string>
#include <vector>

#include "shared/session/session_services.h"

namespace ravlen {

// Install before CJabber::init and keep for the process.
class HubServices : public buzz::SessionServices {
 public:

  void InitializeAnalytics() override;
  void NotifyInstall() override;
  void NotifyLogin() override;
  void SetSessionStartTime() override;
  void StopAnalytics() override;
  void OnPushTokenReceived(const std::string& token) override;
  void LoadPurchases(const std::string& app_key) override;
  void DestructPurchases() override;
  void AddInAppListener(InAppPurchaseListener* listener) override;
  void RemoveInAppListener(InAppPurchaseListener* listener) override;
  void ConsumeProduct(const std::string& purchase_data, const std::string& signature) override;
  void PurchaseProduct(const std::string& product_id, const std::string& user) override;
  void RequestForProducts(const std::vector<std::string>& product_ids) override;
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_HUB_SERVICES_H_
