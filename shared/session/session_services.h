// The calls the session hub makes into the device bridge, analytics and purchase services.
#ifndef SHARED_SESSION_SESSION_SERVICES_H_
#define SHARED_SESSION_SESSION_SERVICES_H_

#include <functional>
#include <string>
#include <vector>

namespace ravlen {
class InAppPurchaseListener;
}  // namespace ravlen

namespace buzz {

// The hub reaches the services of other layers only through this interface,
// so that each real service slots in when it is built and tests can record
// the calls. The default asks the device bridge for the device's facts and
// does nothing for the others. Every call comes from the engine's main
// thread unless it says otherwise.
class SessionServices {
 public:
  virtual ~SessionServices() = default;

  // The installed services (a do-nothing instance when none is installed).
  static SessionServices* Get();
  // Installs |services| (not owned; nullptr restores the default). Install
  // before CJabber::init and keep it alive while a hub exists.
  static void Install(SessionServices* services);
  // True while services other than the default are installed.
  static bool IsInstalled();

  // Analytics router: start the trackers (the hub's first posted closure).
  virtual void InitializeAnalytics() {}
  // The install notice (request type 0, empty text); main thread, once per hub.
  virtual void NotifyInstall() {}
  // The login notice (request type 1, empty text); after each login.
  virtual void NotifyLogin() {}
  // Stores now as the analytics session's start; after each login.
  virtual void SetSessionStartTime() {}
  // Stops the analytics session; from the hub's destructor.
  virtual void StopAnalytics() {}
  // Every push token the hub registers; any thread that calls SetPushToken.
  virtual void OnPushTokenReceived(const std::string& /*token*/) {}

  // Purchase service: loads the store plugin once with the developer's key.
  virtual void LoadPurchases(const std::string& /*app_key*/) {}
  // The hub listens to purchase results while a session is open.
  virtual void AddPurchaseListener() {}
  virtual void RemovePurchaseListener() {}
  // Deletes the purchase service; from the hub's destructor.
  virtual void DestructPurchases() {}
  // The purchase service's listener list: |listener| (the hub) joins after
  // each login and leaves at each session end. By default these only call
  // the forms above.
  virtual void AddInAppListener(ravlen::InAppPurchaseListener* /*listener*/) {
    AddPurchaseListener();
  }
  virtual void RemoveInAppListener(ravlen::InAppPurchaseListener* /*listener*/) {
    RemovePurchaseListener();
  }
  // Asks the store to consume a purchase the service has accepted.
  virtual void ConsumeProduct(const std::string& /*purchase_data*/,
                              const std::string& /*signature*/) {}
  // Starts a store purchase of |product_id| for |user|.
  virtual void PurchaseProduct(const std::string& /*product_id*/, const std::string& /*user*/) {}
  // Asks the store for the details of |product_ids|; the answer reaches the listeners.
  virtual void RequestForProducts(const std::vector<std::string>& /*product_ids*/) {}

  // Device bridge: the app's name, for settings that have none.
  virtual std::string GetAppName();
  // The device's Android id; any thread.
  virtual std::string GetAndroidId();
  // Installs the one network-change listener; it receives a flag it must free.
  virtual void SetNetworkChangeListener(std::function<void(bool*)> listener);
};

}  // namespace buzz

#endif  // SHARED_SESSION_SESSION_SERVICES_H_
