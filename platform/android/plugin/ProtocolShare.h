// The share protocol (plugin type 4) and its result listener.
#pragma once

#include <atomic>
#include <map>
#include <string>

#include "platform/android/plugin/PluginProtocol.h"

namespace vistrel::plugin {

using TShareInfo = std::map<std::string, std::string>;

enum ShareResultCode : int { kShareSuccess = 0, kShareFail, kShareCancel, kShareTimeOut };

// Receives a share plugin's results on the Java thread that reports them.
class ShareResultListener {
 public:
  virtual void onShareResult(ShareResultCode ret, const char* msg) = 0;

 protected:
  ~ShareResultListener() = default;
};

class ProtocolShare : public PluginProtocol {
 public:
  void configDeveloperInfo(const std::map<std::string, std::string>& devInfo);
  void share(const TShareInfo& info);

  void setResultListener(ShareResultListener* listener) { listener_ = listener; }
  ShareResultListener* getResultListener() const { return listener_; }

 private:
  std::atomic<ShareResultListener*> listener_{nullptr};
};

}  // namespace vistrel::plugin
