// The picture cache.
#include "shared/services/image_manager.h"

#include <cstdio>

#include "platform/engine/director.h"
#include "platform/engine/image.h"
#include "platform/engine/scheduler.h"
#include "shared/foundation/log.h"
#include "shared/services/web_device_bridge.h"

namespace ravlen {
namespace {

// Serves pictures by URL from memory, then from disk, then from the network, and checks that the
// bytes decode before a callback gets them. getImage picks the source; downloadImage lets requests
// for one URL share a download, and onDownloaded fills the caches and answers all who wait. One
// mutex guards the tables and is not recursive, so it must be released before SanitizeImage or a
// callback runs, as both may take it again.
constexpr const char* kTag = "IMG_MNGR";
ImageManager* g_manager = nullptr;  // main thread

}  // namespace

ImageManager* ImageManager::getInstance() {
  if (g_manager == nullptr) g_manager = new ImageManager();
  return g_manager;
}

void ImageManager::destroyInstance() {
  delete g_manager;
  g_manager = nullptr;
}

ImageManager::ImageManager() : files_(kTag, "image", kRecordsFile) {
  // Sanitising comes first, so the table is loaded from what it leaves on disk.
  sanitizeDiskFiles();
  readDiskCacheRecords();
}

ImageManager::~ImageManager() = default;

void ImageManager::log(unsigned level, const std::string& text) const {
  // The text goes in as an argument of "%s", so a URL with "%20" in it is not taken for a format.
  Log::getInstance()->writeLog(static_cast<Log::LOGLEVEL>(level), kTag, "%s", text.c_str());
}

// Takes its own copy of the bytes, because the check may empty them and the callback may change
// them. The callback's pointer is valid only during the call.
int ImageManager::answer(const std::string& url, const Callback& callback,
                         std::vector<char> bytes) {
  SanitizeImage(url, &bytes);
  callback(&bytes);
  return 0;
}

// Returns -1 when the request is refused, 0 when a cache has answered and the callback has already
// run, and otherwise the id that cancelRequest takes.
int ImageManager::getImage(std::string url, Callback callback, uint64_t ttl, std::string query,
                           bool priority) {
  // The query becomes part of the key: "a.png" with "s=2" is cached as "a.png?s=2", apart from
  // plain "a.png".
  if (!query.empty()) url += "?" + query;
  if (url.empty() || !callback) return -1;
  // Refuses even pictures that are cached, since this comes before the lookups.
  if (!WebDeviceBridge::networkAvailable() || inBackground_) return -1;
  const uint64_t now = CacheFiles::now();

  std::unique_lock<std::mutex> lock(mutex_);
  auto memory = memoryCache_.find(url);
  if (memory != memoryCache_.end() && now < memory->second.second) {
    // Copied under the lock, as another thread may erase the entry once it is released.
    std::vector<char> bytes = memory->second.first;
    lock.unlock();
    log(Log::LOG_LEVEL_TRACE, "Retrieved " + url + " from memory cache");
    return answer(url, callback, std::move(bytes));
  }
  auto record = diskRecords_.find(url);
  if (record == diskRecords_.end()) {
    lock.unlock();
    return downloadRequest(url, callback, CacheFiles::expiryAfter(ttl), priority);
  }
  const uint64_t expiry = record->second;
  // The expiry second itself counts as stale: a record with expiry 100 is served at 99 and fetched
  // again at 100.
  if (now >= expiry) {
    log(Log::LOG_LEVEL_TRACE, "Disk file was not fresh. Re-downloading :  " + url);
    diskRecords_.erase(record);
    files_.writeDiskCacheRecords(diskRecords_);
    lock.unlock();
    deleteFile(encodeFilename(url));
    return downloadRequest(url, callback, CacheFiles::expiryAfter(ttl), priority);
  }
  std::unique_ptr<std::vector<char>> bytes = readFile(encodeFilename(url));
  // The record has no readable file behind it, so it is dropped and the picture is fetched as if
  // it had never been cached.
  if (!bytes) {
    log(Log::LOG_LEVEL_ERROR, "Invalid disk cache entry detected! Rogue URL : " + url);
    diskRecords_.erase(record);
    files_.writeDiskCacheRecords(diskRecords_);
    lock.unlock();
    return downloadRequest(url, callback, CacheFiles::expiryAfter(ttl), priority);
  }
  // The memory entry takes over the disk record's expiry, so loading it does not prolong its life.
  memoryCache_.emplace(url, std::make_pair(*bytes, expiry));
  lock.unlock();
  log(Log::LOG_LEVEL_TRACE, "Retrieved " + url + " from disk cache");
  return answer(url, callback, std::move(*bytes));
}

int ImageManager::downloadRequest(const std::string& url, Callback callback, uint64_t expiry,
                                  bool priority) {
  const int id = ++idCounter_;
  downloadImage(url, std::move(callback), id, expiry, priority);
  return id;
}

void ImageManager::downloadImage(const std::string& url, Callback callback, int id,
                                 uint64_t expiry, bool priority) {
  ImageDownloader* downloader = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto waiting = waitingCallbacks_.find(url);
    if (waiting != waitingCallbacks_.end()) {
      // A request that joins a running download adds only its callback. Its own expiry and
      // priority are not used; those of the first request hold.
      waiting->second[id] = std::move(callback);
      return;
    }
    // The tables are filled before the download starts, so its completion finds both the callback
    // and the downloader.
    waitingCallbacks_[url][id] = std::move(callback);
    auto owned = std::make_unique<ImageDownloader>(url);
    downloader = owned.get();
    runningDownloads_[url] = std::move(owned);
  }
  downloader->setCallback(
      [this, url, expiry](std::vector<char>* bytes) { onDownloaded(url, expiry, bytes); });
  if (priority) {
    downloader->startPriority();
  } else {
    downloader->start();
  }
}

