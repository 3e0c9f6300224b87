// What the in-app purchase wrapper tells its listeners.
#ifndef SHARED_SERVICES_IN_APP_PURCHASE_LISTENER_H_
#define SHARED_SERVICES_IN_APP_PURCHASE_LISTENER_H_

#include <vector>
#include <string>

#include "shared/tasks/productlisttask.h"

namespace ravlen {

// Called on the main thread.
class InAppPurchaseListener {
 public:
  virtual ~InAppPurchaseListener() = default;
  virtual void OnGetProductsSuccess(std::vector<ProductInfoStruct> products) = 0;
  virtual void OnGetProductsError(std::string error) = 0;
  virtual void OnPurchaseSuccess(std::string purchaseData, std::string signature) = 0;
  // The message, then the second text of the store's failure report.
  virtual void OnPurchaseError(std::string message, std::string data) = 0;
  virtual void OnConsumeSuccess(std::string text) = 0;
  virtual void OnConsumeError(std::string text) = 0;
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_IN_APP_PURCHASE_LISTENER_H_
