// The web layer's transfer queue: a thread of its own takes the transfer
// copies from the front one at a time and starts each through a downloader.
#ifndef SHARED_SERVICES_O_HTTP_CLIENT_H_
#define SHARED_SERVICES_O_HTTP_CLIENT_H_

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "shared/services/o_curl_downloader.h"
#include "shared/services/o_request.h"
#include "talk/base/messagehandler.h"
#include "talk/base/thread.h"
#include "talk/base/thread_annotations.h"

namespace ravlen {

// send, sendImmediate, upload, the cancels and the clean-ups run on the main
// thread; OnMessage on the queue's thread. The mutex guards the queue and
// the downloader tables and is never held while a transfer starts or a
// callback runs. It comes after the web manager's mutex and never calls
// into the manager.
class OHttpClient : public talk_base::MessageHandler {
 public:
  enum { MSG_DOWNLOAD = 0, MSG_UPLOAD = 1, MSG_CLEAR = 2 };

  static OHttpClient* getInstance();
  // Empties the queue, stops the thread and deletes every downloader.
  static void destroyInstance();

  ~OHttpClient() override;

  // Queue |request| (owned from here on) and post the thread a message.
  // The first call creates the queue and starts the thread; null does only that.
  void send(ORequest* request);
  void sendImmediate(ORequest* request);
  void upload(ORequest* request);
  bool initNetworkThread();

  // Cancels the download of |url|: a running one keeps its downloader until
  // its result is delivered; a queued one (the one nearest the back) is
  // dropped unanswered.
  void cancelRequest(std::string url);
  // The same for an upload.
  void cancelUpload(std::string url);
  // Deletes the download downloader of |url| once its result is delivered.
  void downloadCallbackCleanUp(std::string url);
  // Deletes an upload's downloader once its answer is delivered.
  void uploadCallbackCleanUp(const std::string& classId);

  void OnMessage(talk_base::Message* msg) override;

  // For tests: queued requests, and the downloaders running or cancelled.
  size_t queuedCount();
  bool hasDownloader(const std::string& url);
  bool hasCancelledDownloader(const std::string& url);
  bool isThreadRunning();
  // The queue's thread (null before the first use); tests post to it to
  // hold the queue still.
  talk_base::Thread* threadForTesting() { return thread_.get(); }

 private:
  struct Entry {
    std::unique_ptr<ORequest> request;
    bool upload = false;
  };

  OHttpClient() = default;
  void enqueue(ORequest* request, bool front, bool upload);
  void startFront();
  void cancelQueued(const std::string& url, bool upload) EXCLUSIVE_LOCKS_REQUIRED(mutex_);

  std::mutex mutex_;
  std::unique_ptr<std::deque<Entry>> queue_ GUARDED_BY(mutex_);
  std::map<std::string, std::unique_ptr<OCurlDownloader>> urlCurlMap_ GUARDED_BY(mutex_);
  std::map<std::string, std::unique_ptr<OCurlDownloader>> urlCurlToBeRemovedMap_ GUARDED_BY(mutex_);
  std::map<std::string, std::unique_ptr<OCurlDownloader>> uploads_ GUARDED_BY(mutex_);
  std::unique_ptr<talk_base::Thread> thread_;
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_O_HTTP_CLIENT_H_
