// The in-app billing wrapper.
#include "shared/services/iapurchaser.h"

#include "platform/android/plugin/PluginManager.h"
#include "shared/foundation/log.h"
#include "shared/services/main_thread.h"

using vistrel::plugin::PluginManager;
using vistrel::plugin::ProtocolIAP;

namespace ravlen {
namespace {

// Passes product, purchase and consume requests to a billing plugin and hands its reports to the
// listeners. Load must succeed first, since requests without a plugin are dropped with no report.
// The plugin calls back through onPayResult and onRequestProductsResult, which copy what they were
// given and post the delivery to the main thread.
std::string valueOf(const vistrel::plugin::TProductInfo& product, const char* key) {
  auto it = product.find(key);
  return it == product.end() ? std::string() : it->second;
}

}  // namespace

IAPurchaser* IAPurchaser::instance_ = nullptr;

IAPurchaser* IAPurchaser::GetInstance() {
  if (!instance_) instance_ = new IAPurchaser();
  return instance_;
}

// Harmless when there is no instance, as deleting null does nothing.
void IAPurchaser::Destruct() {
  delete instance_;
  instance_ = nullptr;
}

// The plugin is unloaded through its manager, which owns it, and never deleted here.
IAPurchaser::~IAPurchaser() {
  if (plugin_) {
    PluginManager::getInstance()->unloadPlugin(kPluginName);
    plugin_ = nullptr;
  }
}

void IAPurchaser::post(std::function<void()> fn) {
  postToMainThreadWhileAlive(alive_, std::move(fn));
}

void IAPurchaser::Load(const std::string& key) {
  // While a plugin is held a further call is ignored, even with another key. After a failed load
  // plugin_ is still null, so calling again retries.
  if (plugin_) return;
  const vistrel::plugin::TIAPDeveloperInfo info{{"AppKey", key}};
  Log* log = Log::getInstance();
  // The cast also gives null when the loaded plugin is not a ProtocolIAP, so both cases end in the
  // error below.
  plugin_ = dynamic_cast<ProtocolIAP*>(PluginManager::getInstance()->loadPlugin(kPluginName));
  if (!plugin_) {
    log->writeLog(Log::LOG_LEVEL_ERROR, tag_, "InAppPurchase: Problem in loading %s PlugIn",
                  kPluginName);
    return;
  }
  log->writeLog(Log::LOG_LEVEL_TRACE, tag_, "%s PlugIn Loaded Succesfully", kPluginName);
  plugin_->setDebugMode(false);
  // The listener is in place before the configuration, so a report that follows from it has a
  // receiver.
  plugin_->setResultListener(this);
  plugin_->configDeveloperInfo(info);
}

void IAPurchaser::RequestForProducts(const std::vector<std::string>& productIds) {
  Log::getInstance()->writeLog(Log::LOG_LEVEL_ERROR, "", "Requesting For %d Products",
                               static_cast<int>(productIds.size()));
  if (plugin_) plugin_->getProductsInfo(productIds);
}

void IAPurchaser::PurchaseProduct(const std::string& productId, const std::string& payload) {
  if (!plugin_) return;
  Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, tag_, "Purchasing product");
  plugin_->payForProduct({{"productId", productId}, {"payload", payload}});
}

void IAPurchaser::ConsumeProduct(const std::string& purchaseData, const std::string& signature) {
  if (!plugin_) return;
  Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, tag_, "Consuming Product");
  plugin_->consumeProduct(purchaseData, signature);
}

void IAPurchaser::AddInAppListener(InAppPurchaseListener* listener) { listeners_.add(listener); }

void IAPurchaser::RemoveInAppListener(InAppPurchaseListener* listener) {
  listeners_.remove(listener);
}

void IAPurchaser::onPayResult(vistrel::plugin::PayResultCode ret, const char* msg,
                              const char* purchaseData, const char* signature) {
  // The code only: the texts are receipts.
  Log::getInstance()->writeLog(Log::LOG_LEVEL_ERROR, tag_, "onPayResult code %d",
                               static_cast<int>(ret));
  // The delivery runs after this call has returned, when the plugin's pointers may no longer be
  // valid, so the texts are copied now. Null becomes "".
  std::string message = msg ? msg : "";
  std::string data = purchaseData ? purchaseData : "";
  std::string sign = signature ? signature : "";
  post([this, ret, message = std::move(message), data = std::move(data), sign = std::move(sign)] {
    // A listener removed before the delivery is not called.
    for (InAppPurchaseListener* listener : listeners_.snapshot()) {
      if (ret == vistrel::plugin::kPaySuccess) {
        listener->OnPurchaseSuccess(data, sign);
      } else {
        // Every code but kPaySuccess ends here, and the signature is not passed on.
        listener->OnPurchaseError(message, data);
      }
    }
  });
}

void IAPurchaser::onRequestProductsResult(vistrel::plugin::IAPProductRequest ret,
                                          vistrel::plugin::TProductList info) {
  std::vector<ProductInfoStruct> products;
  if (ret == vistrel::plugin::RequestSuccess) {
    for (const vistrel::plugin::TProductInfo& map : info) {
      ProductInfoStruct product;
      // A key the plugin left out gives an empty field and does not drop the product.
      product.product_id = valueOf(map, "productId");
      product.description = valueOf(map, "description");
      product.price = valueOf(map, "price");
      product.price_currency_code = valueOf(map, "price_currency_code");
      product.title = valueOf(map, "title");
      auto type = map.find("type");
      // Anything not marked "inapp" counts as a subscription: "subs" gives true, "inapp" gives
      // false, and a missing type gives true.
      product.subscription = type == map.end() || type->second != "inapp";
      products.push_back(std::move(product));
    }
  }
  const bool ok = ret == vistrel::plugin::RequestSuccess;
  post([this, ok, products = std::move(products)] {
    // The snapshot is taken at delivery, not when the report came in, so a listener added in
    // between is told as well.
    for (InAppPurchaseListener* listener : listeners_.snapshot()) {
      if (ok) {
        listener->OnGetProductsSuccess(products);
      } else {
        listener->OnGetProductsError("");
      }
    }
  });
}

}  // namespace ravlen
