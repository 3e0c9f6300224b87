// The web layer's front: requests answered from the memory and disk caches,
// joined to a transfer under way, or handed to the transfer queue.
#ifndef SHARED_SERVICES_WEB_MANAGER_H_
#define SHARED_SERVICES_WEB_MANAGER_H_

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "shared/services/cache_files.h"
#include "shared/services/o_request.h"
#include "shared/services/o_response.h"
#include "talk/base/thread_annotations.h"

namespace ravlen {

// Main thread only. A submitted request is refused (-1: it stays the
// caller's and is never answered), answered from a cache (0: the callback
// has run and the request is freed), or pending (an id: answered once when
// its URL's transfer ends, then freed) until it is cancelled. Results reach
// the tables only on the main thread; no callback runs under the mutex.
class WebManager {
 public:
  static constexpr const char* kRecordsFile = "webcache.data";

  // The manager; the first call sanitises and reads the disk cache.
  static WebManager* getInstance();
  // Drops the manager (pending requests are never answered); the next
  // getInstance() starts afresh on the same files, as after a restart.
  static void destroyInstance();

  WebManager(const WebManager&) = delete;
  WebManager& operator=(const WebManager&) = delete;

  // -1 without a callback (nothing else happens); else downloadRequest.
  int getWebPage(ORequest* request);
  // Drops the callback, then downloadRequest: the body only fills the caches.
  int fetchWebPage(ORequest* request);
  // Fills the URL's placeholders, then refuses, answers from a cache or
  // joins or starts the URL's transfer.
  int downloadRequest(ORequest* request);

  void setInBackground(bool inBackground) { inBackground_ = inBackground; }
  bool isInBackground() const { return inBackground_; }

  // A cancelled request is never answered; its URL's transfer is cancelled
  // when no other request waits for it.
  void cancelRequest(int id);
  void cancelRequest(std::vector<int> ids);
  void cancelRequest(std::string tag);
  void cancelAll();

  // Posts the request's form fields to its URL; the id, or -1 after the
  // upload callback has been told why.
  int uploadData(ORequest* request);
  // Gives |request| the next id and returns it.
  int generateId(ORequest* request);
  // The hashed URLs of the pending requests, in id order.
  std::vector<std::string> getAllRequestedUrls();
  double getTotalDownloadedSize() const { return totalDownloaded_; }

  // |url|, then "?" and |query| when there is one.
  static std::string createUrl(const std::string& url, const std::string& query);
  // The full path of the body file of createUrl(url, query) when it can be
  // read; else empty.
  std::string getCompleteFileName(const std::string& url, const std::string& query);
  bool isFileExist(const std::string& url);

  // Caches (main thread).
  bool isStoredInMemoryCache(const std::string& key, std::shared_ptr<std::vector<char>>* bytes);
  bool isStoredInDiskCache(const std::string& key, std::shared_ptr<std::vector<char>>* bytes);
  // Holds |bytes| (shared, not copied) under |key|; a new store replaces the body and its
  // expiry.
  void storeInMemoryCache(const std::string& key, uint64_t expiry,
                          std::shared_ptr<std::vector<char>> bytes);
  // The same with a copy of |bytes| (null: nothing).
  void storeInMemoryCache(const std::string& key, uint64_t expiry, const std::vector<char>* bytes);
  // Writes the body file and its record under the request's cache key (else
  // its hashed URL); the file's name, or empty when nothing was written. A
  // key holding white space is kept in memory only.
  std::string storeInDiskCache(const ORequest* request, uint64_t expiry,
                               const std::vector<char>* bytes);
  std::unique_ptr<std::vector<char>> readFile(const std::string& name) const;
  bool writeFile(const std::string& name, const std::vector<char>& bytes) const;
  void deleteFile(const std::string& name) const;
  // Removes the body file, memory entry and record of createUrl(url, query).
  void deleteFileWithUrl(const std::string& url, const std::string& query);
  std::string encodeFilename(const std::string& key) const;
  std::string getBaseFilePath() const;
  void sanitizeDiskFiles();
  void readDiskCacheRecords();
  void writeDiskCacheRecords();

 private:
  WebManager();
  ~WebManager();

  int nextId();
  // Enters |request| as pending and joins or starts its URL's transfer.
  void downloadWebPage(ORequest* request);
  // The transfer copy's callback, on the main thread.
  void onTransferComplete(const ORequest* transfer, OResponse* response);
  // Answers every request waiting for the response's URL.
  void executeCallbacks(OResponse* response);
  void onUploadComplete(int id, OResponse* response);

  const CacheFiles files_;
  std::mutex mutex_;
  int32_t idCounter_ GUARDED_BY(mutex_) = 0;
  std::map<int, std::unique_ptr<ORequest>> pendingRequests_ GUARDED_BY(mutex_);
  std::map<std::string, std::list<int>> waitingRequests_ GUARDED_BY(mutex_);
  std::map<int, std::unique_ptr<ORequest>> pendingUploads_ GUARDED_BY(mutex_);
  // Main thread (deleteFileWithUrl also holds the mutex).
  std::map<std::string, std::pair<std::shared_ptr<std::vector<char>>, uint64_t>> memoryCache_;
  std::map<std::string, uint64_t> diskRecords_;
  double totalDownloaded_ = 0;
  bool inBackground_ = false;
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_WEB_MANAGER_H_
