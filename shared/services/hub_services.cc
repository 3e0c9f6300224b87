// The session hub's services.
#include "shared/services/hub_services.h"

#include "shared/services/analytics_handler.h"
#include "shared/services/iapurchaser.h"
#include "shared/services/main_thread.h"

namespace ravlen {

void HubServices::InitializeAnalytics() { AnalyticsHandler::getInstance()->initialize(); }

void HubServices::NotifyInstall() {
  AnalyticsHandler::getInstance()->notifyServer(AnalyticsLink::kInstall, "");
}

void HubServices::NotifyLogin() {
  AnalyticsHandler::getInstance()->notifyServer(AnalyticsLink::kLogin, "");
}

void HubServices::SetSessionStartTime() { AnalyticsHandler::getInstance()->setSessionStartTime(); }

void HubServices::StopAnalytics() { AnalyticsHandler::getInstance()->stop(); }

void HubServices::OnPushTokenReceived(const std::string& token) {
  // Any thread: the router is reached on the main thread only.
  postToMainThread([token] { AnalyticsHandler::getInstance()->onPushTokenReceived(token); });
}

void HubServices::LoadPurchases(const std::string& app_key) { IAPurchaser::GetInstance()->Load(app_key); }

void HubServices::AddPurchaseListener() {
  IAPurchaser::GetInstance()->AddInAppListener(purchaseListener_);
}

void HubServices::RemovePurchaseListener() {
  IAPurchaser::GetInstance()->RemoveInAppListener(purchaseListener_);
}

void HubServices::DestructPurchases() { IAPurchaser::Destruct(); }

}  // namespace ravlen
