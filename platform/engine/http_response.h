// What the engine's HTTP client reports for one request.
#ifndef PLATFORM_ENGINE_HTTP_RESPONSE_H_
#define PLATFORM_ENGINE_HTTP_RESPONSE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/http_request.h"

namespace vistrel {
namespace network {

// Filled on the network thread, read on the main thread during the
// callback; the client frees it after the callback returns.
class HttpResponse {
 public:
  explicit HttpResponse(std::shared_ptr<HttpRequest> request) : request_(std::move(request)) {}
  HttpResponse(const HttpResponse&) = delete;
  HttpResponse& operator=(const HttpResponse&) = delete;

  // The request answered.
  HttpRequest* getHttpRequest() const { return request_.get(); }
  // True for a completed transfer whose status is from 200 to 299.
  bool isSucceed() const { return succeed_; }
  // The HTTP status; 0 when no answer came.
  int64_t getResponseCode() const { return code_; }
  // The body as received (empty on failure before any byte).
  std::vector<char>* getResponseData() { return &data_; }
  // Why the transfer failed; empty on success.
  const std::string& getErrorBuffer() const { return error_; }

  void setSucceed(bool succeed) { succeed_ = succeed; }
  void setResponseCode(int64_t code) { code_ = code; }
  void setErrorBuffer(const std::string& error) { error_ = error; }

 private:
  std::shared_ptr<HttpRequest> request_;
  bool succeed_ = false;
  int64_t code_ = 0;
  std::vector<char> data_;
  std::string error_;
};

}  // namespace network
}  // namespace vistrel

#endif  // PLATFORM_ENGINE_HTTP_RESPONSE_H_
