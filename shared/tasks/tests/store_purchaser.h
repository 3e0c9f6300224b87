// Test double of the purchase service over the "IAPGooglePlay" stand-in plugin of the plugin layer.
#ifndef SHARED_TASKS_TESTS_STORE_PURCHASER_H_
#define SHARED_TASKS_TESTS_STORE_PURCHASER_H_

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/android/plugin/PluginManager.h"
#include "platform/android/plugin/ProtocolIAP.h"
#include "shared/session/inapppurchaselistener.h"
#include "shared/session/tests/hub_test_support.h"
#include "shared/tasks/productlisttask.h"

namespace talk_common {
namespace testing_support {

// Loads the plugin once, becomes its pay-result listener and hands each
// result, on the plugin's Java thread, to every registered listener. The
// listener list is locked: the hub joins and leaves on the main thread
// while results arrive. Consumes go to the plugin, which records them.
class StorePurchaser : public buzz::testing_support::RecordingServices,
                       public vistrel::plugin::PayResultListener {
 public:
  ~StorePurchaser() override { DestructPurchases(); }

  void LoadPurchases(const std::string& key) override {
    RecordingServices::LoadPurchases(key);
    std::lock_guard<std::mutex> lock(plugin_mutex_);
    if (iap_ != nullptr) return;
    iap_ = dynamic_cast<vistrel::plugin::ProtocolIAP*>(
        vistrel::plugin::PluginManager::getInstance()->loadPlugin("IAPGooglePlay"));
    if (iap_ == nullptr) return;
    iap_->setResultListener(this);
    iap_->configDeveloperInfo({{"AppKey", key}});
  }
  void DestructPurchases() override {
    {
      std::lock_guard<std::mutex> lock(plugin_mutex_);
      if (iap_ != nullptr) iap_->setResultListener(nullptr);
      iap_ = nullptr;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_.clear();
  }
  void AddInAppListener(ravlen::InAppPurchaseListener* listener) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (listener == nullptr ||
          std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
        return;
      }
      listeners_.push_back(listener);
    }
    AddPurchaseListener();
  }
  void RemoveInAppListener(ravlen::InAppPurchaseListener* listener) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = std::find(listeners_.begin(), listeners_.end(), listener);
      if (it == listeners_.end()) return;
      listeners_.erase(it);
    }
    RemovePurchaseListener();
  }
  void ConsumeProduct(const std::string& purchase_data, const std::string& signature) override {
    std::lock_guard<std::mutex> lock(plugin_mutex_);
    if (iap_ != nullptr) iap_->consumeProduct(purchase_data, signature);
  }
  void PurchaseProduct(const std::string& product_id, const std::string& user) override {
    std::lock_guard<std::mutex> lock(plugin_mutex_);
    if (iap_ != nullptr) iap_->payForProduct({{"productId", product_id}, {"payload", user}});
  }

  // The plugin's Java thread. The hub's operations only copy and post, so
  // they run under the lock: a listener that has left is never called.
  void onPayResult(vistrel::plugin::PayResultCode ret, const char* msg, const char* purchaseData,
                   const char* signature) override {
    const std::string data = purchaseData ? purchaseData : "";
    const std::string sign = signature ? signature : "";
    const std::string message = msg ? msg : "";
    std::lock_guard<std::mutex> lock(mutex_);
    for (ravlen::InAppPurchaseListener* listener : listeners_) {
      if (ret == vistrel::plugin::kPaySuccess) {
        listener->OnPurchaseSuccess(data, sign);
      } else {
        listener->OnPurchaseError(message, data);
      }
    }
  }
  void onRequestProductsResult(vistrel::plugin::IAPProductRequest ret,
                               vistrel::plugin::TProductList info) override {
    std::vector<ProductInfoStruct> products;
    for (auto& fields : info) {
      ProductInfoStruct& product = products.emplace_back();
      product.product_id = fields["productId"];
      product.description = fields["description"];
      product.price = fields["price"];
      product.price_currency_code = fields["price_currency_code"];
      product.title = fields["title"];
    }
    std::lock_guard<std::mutex> lock(mutex_);
    for (ravlen::InAppPurchaseListener* listener : listeners_) {
      if (ret == vistrel::plugin::RequestSuccess) {
        listener->OnGetProductsSuccess(products);
      } else {
        listener->OnGetProductsError("Products request failed");
      }
    }
  }

  size_t listener_count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return listeners_.size();
  }

 private:
  // Two locks, never nested here: the plugin layer calls onPayResult under its own lock, and
  // loading a plugin takes that lock, so the listener lock is never held while reaching it.
  std::mutex plugin_mutex_;
  vistrel::plugin::ProtocolIAP* iap_ = nullptr;  // guarded by plugin_mutex_
  std::mutex mutex_;
  std::vector<ravlen::InAppPurchaseListener*> listeners_;  // guarded by mutex_
};

}  // namespace testing_support
}  // namespace talk_common

#endif  // SHARED_TASKS_TESTS_STORE_PURCHASER_H_
