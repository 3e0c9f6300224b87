// One picture download of the image manager, straight through the engine's
// HTTP client.
#ifndef SHARED_SERVICES_IMAGE_DOWNLOADER_H_
#define SHARED_SERVICES_IMAGE_DOWNLOADER_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vistrel::network {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace vistrel::network

namespace ravlen {

// Main thread. The callback gets the body (status 200, whole transfer) or
// null; the bytes stay the downloader's.
class ImageDownloader {
 public:
  using Callback = std::function<void(std::vector<char>*)>;

  ImageDownloader() : ImageDownloader("") {}
  explicit ImageDownloader(std::string url);
  // Detaches from the engine's request like cancel().
  ~ImageDownloader();
  ImageDownloader(const ImageDownloader&) = delete;
  ImageDownloader& operator=(const ImageDownloader&) = delete;

  void setCallback(Callback fn) { callback = std::move(fn); }
  // A GET of the URL, behind the engine's waiting requests or ahead of them.
  void start();
  void startPriority();
  // The engine's response callback.
  void onRequestComplete(vistrel::network::HttpClient* client,
                         vistrel::network::HttpResponse* response);
  // Detaches from the engine's request and drops the callback.
  void cancel();

  std::string url;
  Callback callback;
  std::shared_ptr<vistrel::network::HttpRequest> request;

 private:
  void begin(bool priority);
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_IMAGE_DOWNLOADER_H_