void ImageManager::onDownloaded(const std::string& url, uint64_t expiry,
                                std::vector<char>* bytes) {
  std::map<int, Callback> waiting;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // An expiry of 0 means the picture is delivered but not cached.
    if (bytes != nullptr && expiry != 0) {
      log(Log::LOG_LEVEL_TRACE, "Added to memory cache : " + url);
      memoryCache_.emplace(url, std::make_pair(*bytes, expiry));
      // The records file separates its fields by white space.
      if (CacheFiles::isRecordableKey(url) && writeFile(encodeFilename(url), *bytes)) {
        log(Log::LOG_LEVEL_TRACE, "Added to disk cache : " + url);
        diskRecords_.emplace(url, expiry);
        files_.writeDiskCacheRecords(diskRecords_);
      }
    }
    // The URL's tables are emptied now, so a request made from a callback
    // starts a new download instead of joining this finished one.
    auto found = waitingCallbacks_.find(url);
    if (found != waitingCallbacks_.end()) {
      waiting = std::move(found->second);
      waitingCallbacks_.erase(found);
    }
    auto running = runningDownloads_.find(url);
    if (running != runningDownloads_.end()) {
      // The downloader is still inside its own callback here, so it is set aside and destroyed
      // later by eraseRecords.
      finishedDownloads_.emplace(url, std::move(running->second));
      runningDownloads_.erase(running);
    }
  }
  std::unique_ptr<std::vector<char>> checked;
  if (bytes != nullptr && !waiting.empty()) {
    // All waiting callbacks share this one copy, in order of id, so a change made by one is seen
    // by the next. After a failed download it stays null; for bytes that do not decode it is an
    // empty vector.
    checked = std::make_unique<std::vector<char>>(*bytes);
    SanitizeImage(url, checked.get());
  }
  for (auto& [id, callback] : waiting) {
    if (callback) callback(checked.get());
  }
  eraseRecords(url);
}

// Puts off the destruction of finished downloaders to a later turn of the main thread. The weak
// pointer turns the posted function into a no-op if the manager has been deleted by then.
void ImageManager::eraseRecords(const std::string& url) {
  std::weak_ptr<int> alive = life_;
  vistrel::Director::getInstance()->getScheduler()->performFunctionInMainThread(
      [this, alive, url] {
        if (alive.expired()) return;
        // Declared before the lock, so the downloaders are destroyed after the mutex is released.
        std::vector<std::unique_ptr<ImageDownloader>> done;
        std::lock_guard<std::mutex> lock(mutex_);
        auto range = finishedDownloads_.equal_range(url);
        for (auto it = range.first; it != range.second; ++it) done.push_back(std::move(it->second));
        finishedDownloads_.erase(range.first, range.second);
      });
}

