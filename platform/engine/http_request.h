// One request for the engine's HTTP client: method, URL, body, tag and the
// function that receives the response.
#ifndef PLATFORM_ENGINE_HTTP_REQUEST_H_
#define PLATFORM_ENGINE_HTTP_REQUEST_H_

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "talk/base/thread_annotations.h"

namespace vistrel {
namespace network {

class HttpClient;
class HttpResponse;

// Shared between its maker and the client (std::shared_ptr), so that any
// thread may build and send one. The callback may be replaced or cleared at
// any time, also while the transfer runs: the client reads it only on the
// main thread, at delivery.
class HttpRequest {
 public:
  enum class Type { GET, POST, UNKNOWN };
  using Callback = std::function<void(HttpClient*, HttpResponse*)>;

  HttpRequest() = default;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  void setRequestType(Type type) { type_ = type; }
  Type getRequestType() const { return type_; }
  void setUrl(const std::string& url) { url_ = url; }
  const std::string& getUrl() const { return url_; }
  // The body of a POST, taken as bytes.
  void setRequestData(const char* data, size_t length);
  const std::vector<char>& getRequestData() const { return data_; }
  void setTag(const std::string& tag) { tag_ = tag; }
  const std::string& getTag() const { return tag_; }

  // The longest a whole transfer may take, in seconds; 0: the client's default.
  void setTimeoutSeconds(int seconds) { timeout_seconds_ = seconds; }
  int getTimeoutSeconds() const { return timeout_seconds_; }
  // The largest body accepted, in bytes; 0: the client's default.
  void setMaxBodyBytes(size_t bytes) { max_body_bytes_ = bytes; }
  size_t getMaxBodyBytes() const { return max_body_bytes_; }

  // Sets (or, with an empty function, clears) the response callback.
  void setResponseCallback(Callback callback);
  // A copy of the current callback; empty when cleared.
  Callback getCallback() const;

 private:
  Type type_ = Type::UNKNOWN;
  std::string url_;
  std::vector<char> data_;
  std::string tag_;
  int timeout_seconds_ = 0;
  size_t max_body_bytes_ = 0;
  mutable std::mutex callback_mutex_;
  Callback callback_ GUARDED_BY(callback_mutex_);
};

}  // namespace network
}  // namespace vistrel

#endif  // PLATFORM_ENGINE_HTTP_REQUEST_H_
