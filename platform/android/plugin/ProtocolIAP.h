// The in-app purchase protocol (plugin type 3) and its result listener.
#pragma once

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "platform/android/plugin/PluginProtocol.h"

namespace vistrel::plugin {

using TIAPDeveloperInfo = std::map<std::string, std::string>;
using TProductInfo = std::map<std::string, std::string>;
using TProductList = std::vector<TProductInfo>;

enum PayResultCode : int { kPaySuccess = 0, kPayFail, kPayCancel, kPayTimeOut };
enum IAPProductRequest : int { RequestSuccess = 0, RequestFail, RequestTimeout };

// Receives the store's results on the Java thread that reports them. A text the store left
// null arrives as a null pointer.
class PayResultListener {
 public:
  virtual void onPayResult(PayResultCode ret, const char* msg, const char* purchaseData,
                           const char* signature) = 0;
  virtual void onRequestProductsResult(IAPProductRequest ret, TProductList info) = 0;

 protected:
  ~PayResultListener() = default;
};

class ProtocolIAP : public PluginProtocol {
 public:
  void configDeveloperInfo(const TIAPDeveloperInfo& devInfo);
  void payForProduct(const TProductInfo& info);
  // Java "getProductsInfo([Ljava/lang/String;)V".
  void getProductsInfo(const std::vector<std::string>& productIds);
  // Java "consumeProduct(Ljava/util/Hashtable;)V" with "originaljson" and "signature"; the
  // system defines it (shared/foundation/plugin).
  void consumeProduct(std::string purchaseData, std::string signature);

  void setResultListener(PayResultListener* listener) { listener_ = listener; }
  PayResultListener* getResultListener() const { return listener_; }

  // Called by the result entries; hand the result to the listener when one is set.
  void onPayResult(PayResultCode ret, const char* msg, const char* purchaseData,
                   const char* signature);
  void onRequestProductsResult(IAPProductRequest ret, const TProductList& info);

 private:
  std::atomic<PayResultListener*> listener_{nullptr};
};

}  // namespace vistrel::plugin
