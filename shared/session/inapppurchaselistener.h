// The interface through which the purchase service reports the store's results.
#ifndef SHARED_SESSION_INAPPPURCHASELISTENER_H_
#define SHARED_SESSION_INAPPPURCHASELISTENER_H_

#include <string>
#include <vector>

#include "shared/tasks/productlisttask.h"

namespace ravlen {

// The one listener interface of the purchase service. Operations may come on
// any thread, the store plugin's included: an implementation copies its
// arguments and moves to the main thread before it touches its own state.
class InAppPurchaseListener {
 public:
  virtual ~InAppPurchaseListener() = default;

  // The store's details of the requested products.
  virtual void OnGetProductsSuccess(std::vector<ProductInfoStruct> products) = 0;
  virtual void OnGetProductsError(std::string error) = 0;
  // A finished purchase: the store's purchase JSON and its signature.
  virtual void OnPurchaseSuccess(std::string purchaseData, std::string signature) = 0;
  // A failed or cancelled purchase.
  virtual void OnPurchaseError(std::string message, std::string purchaseData) = 0;
  virtual void OnConsumeSuccess(std::string text) = 0;
  virtual void OnConsumeError(std::string text) = 0;
};

}  // namespace ravlen

#endif  // SHARED_SESSION_INAPPPURCHASELISTENER_H_
