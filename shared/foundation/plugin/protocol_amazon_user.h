// The Amazon login plugin protocol (plugin type 10) and its result callbacks.
#ifndef SHARED_FOUNDATION_PLUGIN_PROTOCOL_AMAZON_USER_H_
#define SHARED_FOUNDATION_PLUGIN_PROTOCOL_AMAZON_USER_H_

#include <functional>
#include <mutex>
#include <string>

#include "platform/android/plugin/PluginProtocol.h"
#include "talk/base/thread_annotations.h"

namespace vistrel::plugin {

// The callbacks are replaced before each request on the caller's thread while results arrive
// on Java threads: a result calls its own copy, taken under the lock, so a replacement (also
// one made by the callback itself) never overlaps the delivery.
class ProtocolAmazonUser : public PluginProtocol {
 public:
  using Callback = std::function<void(bool, std::string)>;

  ~ProtocolAmazonUser() override;

  void setLoginListener(Callback callback);
  void setFetchDetailsListener(Callback callback);
  void setAccessTokenListener(Callback callback);

  // Each calls the callback of its kind when one is set; otherwise nothing.
  void onAmazonLoginSuccess(bool success, std::string data);
  void onAmazonFetchDetailsSuccess(bool success, std::string data);
  void onAmazonAccessTokenSuccess(bool success, std::string data);

 private:
  void deliver(Callback ProtocolAmazonUser::*kind, bool success, std::string data);

  std::mutex mutex_;
  Callback login_ GUARDED_BY(mutex_);
  Callback fetchDetails_ GUARDED_BY(mutex_);
  Callback accessToken_ GUARDED_BY(mutex_);
};

}  // namespace vistrel::plugin

#endif  // SHARED_FOUNDATION_PLUGIN_PROTOCOL_AMAZON_USER_H_
