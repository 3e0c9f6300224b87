// One transfer of the web layer's queue: hands its request to the engine's
// HTTP client and posts the answer to the main thread.
#ifndef SHARED_SERVICES_O_CURL_DOWNLOADER_H_
#define SHARED_SERVICES_O_CURL_DOWNLOADER_H_

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "shared/services/o_request.h"
#include "shared/services/o_response.h"

namespace vistrel::network {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace vistrel::network

namespace ravlen {

// Made by the queue's thread, which starts the transfer; everything after
// (the engine's callback, the posted answer, progress, cancel, deletion)
// happens on the main thread. Owns its transfer copy.
class OCurlDownloader {
 public:
  // Constructions so far; each takes the next value as its classId.
  static std::atomic<int> idx;

  explicit OCurlDownloader(std::unique_ptr<ORequest> request);
  // Detaches from the engine's request, so its answer no longer comes here.
  ~OCurlDownloader();
  OCurlDownloader(const OCurlDownloader&) = delete;
  OCurlDownloader& operator=(const OCurlDownloader&) = delete;

  // A GET of the request's URL through the engine's HTTP client.
  void downloadRequest();
  // A POST of the request's form fields to its URL.
  void uploadData();
  // The form body: each field in key order as key=value&, both encoded.
  static std::string getPostData(std::map<std::string, std::string> fields);

  // The engine's callbacks (main thread): build the response and post it.
  void dispatchDownloadCallbackIOS(vistrel::network::HttpClient* client,
                                   vistrel::network::HttpResponse* response);
  void dispatchUploadCallbackIOS(vistrel::network::HttpClient* client,
                                 vistrel::network::HttpResponse* response);
  // Posts the request's callback (upload callback) with |response|, which
  // the posted function frees.
  void dispatchDownloadCallback(OResponse* response);
  void dispatchUploadCallback(OResponse* response);

  // Marks the transfer cancelled and drops its progress callback; the
  // engine's transfer goes on.
  void cancelDownload();
  // Posts a progress report to the main thread.
  void onProgressUpdate(int64_t downloaded, int64_t total, int64_t uploaded, int64_t uploadTotal);
  float progress() const;
  int64_t totalDownloadSize() const { return totalBytes; }
  bool shouldCancelDownload() const { return cancelled.load(); }

  // A direct form POST through libcurl; the outcome goes to nobody.
  static void uploadData(std::string url, std::map<std::string, std::string> fields);
  // libcurl's write callback form: writes to |stream| (a FILE*).
  static size_t write_data(void* bytes, size_t size, size_t count, void* stream);

  ORequest* getCurrentRequest() const { return request.get(); }
  const std::string& getClassId() const { return classId; }

 private:
  std::shared_ptr<vistrel::network::HttpRequest> makeEngineRequest(bool post);
  // Builds the response of a finished transfer.
  static OResponse* buildResponse(vistrel::network::HttpResponse* response);

  const char* const logTag = "OCurlDownloader";
  std::atomic<bool> cancelled{false};
  int64_t downloadedBytes = 0;
  int64_t totalBytes = 0;
  std::unique_ptr<ORequest> request;
  const std::string classId;
  double byteCount = 0;
  // Posted functions hold a weak reference: they do nothing once the
  // downloader is gone.
  std::shared_ptr<int> life = std::make_shared<int>(0);
  std::weak_ptr<vistrel::network::HttpRequest> engineRequest;
};

// libcurl's progress callback form: 1 (abort) once |downloader| is
// cancelled, else reports the progress and returns 0.
int downloadProgressFunc(void* downloader, double downloadTotal, double downloaded,
                         double uploadTotal, double uploaded);

}  // namespace ravlen

#endif  // SHARED_SERVICES_O_CURL_DOWNLOADER_H_
