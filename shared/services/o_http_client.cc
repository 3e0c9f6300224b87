// The web layer's transfer queue.
#include "shared/services/o_http_client.h"

#include "shared/foundation/log.h"

namespace ravlen {
namespace {

// Takes web requests from the main thread, holds them in one queue and starts each transfer on a
// separate thread. Adding a request posts one message, and the handler starts whichever entry is
// then at the front, moving its request into a downloader. Downloads are tabled by hashed URL and
// uploads by the downloader's class id. A cancelled download moves to a second table, and the
// clean-up calls delete downloaders once they have answered. One mutex covers the queue and all
// three tables, so code that waits for the queue's thread must not hold it.
constexpr const char* kTag = "Borvent";
OHttpClient* g_client = nullptr;  // main thread

void trace(const char* format, const std::string& text = "", const std::string& more = "") {
  Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, kTag, format, text.c_str(), more.c_str());
}

}  // namespace

OHttpClient* OHttpClient::getInstance() {
  // No lock guards this creation, so it relies on all callers sharing one thread. The new client
  // has no queue and no thread until its first request.
  if (g_client == nullptr) g_client = new OHttpClient();
  return g_client;
}

void OHttpClient::destroyInstance() {
  delete g_client;
  g_client = nullptr;
}

OHttpClient::~OHttpClient() {
  if (thread_) {
    // Send waits until the handler has run, and the handler locks mutex_, so taking the lock
    // before this line would deadlock.
    thread_->Send(this, MSG_CLEAR);
    thread_->Stop();
    thread_.reset();
  }
  // The tables are emptied only after the thread has stopped, because startFront uses a downloader
  // through a raw pointer outside the lock.
  std::lock_guard<std::mutex> lock(mutex_);
  urlCurlMap_.clear();
  urlCurlToBeRemovedMap_.clear();
  uploads_.clear();
}

bool OHttpClient::initNetworkThread() {
  std::lock_guard<std::mutex> lock(mutex_);
  // The queue's existence marks the first use: queue and thread are made together, and later calls
  // change nothing.
  if (!queue_) {
    queue_ = std::make_unique<std::deque<Entry>>();
    thread_ = std::make_unique<talk_base::Thread>();
    thread_->Start();
  }
  return true;
}

void OHttpClient::enqueue(ORequest* request, bool front, bool upload) {
  initNetworkThread();
  if (request == nullptr) return;
  std::unique_ptr<ORequest> owned(request);
  // Both texts are read before the request moves into the entry, which leaves owned null.
  const std::string url = owned->getHashedUrl();
  const std::string shown = owned->getLogUrl();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!upload) {
      trace(front ? "sendImmediate Request Adding to queue for downloading url %s"
                  : "send Request Adding to queue for downloading url %s",
            shown);
      // A running download of the same URL is only logged. The entry is queued all the same, and
      // startFront checks again when its turn comes.
      if (urlCurlMap_.count(url) > 0) {
        trace(front ? "sendImmediate Request Alredy in queue" : "send Request Alredy in queue");
      }
    }
    Entry entry{std::move(owned), upload};
    if (front) {
      queue_->push_front(std::move(entry));
    } else {
      queue_->push_back(std::move(entry));
    }
  }
  // Posted after the push, since a message handled first could find the queue empty and leave the
  // entry without one.
  thread_->Post(this, upload ? MSG_UPLOAD : MSG_DOWNLOAD);
}

void OHttpClient::send(ORequest* request) { enqueue(request, false, false); }
void OHttpClient::sendImmediate(ORequest* request) { enqueue(request, true, false); }
void OHttpClient::upload(ORequest* request) { enqueue(request, false, true); }

void OHttpClient::OnMessage(talk_base::Message* msg) {
  switch (msg->message_id) {
    case MSG_DOWNLOAD:
    case MSG_UPLOAD:
      // Each message starts the front entry by its own kind, so a download
      // put in front of a waiting upload is still downloaded.
      startFront();
      break;
    case MSG_CLEAR: {
      trace(" clearing queue");
      std::lock_guard<std::mutex> lock(mutex_);
      if (queue_) queue_->clear();
      queue_.reset();
      break;
    }
    default:
      break;
  }
}

