// The web layer's front: caches, joining and the hand-over to the queue.
#include "shared/services/web_manager.h"

#include <cstdio>

#include "shared/foundation/log.h"
#include "shared/services/o_http_client.h"
#include "shared/services/web_device_bridge.h"

namespace ravlen {
namespace {

constexpr const char* kTag = "WebManager";
constexpr const char* kCancelTag = "WebManager::cancelRequest";
WebManager* g_manager = nullptr;  // main thread

// The format must hold exactly one %s, as one argument is passed. The URL goes in as that
// argument, so a percent sign in it is printed as it stands.
void logLine(Log::LOGLEVEL level, const char* tag, const char* format, const std::string& text) {
  Log::getInstance()->writeLog(level, tag, format, text.c_str());
}

}  // namespace

// Created on first use without a lock, hence main thread only. After destroyInstance the next call
// builds a new manager, which reads the disk records again.
WebManager* WebManager::getInstance() {
  if (g_manager == nullptr) g_manager = new WebManager();
  return g_manager;
}

void WebManager::destroyInstance() {
  delete g_manager;
  g_manager = nullptr;
}

WebManager::WebManager() : files_(kTag, "WebPage", kRecordsFile) {
  sanitizeDiskFiles();
  readDiskCacheRecords();
}

WebManager::~WebManager() = default;

// Downloads and uploads draw from this one counter, so an id names at most one of them and
// cancelRequest can look it up in both maps.
int WebManager::nextId() {
  std::lock_guard<std::mutex> lock(mutex_);
  return ++idCounter_;
}

int WebManager::generateId(ORequest* request) {
  int id = nextId();
  if (request != nullptr) request->id = id;
  return id;
}

int WebManager::getWebPage(ORequest* request) {
  if (request == nullptr || !request->callback) return -1;
  return downloadRequest(request);
}

int WebManager::fetchWebPage(ORequest* request) {
  if (request == nullptr) return -1;
  // Without a callback the request still goes through the caches and the transfer;
  // executeCallbacks then drops it silently, so this serves to warm the caches.
  request->callback = nullptr;
  return downloadRequest(request);
}

// Returns -1 when refused, leaving the request with the caller; 0 when answered from a cache, with
// the request already deleted; otherwise the id of a pending request, now owned by
// pendingRequests_. The caller may touch the request again only after -1.
int WebManager::downloadRequest(ORequest* request) {
  if (request == nullptr) return -1;
  if (request->url.empty()) return -1;
  // This check stands before the cache lookup, so without a network or in the background even a
  // cached page gives -1.
  if (!WebDeviceBridge::networkAvailable() || inBackground_) return -1;

  // The caches and the transfer tables know the URL as submitted; only the transfer sees it
  // with its placeholders filled, so that no secret reaches the records file.
  const std::string key = request->getHashedUrl();
  request->logUrl = key;
  std::string filled = request->url;
  WebDeviceBridge::fillUrl(filled);
  // The query is added after the filling, so placeholders in it stay as they are. With a bridge
  // that fills "$TOKEN$" with "SECRET", "u/$TOKEN$" and query "a=1" give "u/SECRET?a=1".
  request->fetchUrl = createUrl(filled, request->query);

  std::shared_ptr<std::vector<char>> bytes;
  OResponse::MEDIUM medium = OResponse::MEDIUM_MEMORY;
  // Memory comes first because a disk hit reads a file. That hit is also put into memory, so the
  // next lookup of the key is answered as MEDIUM_MEMORY while it stays fresh.
  if (!isStoredInMemoryCache(key, &bytes)) {
    medium = OResponse::MEDIUM_DISK;
    if (!isStoredInDiskCache(key, &bytes)) bytes.reset();
  }
  if (bytes) {
    OResponse answer(request->url, std::move(bytes), 200, false, 0, medium, request->tag,
                     request->callerFlag);
    if (medium == OResponse::MEDIUM_MEMORY) answer.query = request->query;
    if (request->callback) {
      answer.request = request;
      std::function<void(OResponse*)> callback = request->callback;
      // Runs inside the caller's getWebPage, before it has returned, so the callback must not
      // count on the caller knowing a request id yet. The answer is a local and the request is
      // deleted next; neither pointer may be kept.
      callback(&answer);
    }
    delete request;
    return 0;
  }

  const int id = generateId(request);
  // From here on ttl holds the expiry moment rather than a duration; the caches compare it with
  // CacheFiles::now().
  request->ttl = CacheFiles::expiryAfter(request->ttl);
  downloadWebPage(request);
  return id;
}

// Joins requests for the same key onto one transfer. If ids 3 and 4 ask for one key, 3 creates the
// list {3} and starts the transfer, while 4 only makes it {3, 4}.
void WebManager::downloadWebPage(ORequest* request) {
  const std::string key = request->getHashedUrl();
  bool start = false;
  {
    // The request is registered and the list checked under one lock, so two requests cannot both
    // find the list missing and start two transfers.
    std::lock_guard<std::mutex> lock(mutex_);
    pendingRequests_[request->id].reset(request);
    auto waiting = waitingRequests_.find(key);
    if (waiting == waitingRequests_.end()) {
      waitingRequests_[key] = {request->id};
      start = true;
    } else {
      waiting->second.push_back(request->id);
    }
  }
  if (!start) return;
  // The transfer fetches, and completes under, the hashed URL, so a request
  // with a query is answered too.
  auto* transfer = new ORequest();
  transfer->url = key;
  transfer->fetchUrl = request->fetchUrl;
  // Timeout, size limit, progress callback and immediacy come from the request that starts the
  // transfer; those of requests that join later are not consulted.
  transfer->timeoutSeconds = request->timeoutSeconds;
  transfer->maxBodyBytes = request->maxBodyBytes;
  transfer->ttl = request->ttl;
  transfer->progressCallback = request->progressCallback;
  transfer->cacheKey = request->cacheKey;
  transfer->logUrl = request->logUrl;
  transfer->callback = [this, transfer](OResponse* response) {
    onTransferComplete(transfer, response);
  };
  if (request->immediate) {
    OHttpClient::getInstance()->sendImmediate(transfer);
  } else {
    OHttpClient::getInstance()->send(transfer);
  }
}

void WebManager::onTransferComplete(const ORequest* transfer, OResponse* response) {
  const std::string key = transfer->getHashedUrl();
  response->medium = OResponse::MEDIUM_NETWORK;
  // executeCallbacks finds the waiting list by response->url, so it must be the key the transfer
  // was started under.
  response->url = transfer->url;
  uint64_t expiry = transfer->ttl;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto waiting = waitingRequests_.find(key);
    if (waiting != waitingRequests_.end() && !waiting->second.empty()) {
      // The expiry of the request that joined last wins: if one with ttl 600 starts the transfer
      // and one with ttl 60 joins it, the body is kept for 60. The transfer's own value is the
      // fallback when nobody is found waiting.
      auto latest = pendingRequests_.find(waiting->second.back());
      if (latest != pendingRequests_.end()) expiry = latest->second->ttl;
    }
  }
  // Errors, missing bodies and an expiry of 0 are not cached, but the waiting requests are still
  // answered below.
  if (!response->error && expiry != 0 && response->data) {
    totalDownloaded_ += response->byteCount;
    // The memory cache shares this buffer with the response instead of copying it, so changing
    // response->data afterwards would change the cached page too.
    storeInMemoryCache(key, expiry, response->data);
    std::string name = storeInDiskCache(transfer, expiry, response->data.get());
    if (!name.empty()) response->localPath = getBaseFilePath() + name;
  }
  // The transfer copy goes with its downloader during the delivery.
  executeCallbacks(response);
}

