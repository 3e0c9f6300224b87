// The nearby messaging plugin protocol (plugin type 7) and its listener.
#ifndef SHARED_FOUNDATION_PLUGIN_PROTOCOL_NEARBY_H_
#define SHARED_FOUNDATION_PLUGIN_PROTOCOL_NEARBY_H_

#include <atomic>

#include "platform/android/plugin/PluginProtocol.h"

namespace vistrel::plugin {

// Receives nearby results on the Java thread that reports them; the texts live only during
// the call.
class NearbyListener {
 public:
  virtual void onSubscribeResult(const char* first, const char* second, const char* third) = 0;
  virtual void onNearbyConnectSuccess() = 0;
  virtual void onNearbyConnectDenied() = 0;
  virtual void onPublishSuccess() = 0;
  virtual void onSubcribeSuccess() = 0;
  virtual void onStopPublishSuccess() = 0;
  virtual void onStopSubscribeSuccess() = 0;
  virtual void onStopConnectionSuccess() = 0;
  virtual void onPublisherLost(const char* first, const char* second, const char* third) = 0;

 protected:
  ~NearbyListener() = default;
};

class ProtocolNearby : public PluginProtocol {
 public:
  ~ProtocolNearby() override;

  void setListener(NearbyListener* listener) { listener_ = listener; }
  NearbyListener* getListener() const { return listener_; }

 private:
  std::atomic<NearbyListener*> listener_{nullptr};
};

}  // namespace vistrel::plugin

#endif  // SHARED_FOUNDATION_PLUGIN_PROTOCOL_NEARBY_H_