void OHttpClient::startFront() {
  // A raw pointer outlives the lock below. A cancelRequest in that gap moves the owning pointer to
  // another table, but the downloader stays at the same address.
  OCurlDownloader* downloader = nullptr;
  bool upload = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Cancelling a queued entry leaves its message behind. With two entries queued and one
    // cancelled, the second message ends here.
    if (!queue_ || queue_->empty()) return;
    Entry entry = std::move(queue_->front());
    queue_->pop_front();
    if (!entry.request) return;
    upload = entry.upload;
    const std::string url = entry.request->getHashedUrl();
    if (upload) {
      trace("Upload request recived is it ok");
      auto owned = std::make_unique<OCurlDownloader>(std::move(entry.request));
      downloader = owned.get();
      uploads_[downloader->getClassId()] = std::move(owned);
    } else if (urlCurlMap_.count(url) > 0) {
      trace("Request Alredy in queue for url %s Ideally should not happen",
            entry.request->getLogUrl());
      return;
    } else {
      auto owned = std::make_unique<OCurlDownloader>(std::move(entry.request));
      downloader = owned.get();
      urlCurlMap_[url] = std::move(owned);
    }
  }
  // The downloader is deleted only on the main thread after its answer,
  // which cannot come before it has been started here.
  if (upload) {
    downloader->uploadData();
  } else {
    downloader->downloadRequest();
  }
}

void OHttpClient::cancelQueued(const std::string& url, bool upload) {
  trace("not found in urlCurlMap checking in request queue for url %s", url);
  if (!queue_) return;
  for (auto it = queue_->rbegin(); it != queue_->rend(); ++it) {
    if (it->request && it->upload == upload && it->request->getHashedUrl() == url) {
      trace("found in request queue for url %s removing", it->request->getLogUrl());
      // A reverse iterator's base is one past its element. For A, B, A and a cancel of A, it
      // stands at index 2 with base 3, so next(it).base() is index 2 and A, B remain.
      queue_->erase(std::next(it).base());
      return;
    }
  }
}

void OHttpClient::cancelRequest(std::string url) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto running = urlCurlMap_.find(url);
  if (running == urlCurlMap_.end()) {
    cancelQueued(url, false);
    return;
  }
  running->second->cancelDownload();
  // There is one slot per URL, and overwriting it would delete a cancelled downloader that still
  // awaits its clean-up.
  if (urlCurlToBeRemovedMap_.count(url) == 0) {
    trace("removed from urlCurlMap and added to urlCurlToBeRemovedMap for deleting url %s class "
          "Id for curl downloader is %s",
          running->second->getCurrentRequest()->getLogUrl(), running->second->getClassId());
    urlCurlToBeRemovedMap_[url] = std::move(running->second);
    urlCurlMap_.erase(running);
  } else {
    trace("Url already in urlCurlToBeRemovedMap to be removed bug repro");
  }
}

void OHttpClient::cancelUpload(std::string url) {
  std::lock_guard<std::mutex> lock(mutex_);
  cancelQueued(url, true);
  // Uploads are not keyed by URL, so each one running to this URL is cancelled. They stay in the
  // table until uploadCallbackCleanUp.
  for (auto& [id, downloader] : uploads_) {
    if (downloader->getCurrentRequest()->getHashedUrl() == url) downloader->cancelDownload();
  }
}

void OHttpClient::downloadCallbackCleanUp(std::string url) {
  std::unique_ptr<OCurlDownloader> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto cancelled = urlCurlToBeRemovedMap_.find(url);
    auto running = urlCurlMap_.find(url);
    // The cancelled downloader goes first. If A is cancelled and then started again, the first
    // clean-up deletes the cancelled one and the second the new one.
    if (cancelled != urlCurlToBeRemovedMap_.end()) {
      done = std::move(cancelled->second);
      urlCurlToBeRemovedMap_.erase(cancelled);
      trace("removed from urlCurlToBeRemovedMap for url %s deleting curlDownloader with id = %s",
            done->getCurrentRequest()->getLogUrl(), done->getClassId());
    } else if (running != urlCurlMap_.end()) {
      done = std::move(running->second);
      urlCurlMap_.erase(running);
      trace("removed from urlCurlMap for url %s deleting curlDownloader with id = %s",
            done->getCurrentRequest()->getLogUrl(), done->getClassId());
    }
  }
  if (!done) trace("Nothing Remopved from cleanup");
}

void OHttpClient::uploadCallbackCleanUp(const std::string& classId) {
  // Declared before the lock, so it is destroyed after the unlock and the downloader's destructor
  // runs without the mutex.
  std::unique_ptr<OCurlDownloader> done;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = uploads_.find(classId);
  if (it == uploads_.end()) return;
  done = std::move(it->second);
  uploads_.erase(it);
}

size_t OHttpClient::queuedCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_ ? queue_->size() : 0;
}

bool OHttpClient::hasDownloader(const std::string& url) {
  std::lock_guard<std::mutex> lock(mutex_);
  return urlCurlMap_.count(url) > 0;
}

bool OHttpClient::hasCancelledDownloader(const std::string& url) {
  std::lock_guard<std::mutex> lock(mutex_);
  return urlCurlToBeRemovedMap_.count(url) > 0;
}

bool OHttpClient::isThreadRunning() { return thread_ && thread_->running(); }

}  // namespace ravlen
