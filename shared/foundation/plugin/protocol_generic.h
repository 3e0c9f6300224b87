// The generic request-and-result plugin protocol (plugin type 8) and its listener.
#ifndef SHARED_FOUNDATION_PLUGIN_PROTOCOL_GENERIC_H_
#define SHARED_FOUNDATION_PLUGIN_PROTOCOL_GENERIC_H_

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "platform/android/plugin/PluginProtocol.h"
#include "talk/base/thread_annotations.h"

namespace vistrel::plugin {

// Receives a generic plugin's results on the Java thread that reports them.
class ProtocolGenericListener {
 public:
  virtual void onActionResult(bool success, std::string first, std::string second) = 0;

 protected:
  ~ProtocolGenericListener() = default;
};

// A result goes to the listener, or without one to the fallback callback. Both may be set
// from any thread while results arrive.
class ProtocolGeneric : public PluginProtocol {
 public:
  using Callback = std::function<void(bool, std::string, std::string)>;

  ~ProtocolGeneric() override;

  void setListener(ProtocolGenericListener* listener) { listener_ = listener; }
  ProtocolGenericListener* getListener() const { return listener_; }
  void setCallback(Callback callback);

  // Delivers one result; false when neither a listener nor a callback is set.
  bool onActionResult(bool success, std::string first, std::string second);

 private:
  std::atomic<ProtocolGenericListener*> listener_{nullptr};
  std::mutex mutex_;
  Callback callback_ GUARDED_BY(mutex_);
};

}  // namespace vistrel::plugin

#endif  // SHARED_FOUNDATION_PLUGIN_PROTOCOL_GENERIC_H_
