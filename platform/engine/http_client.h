// The engine's asynchronous HTTP client: one network thread running libcurl,
// one transfer at a time in queue order, every response delivered on the
// main thread.
#ifndef PLATFORM_ENGINE_HTTP_CLIENT_H_
#define PLATFORM_ENGINE_HTTP_CLIENT_H_

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/engine/http_request.h"
#include "platform/engine/http_response.h"
#include "talk/base/thread_annotations.h"

namespace vistrel {
namespace network {

// Only http and https; redirects are not followed; https verifies the
// certificate chain and the host name, always. Success is a completed
// transfer with a status from 200 to 299; the status (0 without an answer)
// is reported either way. Every response, failures included, reaches the
// request's callback once, on the main thread through the run-on-main-thread
// queue; a callback cleared before then is not called.
class HttpClient {
 public:
  static constexpr int kDefaultConnectTimeoutSeconds = 30;
  static constexpr int kDefaultReadTimeoutSeconds = 60;
  // A transfer ends after this long, however steadily its body trickles in.
  static constexpr int kDefaultTransferTimeoutSeconds = 60;
  // A body larger than this is refused.
  static constexpr size_t kDefaultMaxBodyBytes = 32u * 1024 * 1024;

  // The client, created (with its thread) on first use. Any thread.
  static HttpClient* getInstance();
  // Stops the thread (a running transfer is aborted), drops the queued
  // requests and delivers nothing afterwards, not even responses already
  // posted to the main thread. The next getInstance() makes a new client.
  static void destroyInstance();

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Queues |request| behind the waiting ones. Any thread; null is ignored.
  void send(std::shared_ptr<HttpRequest> request);
  // Queues |request| ahead of every waiting one.
  void sendImmediate(std::shared_ptr<HttpRequest> request);

  // Seconds allowed for the connection (and TLS handshake).
  void setTimeoutForConnect(int seconds);
  int getTimeoutForConnect() const;
  // Seconds a transfer may go without receiving a byte before it fails.
  void setTimeoutForRead(int seconds);
  int getTimeoutForRead() const;
  // The PEM file of the certificate authorities https trusts; empty (the
  // default) trusts the system's store.
  void setSSLVerification(const std::string& ca_file);
  std::string getSSLVerification() const;

  // Requests waiting for the network thread (not counting the running one).
  size_t pendingRequestCount() const;

 private:
  HttpClient();
  ~HttpClient();

  void networkThread();
  // Runs one transfer on the network thread and fills |response|.
  void perform(HttpRequest* request, HttpResponse* response);
  // Hands |response| to the main thread for its request's callback.
  void deliver(std::unique_ptr<HttpResponse> response);
  struct Transfer;
  static int progressCallback(void* transfer, long long, long long, long long, long long);
  static size_t writeBody(char* bytes, size_t size, size_t count, void* transfer);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<HttpRequest>> queue_ GUARDED_BY(mutex_);
  bool stopping_ GUARDED_BY(mutex_) = false;
  std::string ca_file_ GUARDED_BY(mutex_);
  std::atomic<int> connect_timeout_{kDefaultConnectTimeoutSeconds};
  std::atomic<int> read_timeout_{kDefaultReadTimeoutSeconds};
  // Set at teardown; the running transfer's progress callback aborts on it.
  std::atomic<bool> abort_{false};
  // Cleared at teardown; deliveries already posted to the main thread check
  // it and drop their response.
  std::shared_ptr<std::atomic<bool>> alive_;
  std::thread thread_;
};

}  // namespace network
}  // namespace vistrel

#endif  // PLATFORM_ENGINE_HTTP_CLIENT_H_
