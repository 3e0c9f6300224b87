// The door to the store's in-app billing plugin: product details, purchases, consumption.
#ifndef SHARED_SERVICES_IAPURCHASER_H_
#define SHARED_SERVICES_IAPURCHASER_H_

#include <memory>
#include <string>
#include <vector>

#include "platform/android/plugin/ProtocolIAP.h"
#include "shared/services/in_app_purchase_listener.h"
#include "shared/services/listener_list.h"
#include "talk/base/sigslot.h"

namespace ravlen {

// One per process until Destruct. Requests on the main thread; the plugin reports on a Java
// thread, and each report is copied and moved to the main thread before any listener hears
// of it. Listeners are not owned; the list holds no duplicates and no nulls.
class IAPurchaser final : public vistrel::plugin::PayResultListener {
 public:
  static constexpr const char* kPluginName = "IAPGooglePlay";

  static IAPurchaser* GetInstance();
  // Deletes the wrapper (unloading the plugin); a later GetInstance makes a new one.
  static void Destruct();

  IAPurchaser(const IAPurchaser&) = delete;
  IAPurchaser& operator=(const IAPurchaser&) = delete;

  // Loads and configures the plugin with "AppKey" = |key|, unless one is held.
  void Load(const std::string& key);
  void RequestForProducts(const std::vector<std::string>& productIds);
  void PurchaseProduct(const std::string& productId, const std::string& payload);
  void ConsumeProduct(const std::string& purchaseData, const std::string& signature);
  void AddInAppListener(InAppPurchaseListener* listener);
  void RemoveInAppListener(InAppPurchaseListener* listener);
  bool IsLoaded() const { return plugin_ != nullptr; }

  // The plugin's reports; any thread. Code 0 is a finished purchase.
  void onPayResult(vistrel::plugin::PayResultCode ret, const char* msg, const char* purchaseData,
                   const char* signature) override;
  void onRequestProductsResult(vistrel::plugin::IAPProductRequest ret,
                               vistrel::plugin::TProductList info) override;

  // Never routed from the plugin; they would tell every listener of a consumption.
  sigslot::signal1<std::string> SignalProductConsumed;
  sigslot::signal1<std::string> SignalProductConsumeError;

 private:
  IAPurchaser() = default;
  ~IAPurchaser();

  // Runs |fn| on the main thread while this wrapper lives.
  void post(std::function<void()> fn);

  static IAPurchaser* instance_;

  const char* const tag_ = "InAppPurchase";
  vistrel::plugin::ProtocolIAP* plugin_ = nullptr;  // owned by the plugin manager
  ListenerList<InAppPurchaseListener> listeners_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_IAPURCHASER_H_
