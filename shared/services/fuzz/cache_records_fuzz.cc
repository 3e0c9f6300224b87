// Feeds any bytes as a records file to the sanitiser and the reader.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/android/log/PlatformLog.h"
#include "platform/engine/file_utils.h"
#include "shared/services/cache_files.h"

// Writes the input as both caches' records files, then sanitises, reads, rewrites and rereads
// each, and aborts if the rewrite made the number of records grow. The directory and the two
// CacheFiles are set up on the first call and reused by later ones.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    fenn::android::PlatformLog::setEcho(false);
    // mkdtemp overwrites the X characters in place, so the templates must be writable arrays.
    char shm[] = "/dev/shm/cache_records_fuzz.XXXXXX";
    char tmp[] = "/tmp/cache_records_fuzz.XXXXXX";
    const char* made_dir = mkdtemp(shm);
    if (made_dir == nullptr) made_dir = mkdtemp(tmp);
    std::string made = made_dir ? std::string(made_dir) + "/" : "/tmp/";
    vistrel::FileUtils::getInstance()->setWritablePath(made);
    if (made_dir != nullptr) {
      // Static because atexit takes a plain function pointer, so the lambda can't capture the
      // path.
      static const std::string remove_at_exit = made;
      std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(remove_at_exit, ignored);
      });
    }
    return made;
  }();
  static const ravlen::CacheFiles web("WebManager", "WebPage", "webcache.data");
  static const ravlen::CacheFiles image("IMG_MNGR", "image", "imagecache.data");
  // Both files are written anew for each input, because the loop below rewrites them.
  for (const char* name : {"webcache.data", "imagecache.data"}) {
    FILE* file = std::fopen((dir + name).c_str(), "wb");
    if (file == nullptr) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  for (const ravlen::CacheFiles* files : {&web, &image}) {
    files->sanitizeDiskFiles();
    auto records = files->readDiskCacheRecords();
    files->writeDiskCacheRecords(records);
    auto again = files->readDiskCacheRecords();
    if (again.size() > records.size()) std::abort();
  }
  fenn::android::PlatformLog::clear();
  return 0;
}