// Works in two steps: under the lock it moves the waiting requests out of the tables and pairs
// each with its own clone of the response; after unlocking it calls them back. Callbacks may call
// getWebPage or cancelRequest, which take the same non-recursive mutex and would deadlock if it
// were still held.
void WebManager::executeCallbacks(OResponse* response) {
  std::vector<std::pair<std::unique_ptr<ORequest>, std::unique_ptr<OResponse>>> noted;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto waiting = waitingRequests_.find(response->url);
    if (waiting != waitingRequests_.end()) {
      for (int id : waiting->second) {
        auto pending = pendingRequests_.find(id);
        if (pending == pendingRequests_.end()) continue;
        std::unique_ptr<ORequest> request = std::move(pending->second);
        pendingRequests_.erase(pending);
        std::unique_ptr<OResponse> answer = response->clone();
        // The clone carries the requester's own id, tag and flag, as one transfer may answer
        // several requests.
        answer->id = request->id;
        answer->tag = request->tag;
        answer->callerFlag = request->callerFlag;
        answer->request = request.get();
        noted.emplace_back(std::move(request), std::move(answer));
      }
      waitingRequests_.erase(waiting);
    }
    // Done under the same lock that removes the list: a new request for this URL either joined
    // before and is answered here, or comes after the cleanup and starts its own transfer.
    OHttpClient::getInstance()->downloadCallbackCleanUp(response->url);
  }
  // These requests have already left pendingRequests_, so a callback that cancels another one from
  // this batch finds nothing and that one is still answered. `noted` keeps each request alive
  // until the loop is over.
  for (auto& [request, answer] : noted) {
    if (!request->callback) continue;
    Log::getInstance()->writeLog(Log::LOG_LEVEL_TRACE, kTag,
                                 "Executing Callback of reqId %d, for url = %s", request->id,
                                 request->getLogUrl().c_str());
    std::function<void(OResponse*)> callback = request->callback;
    callback(answer.get());
  }
}

