// One transfer of the web layer's queue.
#include "shared/services/o_curl_downloader.h"

#include <curl/curl.h>

#include "platform/engine/director.h"
#include "platform/engine/http_client.h"
#include "platform/engine/scheduler.h"
#include "shared/foundation/log.h"
#include "shared/services/o_http_client.h"
#include "talk/base/urlencode.h"

namespace ravlen {
namespace {

constexpr const char* kQueueTag = "Borvent";

void postToMain(std::function<void()> fn) {
  vistrel::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(fn));
}

}  // namespace

std::atomic<int> OCurlDownloader::idx{0};

OCurlDownloader::OCurlDownloader(std::unique_ptr<ORequest> request)
    : request(std::move(request)), classId(std::to_string(++idx)) {}

OCurlDownloader::~OCurlDownloader() {
  if (auto engine = engineRequest.lock()) engine->setResponseCallback(nullptr);
}

std::shared_ptr<vistrel::network::HttpRequest> OCurlDownloader::makeEngineRequest(bool post) {
  auto engine = std::make_shared<vistrel::network::HttpRequest>();
  engine->setRequestType(post ? vistrel::network::HttpRequest::Type::POST
                              : vistrel::network::HttpRequest::Type::GET);
  engine->setUrl(request->fetchUrl.empty() ? request->url : request->fetchUrl);
  engine->setTimeoutSeconds(request->timeoutSeconds);
  engine->setMaxBodyBytes(request->maxBodyBytes);
  std::weak_ptr<int> alive = life;
  engine->setResponseCallback([this, alive, post](vistrel::network::HttpClient* client,
                                                  vistrel::network::HttpResponse* response) {
    if (alive.expired()) return;
    if (post) {
      dispatchUploadCallbackIOS(client, response);
    } else {
      dispatchDownloadCallbackIOS(client, response);
    }
  });
  // Kept only weakly: the engine's client holds the request while it runs.
  engineRequest = engine;
  return engine;
}

void OCurlDownloader::downloadRequest() {
  if (!request) return;
  // Nothing of this downloader is touched after the send: its answer may
  // arrive, and the downloader go, on the main thread at once.
  vistrel::network::HttpClient::getInstance()->send(makeEngineRequest(false));
}

void OCurlDownloader::uploadData() {
  if (!request) return;
  std::string body = getPostData(request->postParams);
  auto engine = makeEngineRequest(true);
  engine->setRequestData(body.data(), body.size());
  vistrel::network::HttpClient::getInstance()->send(engine);
}

std::string OCurlDownloader::getPostData(std::map<std::string, std::string> fields) {
  std::string body;
  for (const auto& [key, value] : fields) {
    body += talk_base::UrlEncodeString(key) + "=" + talk_base::UrlEncodeString(value) + "&";
  }
  return body;
}

OResponse* OCurlDownloader::buildResponse(vistrel::network::HttpResponse* response) {
  auto* answer = new OResponse();
  answer->error = !response->isSucceed();
  answer->code = response->getResponseCode();
  if (response->isSucceed()) {
    // The engine's buffer is taken over, not copied; the engine response is done with it.
    answer->data = std::make_shared<std::vector<char>>(std::move(*response->getResponseData()));
  }
  return answer;
}

void OCurlDownloader::dispatchDownloadCallbackIOS(vistrel::network::HttpClient*,
                                                  vistrel::network::HttpResponse* response) {
  if (response == nullptr) return;
  dispatchDownloadCallback(buildResponse(response));
}

void OCurlDownloader::dispatchUploadCallbackIOS(vistrel::network::HttpClient*,
                                                vistrel::network::HttpResponse* response) {
  if (response == nullptr) return;
  dispatchUploadCallback(buildResponse(response));
}

void OCurlDownloader::dispatchDownloadCallback(OResponse* response) {
  std::shared_ptr<OResponse> owned(response);
  Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, kQueueTag,
                               "dispatchDownloadCallback url is %s for classId %s",
                               request ? request->getLogUrl().c_str() : "", classId.c_str());
  owned->byteCount = byteCount;
  std::weak_ptr<int> alive = life;
  postToMain([this, alive, owned] {
    if (alive.expired() || !request) return;
    request->progressCallback = nullptr;
    // A copy: the callback may delete this downloader and its request.
    std::function<void(OResponse*)> callback = request->callback;
    if (callback) callback(owned.get());
  });
}

void OCurlDownloader::dispatchUploadCallback(OResponse* response) {
  std::shared_ptr<OResponse> owned(response);
  owned->byteCount = byteCount;
  std::weak_ptr<int> alive = life;
  postToMain([this, alive, owned] {
    if (alive.expired() || !request) return;
    std::function<void(OResponse*)> callback = request->uploadCallback;
    std::string id = classId;
    if (callback) callback(owned.get());
    OHttpClient::getInstance()->uploadCallbackCleanUp(id);
  });
}

void OCurlDownloader::cancelDownload() {
  cancelled = true;
  if (!request) {
    Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, logTag, "getCurrentRequest is NULL");
    return;
  }
  request->progressCallback = nullptr;
}

void OCurlDownloader::onProgressUpdate(int64_t downloaded, int64_t total, int64_t, int64_t) {
  std::weak_ptr<int> alive = life;
  postToMain([this, alive, downloaded, total] {
    if (alive.expired()) return;
    totalBytes = total;
    int64_t previous = downloadedBytes;
    downloadedBytes = downloaded;
    if (request && downloaded != previous && request->progressCallback) {
      ProgressUpdate update;
      update.totalBytes = static_cast<double>(totalBytes);
      update.percent = progress();
      std::function<void(ProgressUpdate*)> callback = request->progressCallback;
      callback(&update);
    }
  });
}

float OCurlDownloader::progress() const {
  if (totalBytes < 1) return 0;
  return static_cast<float>(downloadedBytes * 100.0 / totalBytes);
}

void OCurlDownloader::uploadData(std::string url, std::map<std::string, std::string> fields) {
  std::string body = getPostData(std::move(fields));
  // libcurl's global state is set up once for the process by the engine's
  // client; it is not torn down here while other transfers may run.
  CURL* curl = curl_easy_init();
  if (curl == nullptr) return;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write_data);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
  CURLcode rc = curl_easy_perform(curl);
  if (rc != CURLE_OK) {
    std::fprintf(stderr, "curl_easy_perform() failed: %s\n", curl_easy_strerror(rc));
  }
  curl_easy_cleanup(curl);
}

size_t OCurlDownloader::write_data(void* bytes, size_t size, size_t count, void* stream) {
  if (stream == nullptr) return size * count;
  return std::fwrite(bytes, size, count, static_cast<FILE*>(stream)) * size;
}

int downloadProgressFunc(void* downloader, double downloadTotal, double downloaded,
                         double uploadTotal, double uploaded) {
  auto* d = static_cast<OCurlDownloader*>(downloader);
  if (d == nullptr) return 0;
  if (d->shouldCancelDownload()) return 1;
  d->onProgressUpdate(static_cast<int64_t>(downloaded), static_cast<int64_t>(downloadTotal),
                      static_cast<int64_t>(uploaded), static_cast<int64_t>(uploadTotal));
  return 0;
}

}  // namespace ravlen
