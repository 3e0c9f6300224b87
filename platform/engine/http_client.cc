// The engine's asynchronous HTTP client over libcurl.
#include "platform/engine/http_client.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/engine/director.h"
#include "platform/engine/scheduler.h"
#include "talk/base/timeutils.h"

namespace vistrel {
namespace network {
namespace {

// Runs HTTP transfers one at a time on a background thread and hands each result to the main
// thread. send() and sendImmediate() queue a request, networkThread() takes it, perform() fills
// the response, and deliver() posts the callback to the scheduler. mutex_ covers the queue, the
// stop flag and the CA file, and is not held during a transfer. Shutdown stops the thread and
// turns deliveries still waiting into no-ops.
std::mutex g_instance_mutex;
HttpClient* g_instance = nullptr;  // guarded by g_instance_mutex

struct CurlFree {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

}  // namespace

HttpClient* HttpClient::getInstance() {
  std::lock_guard<std::mutex> lock(g_instance_mutex);
  if (g_instance == nullptr) g_instance = new HttpClient();
  return g_instance;
}

void HttpClient::destroyInstance() {
  // The pointer is detached under the lock but deleted outside it, because the destructor joins
  // the network thread and would otherwise block getInstance() meanwhile.
  HttpClient* client = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_instance_mutex);
    client = g_instance;
    g_instance = nullptr;
  }
  delete client;
}

HttpClient::HttpClient() : alive_(std::make_shared<std::atomic<bool>>(true)) {
  static std::once_flag curl_init;
  // libcurl's global set-up runs once per process, before the first network thread, even if
  // clients are destroyed and created again.
  std::call_once(curl_init, [] { curl_global_init(CURL_GLOBAL_ALL); });
  // Started in the constructor body, when all members already exist for the thread to use.
  thread_ = std::thread([this] { networkThread(); });
}

HttpClient::~HttpClient() {
  {
    // The flag changes under the mutex so the thread cannot miss it between testing its wait
    // condition and going to sleep. Requests still queued are dropped without a callback.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  // Makes progressCallback() end a running transfer, so the join below need not wait for the
  // transfer's own time-out.
  abort_ = true;
  alive_->store(false);
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void HttpClient::send(std::shared_ptr<HttpRequest> request) {
  if (!request) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(request));
  }
  wake_.notify_one();
}

// Goes ahead of everything queued but does not interrupt the running transfer. Of two immediate
// requests waiting together, the later one runs first.
void HttpClient::sendImmediate(std::shared_ptr<HttpRequest> request) {
  if (!request) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_front(std::move(request));
  }
  wake_.notify_one();
}

void HttpClient::setTimeoutForConnect(int seconds) { connect_timeout_ = seconds; }
int HttpClient::getTimeoutForConnect() const { return connect_timeout_; }
void HttpClient::setTimeoutForRead(int seconds) { read_timeout_ = seconds; }
int HttpClient::getTimeoutForRead() const { return read_timeout_; }

void HttpClient::setSSLVerification(const std::string& ca_file) {
  std::lock_guard<std::mutex> lock(mutex_);
  ca_file_ = ca_file;
}

std::string HttpClient::getSSLVerification() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ca_file_;
}

size_t HttpClient::pendingRequestCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

void HttpClient::networkThread() {
  for (;;) {
    std::shared_ptr<HttpRequest> request;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Tested before the queue is touched, since stopping also ends the wait when the queue is
      // empty.
      if (stopping_) return;
      request = std::move(queue_.front());
      queue_.pop_front();
    }
    auto response = std::make_unique<HttpResponse>(request);
    perform(request.get(), response.get());
    deliver(std::move(response));
  }
}

// One running transfer's limits, as its callbacks see them.
struct HttpClient::Transfer {
  HttpClient* client;
  CURL* curl;
  std::vector<char>* body;
  size_t max_body_bytes;
  int64_t deadline_ms;  // on the one clock
  bool too_large = false;
  bool timed_out = false;
};

// A non-zero return makes libcurl abort the transfer; timed_out lets perform() tell a passed
// deadline from other failures.
int HttpClient::progressCallback(void* transfer, long long, long long, long long, long long) {
  auto* t = static_cast<Transfer*>(transfer);
  if (t->client->abort_.load()) return 1;
  // libcurl calls this at least once a second, also while nothing arrives.
  if (talk_base::TimeMillis() >= t->deadline_ms) {
    t->timed_out = true;
    return 1;
  }
  return 0;
}