void WebManager::cancelRequest(int id) {
  Log::getInstance()->writeLog(Log::LOG_LEVEL_INFO, kCancelTag, "Cancelling request for ReqId = %d",
                               id);
  // Declared before the lock so that it is destroyed after the unlock: the request's destructor,
  // and those of objects its callback captured, then run without the mutex.
  std::unique_ptr<ORequest> dropped;
  std::lock_guard<std::mutex> lock(mutex_);
  auto pending = pendingRequests_.find(id);
  if (pending != pendingRequests_.end()) {
    const std::string key = pending->second->getHashedUrl();
    dropped = std::move(pending->second);
    pendingRequests_.erase(pending);
    auto waiting = waitingRequests_.find(key);
    if (waiting != waitingRequests_.end()) {
      waiting->second.remove(id);
      // The transfer is shared: it goes only when nobody waits for it.
      if (waiting->second.empty()) {
        waitingRequests_.erase(waiting);
        // Called with mutex_ held, so the client must not call back into this manager from within
        // it. With {3, 4} waiting, cancelling 3 leaves {4} and the transfer runs on; cancelling 4
        // as well ends it.
        OHttpClient::getInstance()->cancelRequest(key);
      }
    }
    return;
  }
  auto upload = pendingUploads_.find(id);
  if (upload != pendingUploads_.end()) {
    // Comes before the move, because the key is read from the request still in the map.
    OHttpClient::getInstance()->cancelUpload(upload->second->getHashedUrl());
    dropped = std::move(upload->second);
    pendingUploads_.erase(upload);
    return;
  }
  // Also reached for ids that were answered or cancelled earlier, and for the 0 and -1 results of
  // getWebPage; it only logs.
  Log::getInstance()->writeLog(Log::LOG_LEVEL_ERROR, kCancelTag,
                               "Cancel Request Id (%d) not found in running request cache.\n%s",
                               id,
                               "Either request has already been completed, or it was never recieved");
}

void WebManager::cancelRequest(std::vector<int> ids) {
  for (int id : ids) cancelRequest(id);
}

// Collects the ids first, since cancelRequest(int) takes the mutex itself and erases from the maps
// walked here. An empty tag matches the requests that carry an empty tag, not all of them.
void WebManager::cancelRequest(std::string tag) {
  logLine(Log::LOG_LEVEL_INFO, kCancelTag, "Cancelling requests for tag = %s", tag);
  std::vector<int> requests, uploads;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [id, request] : pendingRequests_) {
      if (request->tag == tag) requests.push_back(id);
    }
    for (const auto& [id, request] : pendingUploads_) {
      if (request->tag == tag) uploads.push_back(id);
    }
  }
  cancelRequest(requests);
  cancelRequest(uploads);
}

