// Feeds any bytes as a records file to the sanitiser and the reader.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/file_utils.h"
#include "shared/services/cache_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    char pattern[] = "/tmp/cache_records_fuzz.XXXXXX";
    std::string made = mkdtemp(pattern) ? std::string(pattern) + "/" : "/tmp/";
    vistrel::FileUtils::getInstance()->setWritablePath(made);
    return made;
  }();
  static const ravlen::CacheFiles web("WebManager", "WebPage", "webcache.data");
  static const ravlen::CacheFiles image("IMG_MNGR", "image", "imagecache.data");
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
  return 0;
}