// Returning fewer bytes than offered makes libcurl fail the transfer. The room left is computed by
// a subtraction that cannot wrap: with a cap of 100 and 90 bytes held, a chunk of 20 exceeds the
// 10 left and is refused.
size_t HttpClient::writeBody(char* bytes, size_t size, size_t count, void* transfer) {
  auto* t = static_cast<Transfer*>(transfer);
  const size_t n = size * count;
  if (t->body->empty()) {
    // A stated length is room made once, so the body is never copied while it grows.
    curl_off_t length = -1;
    curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length > 0 && static_cast<uint64_t>(length) > t->max_body_bytes) {
      t->too_large = true;
      return 0;
    }
    if (length > 0) t->body->reserve(static_cast<size_t>(length));
  }
  // Refused as it arrives: a body over the cap is never held whole.
  if (n > t->max_body_bytes - std::min(t->max_body_bytes, t->body->size())) {
    t->too_large = true;
    return 0;
  }
  t->body->insert(t->body->end(), bytes, bytes + n);
  return n;
}

// Fills the response on the network thread. Each failure leaves a message in the error buffer, and
// only a 2xx status sets success.
void HttpClient::perform(HttpRequest* request, HttpResponse* response) {
  const std::string& url = request->getUrl();
  if (url.empty()) {
    response->setErrorBuffer("empty URL");
    return;
  }
  if (request->getRequestType() == HttpRequest::Type::UNKNOWN) {
    response->setErrorBuffer("no request method");
    return;
  }
  std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
  if (!curl) {
    response->setErrorBuffer("cannot create a transfer");
    return;
  }
  CURL* h = curl.get();
  char error[CURL_ERROR_SIZE] = {0};
  const std::string ca_file = getSSLVerification();
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are not followed, so a 3xx answer ends as a failure with its status code.
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for time-outs, which does not suit a multi-threaded process.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!ca_file.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, ca_file.c_str());
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connect_timeout_.load()));
  // A transfer that receives nothing for the read time-out fails.
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(read_timeout_.load()));
  const int timeout_seconds = request->getTimeoutSeconds() > 0 ? request->getTimeoutSeconds()
                                                                : kDefaultTransferTimeoutSeconds;
  // The deadline counts from here, so connecting uses up part of it. Zero or negative limits
  // select the defaults, and the 64-bit product avoids int overflow.
  Transfer transfer{this, h, response->getResponseData(),
                    request->getMaxBodyBytes() > 0 ? request->getMaxBodyBytes()
                                                   : kDefaultMaxBodyBytes,
                    talk_base::TimeMillis() + int64_t{timeout_seconds} * 1000};
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  // libcurl calls the progress callback only with this switched off; without it neither the
  // deadline nor shutdown could stop a transfer.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progressCallback);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  const std::vector<char>& body = request->getRequestData();
  if (request->getRequestType() == HttpRequest::Type::POST) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // Never null: libcurl would read the body from standard input.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
    // The explicit size lets a body contain zero bytes. libcurl does not copy the data, so the
    // request has to outlive the transfer.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  } else {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }

  CURLcode rc = curl_easy_perform(h);
  long code = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code);
  response->setResponseCode(code);
  // The client's own flags come before rc, because those aborts also surface as libcurl errors
  // with less telling messages.
  if (transfer.too_large) {
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<char>().swap(*transfer.body);
    response->setErrorBuffer("body larger than " + std::to_string(transfer.max_body_bytes) +
                             " bytes, transfer aborted");
  } else if (transfer.timed_out) {
    response->setErrorBuffer("transfer took longer than " + std::to_string(timeout_seconds) +
                             " s, aborted");
  } else if (rc != CURLE_OK) {
    response->setErrorBuffer(error[0] != '\0' ? error : curl_easy_strerror(rc));
  } else if (code < 200 || code > 299) {
    // The body already received stays in the response, so a callback can still read an error page.
    response->setErrorBuffer("HTTP status " + std::to_string(code));
  } else {
    response->setSucceed(true);
  }
}

void HttpClient::deliver(std::unique_ptr<HttpResponse> response) {
  // The task holds its own share of the flag, so it can test it after the client is gone and
  // return before using this.
  std::shared_ptr<std::atomic<bool>> alive = alive_;
  // Shared, so a queue dropped unrun still frees the response.
  std::shared_ptr<HttpResponse> shared(std::move(response));
  Director::getInstance()->getScheduler()->performFunctionInMainThread([this, alive, shared] {
    if (!alive->load()) return;
    HttpRequest::Callback callback = shared->getHttpRequest()->getCallback();
    if (callback) callback(this, shared.get());
  });
}

}  // namespace network
}  // namespace vistrel
