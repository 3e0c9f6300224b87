// The session hub's services.
#include "shared/services/hub_services.h"

#include "shared/services/analytics_handler.h"
#include "shared/services/iapurchaser.h"
#include "shared/services/main_thread.h"

namespace ravlen {

// Forwards the session hub's calls to two singletons, the analytics handler and the purchase
// wrapper, and keeps no state of its own. Calls go straight through on the caller's thread, except
// for the push token, which is posted to the main thread.
void HubServices::InitializeAnalytics() { AnalyticsHandler::getInstance()->initialize(); }

void HubServices::NotifyInstall() {
  AnalyticsHandler::getInstance()->notifyServer(AnalyticsLink::kInstall, "");
}

void HubServices::NotifyLogin() {
  AnalyticsHandler::getInstance()->notifyServer(AnalyticsLink::kLogin, "");
}

void HubServices::SetSessionStartTime() { AnalyticsHandler::getInstance()->setSessionStartTime(); }

void HubServices::StopAnalytics() { AnalyticsHandler::getInstance()->stop(); }

// The lambda holds its own copy of the token, as the caller's string may be gone by the time it
// runs.
void HubServices::OnPushTokenReceived(const std::string& token) {
  // Any thread: the router is reached on the main thread only.
  postToMainThread([token] { AnalyticsHandler::getInstance()->onPushTokenReceived(token); });
}

void HubServices::LoadPurchases(const std::string& app_key) { IAPurchaser::GetInstance()->Load(app_key); }

// A later purchase call makes a new wrapper with no plugin, so LoadPurchases has to run again
// before requests have an effect.
void HubServices::DestructPurchases() { IAPurchaser::Destruct(); }

void HubServices::AddInAppListener(InAppPurchaseListener* listener) {
  IAPurchaser::GetInstance()->AddInAppListener(listener);
}

void HubServices::RemoveInAppListener(InAppPurchaseListener* listener) {
  IAPurchaser::GetInstance()->RemoveInAppListener(listener);
}

void HubServices::ConsumeProduct(const std::string& purchase_data, const std::string& signature) {
  IAPurchaser::GetInstance()->ConsumeProduct(purchase_data, signature);
}

// The user travels as the purchase's payload.
void HubServices::PurchaseProduct(const std::string& product_id, const std::string& user) {
  IAPurchaser::GetInstance()->PurchaseProduct(product_id, user);
}

void HubServices::RequestForProducts(const std::vector<std::string>& product_ids) {
  IAPurchaser::GetInstance()->RequestForProducts(product_ids);
}

}  // namespace ravlen
