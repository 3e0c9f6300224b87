// The picture cache: its own memory cache, "imagecache.data" records and
// request ids, one download per URL, and a check that bytes decode as a
// picture before they are handed out.
#ifndef SHARED_SERVICES_IMAGE_MANAGER_H_
#define SHARED_SERVICES_IMAGE_MANAGER_H_

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "shared/services/cache_files.h"
#include "shared/services/image_downloader.h"
#include "talk/base/thread_annotations.h"

namespace ravlen {

// Main thread. Callbacks get the picture's bytes (emptied when they do not
// decode) or null; a callback that needs them later copies them. The mutex
// guards the maps and is never held while bytes are checked or a callback
// runs.
class ImageManager {
 public:
  using Callback = std::function<void(std::vector<char>*)>;
  static constexpr const char* kRecordsFile = "imagecache.data";

  static ImageManager* getInstance();
  // Drops the manager and its downloads (tests: a restart).
  static void destroyInstance();

  ImageManager(const ImageManager&) = delete;
  ImageManager& operator=(const ImageManager&) = delete;

  // -1 refused (no URL, no callback, no network, in background), 0 answered
  // before returning, else the request id.
  int getImage(std::string url, Callback callback, uint64_t ttl, std::string query, bool priority);
  // Takes the next id, then downloadImage; returns the id.
  int downloadRequest(const std::string& url, Callback callback, uint64_t expiry, bool priority);
  // Joins the URL's download or starts one.
  void downloadImage(const std::string& url, Callback callback, int id, uint64_t expiry,
                     bool priority);
  void cancelRequest(int id);
  void cancelAll() { cancelRequest(-1); }

  // Empties |bytes| and drops the URL's cached copies when they do not
  // decode; nothing while in background or for null.
  void SanitizeImage(const std::string& url, std::vector<char>* bytes);
  std::unique_ptr<std::vector<char>> SanitizeImage(const std::string& url,
                                                   std::unique_ptr<std::vector<char>> bytes);

  std::string getFilePathFromUrl(const std::string& url);
  void deleteFileWithUrl(const std::string& url, const std::string& query);
  void deleteFile(const std::string& name) const;
  std::unique_ptr<std::vector<char>> readFile(const std::string& name) const;
  bool writeFile(const std::string& name, const std::vector<char>& bytes) const;
  std::string encodeFilename(const std::string& key) const;
  std::string getBaseFilePath() const;
  void sanitizeDiskFiles();
  void readDiskCacheRecords();
  void writeDiskCacheRecords();
  // Posts the deletion of the URL's finished downloader to the main thread
  // (it runs inside that downloader's own callback).
  void eraseRecords(const std::string& url);

  void setInBackground(bool inBackground) { inBackground_ = inBackground; }
  bool isInBackground() const { return inBackground_; }

  // For tests: whether the URL has a download under way.
  bool isDownloading(const std::string& url);

 private:
  ImageManager();
  ~ImageManager();

  // The downloader's callback, with the bytes or null.
  void onDownloaded(const std::string& url, uint64_t expiry, std::vector<char>* bytes);
  // Hands |bytes| (checked) to |callback| and returns 0.
  int answer(const std::string& url, const Callback& callback, std::vector<char> bytes);
  void log(unsigned level, const std::string& text) const;

  const CacheFiles files_;
  std::atomic<int32_t> idCounter_{0};
  std::mutex mutex_;
  std::map<std::string, std::pair<std::vector<char>, uint64_t>> memoryCache_ GUARDED_BY(mutex_);
  std::map<std::string, uint64_t> diskRecords_ GUARDED_BY(mutex_);
  std::map<std::string, std::map<int, Callback>> waitingCallbacks_ GUARDED_BY(mutex_);
  std::map<std::string, std::unique_ptr<ImageDownloader>> runningDownloads_ GUARDED_BY(mutex_);
  // Downloaders whose answer has come, until their posted deletion.
  std::multimap<std::string, std::unique_ptr<ImageDownloader>> finishedDownloads_
      GUARDED_BY(mutex_);
  bool inBackground_ = false;
  // Posted functions hold it weakly and do nothing once the manager is gone.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_IMAGE_MANAGER_H_