// Drops the callback of one request, or of all when id is -1, without calling it. If ids 4 and 5
// wait for one URL, cancelling 4 leaves the download running for 5, and cancelling 5 then stops
// it.
void ImageManager::cancelRequest(int id) {
  // Both lists outlive the lock below, so destroying downloaders and callbacks, which may run
  // foreign code, happens with the mutex free.
  std::vector<std::unique_ptr<ImageDownloader>> cancelled;
  std::vector<Callback> dropped;
  bool matched = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto url = waitingCallbacks_.begin(); url != waitingCallbacks_.end();) {
      auto& callbacks = url->second;
      for (auto it = callbacks.begin(); it != callbacks.end();) {
        if (id == -1 || it->first == id) {
          matched = true;
          dropped.push_back(std::move(it->second));
          it = callbacks.erase(it);
        } else {
          ++it;
        }
      }
      if (callbacks.empty()) {
        auto running = runningDownloads_.find(url->first);
        if (running != runningDownloads_.end()) {
          running->second->cancel();
          cancelled.push_back(std::move(running->second));
          runningDownloads_.erase(running);
        }
        url = waitingCallbacks_.erase(url);
      } else {
        ++url;
      }
      // An id belongs to one request only, so the search can stop at its match.
      if (matched && id != -1) break;
    }
  }
  if (!matched) {
    Log::getInstance()->writeLog(Log::LOG_LEVEL_ERROR, "ImageManager::cancelRequest",
                                 "Cancel Request Id (%d) not found in running request cache.\n%s",
                                 id,
                                 "Either request has already been completed, or it was never recieved");
  }
}

// Tries to decode the bytes; if that fails it empties them and deletes the URL's file and table
// entries. The caller must not hold the mutex, which deleteFileWithUrl takes. In the background no
// check is made and the bytes pass as they are.
void ImageManager::SanitizeImage(const std::string& url, std::vector<char>* bytes) {
  if (inBackground_ || bytes == nullptr) return;
  vistrel::Image image;
  if (image.initWithImageData(reinterpret_cast<const unsigned char*>(bytes->data()),
                              static_cast<ssize_t>(bytes->size()))) {
    return;
  }
  bytes->clear();
  deleteFileWithUrl(url, "");
  log(Log::LOG_LEVEL_ERROR, "Corrupted File");
}

std::unique_ptr<std::vector<char>> ImageManager::SanitizeImage(
    const std::string& url, std::unique_ptr<std::vector<char>> bytes) {
  SanitizeImage(url, bytes.get());
  return bytes;
}

std::string ImageManager::getFilePathFromUrl(const std::string& url) {
  return files_.readablePath(url);
}

void ImageManager::deleteFileWithUrl(const std::string& url, const std::string& query) {
  // Has to build the key just as getImage does, or the entry would not be found.
  const std::string key = query.empty() ? url : url + "?" + query;
  deleteFile(encodeFilename(key));
  std::lock_guard<std::mutex> lock(mutex_);
  memoryCache_.erase(key);
  diskRecords_.erase(key);
}

void ImageManager::deleteFile(const std::string& name) const { files_.deleteFile(name); }

std::unique_ptr<std::vector<char>> ImageManager::readFile(const std::string& name) const {
  return files_.readFile(name);
}

bool ImageManager::writeFile(const std::string& name, const std::vector<char>& bytes) const {
  return files_.writeFile(name, bytes);
}

std::string ImageManager::encodeFilename(const std::string& key) const {
  return files_.encodeFilename(key);
}

std::string ImageManager::getBaseFilePath() const { return files_.getBaseFilePath(); }

void ImageManager::sanitizeDiskFiles() { files_.sanitizeDiskFiles(); }

void ImageManager::readDiskCacheRecords() {
  // The file is read before the lock is taken, so other threads wait only for the swap of the
  // table.
  auto records = files_.readDiskCacheRecords();
  std::lock_guard<std::mutex> lock(mutex_);
  diskRecords_ = std::move(records);
}

void ImageManager::writeDiskCacheRecords() {
  std::lock_guard<std::mutex> lock(mutex_);
  files_.writeDiskCacheRecords(diskRecords_);
}

bool ImageManager::isDownloading(const std::string& url) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Turns false as soon as onDownloaded has set the downloader aside, before the callbacks run.
  return runningDownloads_.count(url) > 0;
}

}  // namespace ravlen
