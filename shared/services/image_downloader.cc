// One picture download of the image manager.
#include "shared/services/image_downloader.h"

#include "platform/engine/http_client.h"

namespace ravlen {

// Fetches one URL with a GET and hands the body, or null, to a callback. begin builds the request
// and gives it to the engine's client, which answers through onRequestComplete. The request's
// callback holds a bare pointer to this object, so cancel, which the destructor also runs, must
// cut that link first.
ImageDownloader::ImageDownloader(std::string url) : url(std::move(url)) {}

ImageDownloader::~ImageDownloader() { cancel(); }

void ImageDownloader::start() { begin(false); }

void ImageDownloader::startPriority() { begin(true); }

void ImageDownloader::begin(bool priority) {
  // With an empty URL nothing is sent and the callback is never called.
  if (url.empty()) return;
  request = std::make_shared<vistrel::network::HttpRequest>();
  request->setRequestType(vistrel::network::HttpRequest::Type::GET);
  request->setUrl(url);
  request->setResponseCallback(
      [this](vistrel::network::HttpClient* client, vistrel::network::HttpResponse* response) {
        onRequestComplete(client, response);
      });
  if (priority) {
    vistrel::network::HttpClient::getInstance()->sendImmediate(request);
  } else {
    vistrel::network::HttpClient::getInstance()->send(request);
  }
}

void ImageDownloader::onRequestComplete(vistrel::network::HttpClient*,
                                        vistrel::network::HttpResponse* response) {
  // Released before the callback runs, so a cancel() or deletion from inside it finds no request
  // to detach.
  request.reset();
  if (response == nullptr || !callback) return;
  // A copy: the callback may delete this downloader.
  Callback done = callback;
  if (response->isSucceed() && response->getResponseCode() == 200) {
    // A copy that lives until the callback returns, so the callback may change the bytes but must
    // not keep the pointer.
    std::vector<char> bytes = *response->getResponseData();
    done(&bytes);
  } else {
    done(nullptr);
  }
}

void ImageDownloader::cancel() {
  if (request) request->setResponseCallback(nullptr);
  request.reset();
  callback = nullptr;
}

}  // namespace ravlen
