// One request for the engine's HTTP client.
#include "platform/engine/http_request.h"

namespace vistrel {
namespace network {

void HttpRequest::setRequestData(const char* data, size_t length) {
  if (data == nullptr) length = 0;
  data_.assign(data, data + length);
}

void HttpRequest::setResponseCallback(Callback callback) {
  std::lock_guard<std::mutex> lock(callback_mutex_);
  callback_ = std::move(callback);
}

HttpRequest::Callback HttpRequest::getCallback() const {
  std::lock_guard<std::mutex> lock(callback_mutex_);
  return callback_;
}

}  // namespace network
}  // namespace vistrel