void WebManager::cancelAll() {
  // An id that completes between this snapshot and its cancel is just logged as not found.
  std::vector<int> ids;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : pendingRequests_) ids.push_back(entry.first);
    for (const auto& entry : pendingUploads_) ids.push_back(entry.first);
  }
  cancelRequest(ids);
}

// Unlike downloads, uploads are not joined, and a refusal is reported through the callback, before
// -1 is returned, as well as by the result.
int WebManager::uploadData(ORequest* request) {
  if (request == nullptr) return -1;
  if (request->url.empty() || !WebDeviceBridge::networkAvailable() || inBackground_) {
    OResponse answer;
    answer.error = true;
    answer.errorMessage = "Either url is empty or network not available or app is in background";
    answer.request = request;
    answer.tag = request->tag;
    answer.callerFlag = request->callerFlag;
    if (request->uploadCallback) {
      std::function<void(OResponse*)> callback = request->uploadCallback;
      callback(&answer);
    }
    return -1;
  }
  const int id = generateId(request);
  // The client gets its own copy, because the original belongs to pendingUploads_ and may be
  // destroyed by a cancel while the client still works.
  auto* copy = new ORequest(request);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pendingUploads_[id].reset(request);
  }
  // Captures the id rather than the request pointer, so a completion that arrives after a cancel
  // can be recognised by lookup.
  copy->uploadCallback = [this, id](OResponse* response) { onUploadComplete(id, response); };
  OHttpClient::getInstance()->upload(copy);
  return id;
}

void WebManager::onUploadComplete(int id, OResponse* response) {
  std::unique_ptr<ORequest> request;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = pendingUploads_.find(id);
    // The upload was cancelled meanwhile, so its callback must not run.
    if (it == pendingUploads_.end()) return;
    request = std::move(it->second);
    pendingUploads_.erase(it);
  }
  response->id = id;
  response->tag = request->tag;
  response->callerFlag = request->callerFlag;
  // The request is owned by this function now, so the pointer is valid only during the callback.
  response->request = request.get();
  response->url = request->url;
  if (request->uploadCallback) {
    std::function<void(OResponse*)> callback = request->uploadCallback;
    callback(response);
  }
}

// Lists one entry per pending download, so a URL with two waiting requests appears twice; uploads
// are not included.
std::vector<std::string> WebManager::getAllRequestedUrls() {
  std::vector<std::string> urls;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& entry : pendingRequests_) urls.push_back(entry.second->getHashedUrl());
  return urls;
}

std::string WebManager::createUrl(const std::string& url, const std::string& query) {
  return query.empty() ? url : url + "?" + query;
}

std::string WebManager::getCompleteFileName(const std::string& url, const std::string& query) {
  return files_.readablePath(createUrl(url, query));
}

// Relies on an empty path meaning that there is no readable file; neither cache table is
// consulted.
bool WebManager::isFileExist(const std::string& url) { return !getCompleteFileName(url, "").empty(); }

bool WebManager::isStoredInMemoryCache(const std::string& key,
                                       std::shared_ptr<std::vector<char>>* bytes) {
  auto it = memoryCache_.find(key);
  // The expiry moment itself counts as stale: with expiry 1000, 999 is a hit and 1000 a miss. The
  // stale entry stays in place until a new body replaces it.
  if (it == memoryCache_.end() || CacheFiles::now() >= it->second.second) return false;
  *bytes = it->second.first;
  logLine(Log::LOG_LEVEL_TRACE, kTag, "Retrieved %s from memory cache", key);
  return true;
}

bool WebManager::isStoredInDiskCache(const std::string& key,
                                     std::shared_ptr<std::vector<char>>* bytes) {
  auto record = diskRecords_.find(key);
  if (record == diskRecords_.end()) return false;
  const uint64_t expiry = record->second;
  if (CacheFiles::now() < expiry) {
    std::shared_ptr<std::vector<char>> read = readFile(encodeFilename(key));
    if (read) {
      logLine(Log::LOG_LEVEL_TRACE, kTag, "Retrieved %s from disk cache", key);
      // Keeps the original expiry, so reading a page from disk does not prolong its life.
      storeInMemoryCache(key, expiry, read);
      *bytes = std::move(read);
      return true;
    }
    logLine(Log::LOG_LEVEL_ERROR, kTag, "Invalid disk cache entry detected! Rogue url : %s",
            key);
    // The record is fresh but its file could not be read, so it is dropped and the lookup becomes
    // a miss that leads to a new download.
    diskRecords_.erase(record);
    writeDiskCacheRecords();
    return false;
  }
  logLine(Log::LOG_LEVEL_TRACE, kTag, "Disk file was not fresh. Re-download :  %s", key);
  diskRecords_.erase(record);
  // The record goes before the file, so an interruption in between leaves a spare file rather than
  // a record without one.
  writeDiskCacheRecords();
  deleteFile(encodeFilename(key));
  return false;
}

void WebManager::storeInMemoryCache(const std::string& key, uint64_t expiry,
                                    std::shared_ptr<std::vector<char>> bytes) {
  if (bytes == nullptr) return;
  // A new body replaces the old one, with its own expiry.
  memoryCache_.insert_or_assign(key, std::make_pair(std::move(bytes), expiry));
  logLine(Log::LOG_LEVEL_TRACE, kTag, "Added to memory cache : %s", key);
}

// Copies the bytes, since the caller keeps ownership of the buffer; the other overload shares it.
void WebManager::storeInMemoryCache(const std::string& key, uint64_t expiry,
                                    const std::vector<char>* bytes) {
  if (bytes == nullptr) return;
  storeInMemoryCache(key, expiry, std::make_shared<std::vector<char>>(*bytes));
}

// Returns the file name, or "" when nothing was stored. A cacheKey set on the request takes the
// place of its hashed URL, for the record as well as the file name.
std::string WebManager::storeInDiskCache(const ORequest* request, uint64_t expiry,
                                         const std::vector<char>* bytes) {
  if (request == nullptr || bytes == nullptr) return "";
  const std::string key = request->cacheKey.empty() ? request->getHashedUrl() : request->cacheKey;
  // The records file separates its fields by white space.
  if (!CacheFiles::isRecordableKey(key)) return "";
  const std::string name = encodeFilename(key);
  // The body is written before the record, so a failed write adds no entry for it to the records.
  if (!writeFile(name, *bytes)) return "";
  diskRecords_.insert_or_assign(key, expiry);
  writeDiskCacheRecords();
  logLine(Log::LOG_LEVEL_TRACE, kTag, "Added to disk cache : %s", request->getLogUrl());
  return name;
}

std::unique_ptr<std::vector<char>> WebManager::readFile(const std::string& name) const {
  return files_.readFile(name);
}

bool WebManager::writeFile(const std::string& name, const std::vector<char>& bytes) const {
  return files_.writeFile(name, bytes);
}

void WebManager::deleteFile(const std::string& name) const { files_.deleteFile(name); }

// The query must be the one used for the request, as it is part of the key; a key that is not
// cached has nothing to erase.
void WebManager::deleteFileWithUrl(const std::string& url, const std::string& query) {
  const std::string key = createUrl(url, query);
  deleteFile(encodeFilename(key));
  std::lock_guard<std::mutex> lock(mutex_);
  memoryCache_.erase(key);
  diskRecords_.erase(key);
}

std::string WebManager::encodeFilename(const std::string& key) const {
  return files_.encodeFilename(key);
}

std::string WebManager::getBaseFilePath() const { return files_.getBaseFilePath(); }

void WebManager::sanitizeDiskFiles() { files_.sanitizeDiskFiles(); }

void WebManager::readDiskCacheRecords() { diskRecords_ = files_.readDiskCacheRecords(); }

// Hands over the whole table, so it is called after each single change made by the lookup and
// store methods above.
void WebManager::writeDiskCacheRecords() { files_.writeDiskCacheRecords(diskRecords_); }

}  // namespace ravlen
