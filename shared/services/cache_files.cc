// The files of a disk cache.
#include "shared/services/cache_files.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/file_utils.h"
#include "shared/foundation/log.h"
#include "shared/foundation/md5.h"
#include "talk/base/timeutils.h"

namespace ravlen {
namespace {

// A records file not written yet (the first start) is no fault; one that exists
// and cannot be opened is.
unsigned OpenFailureLevel(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec) ? Log::LOG_LEVEL_ERROR : Log::LOG_LEVEL_INFO;
}

// The leading signed decimal number of |text| as strtoll reads it; false
// when there are no digits or the number is out of range.
bool parseExpiry(const std::string& text, int64_t* value) {
  errno = 0;
  char* end = nullptr;
  long long parsed = std::strtoll(text.c_str(), &end, 10);
  if (end == text.c_str() || errno == ERANGE) return false;
  *value = parsed;
  return true;
}

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// One records line, byte for byte (a key may hold any byte but white space).
void writeRecord(FILE* file, const std::string& key, const std::string& expiry) {
  std::string line = key + " " + expiry + "\n";
  std::fwrite(line.data(), 1, line.size(), file);
}

}  // namespace

CacheFiles::CacheFiles(std::string tag, std::string kind, std::string recordsName)
    : tag_(std::move(tag)), kind_(std::move(kind)), recordsName_(std::move(recordsName)) {}

uint64_t CacheFiles::now() {
  int64_t micros = talk_base::WallClockMicros();
  return micros > 0 ? static_cast<uint64_t>(micros / talk_base::kNumMicrosecsPerSec) : 0;
}

uint64_t CacheFiles::expiryAfter(uint64_t ttl) {
  constexpr uint64_t kLargest = static_cast<uint64_t>(INT64_MAX);
  const uint64_t current = now();
  return ttl >= kLargest - current ? kLargest : current + ttl;
}

bool CacheFiles::isRecordableKey(const std::string& key) {
  if (key.empty()) return false;
  for (char c : key) {
    if (std::isspace(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

void CacheFiles::log(unsigned level, const std::string& text) const {
  Log::getInstance()->writeLog(static_cast<Log::LOGLEVEL>(level), tag_.c_str(), "%s",
                               text.c_str());
}

std::string CacheFiles::getBaseFilePath() const {
  return vistrel::FileUtils::getInstance()->getWritablePath();
}

std::string CacheFiles::encodeFilename(const std::string& key) const { return md5(key) + ".oimg"; }

std::unique_ptr<std::vector<char>> CacheFiles::readFile(const std::string& name) const {
  const std::string path = getBaseFilePath() + name;
  File file(std::fopen(path.c_str(), "rb"));
  auto bytes = std::make_unique<std::vector<char>>();
  bool ok = file != nullptr;
  char buffer[65536];
  while (ok) {
    size_t n = std::fread(buffer, 1, sizeof(buffer), file.get());
    bytes->insert(bytes->end(), buffer, buffer + n);
    if (n < sizeof(buffer)) {
      ok = !std::ferror(file.get());
      break;
    }
  }
  if (!ok) {
    log(Log::LOG_LEVEL_ERROR, "Could NOT read " + kind_ + " file : " + path);
    return nullptr;
  }
  log(Log::LOG_LEVEL_TRACE, "Read " + kind_ + " file : " + path);
  return bytes;
}

bool CacheFiles::writeFile(const std::string& name, const std::vector<char>& bytes) const {
  const std::string path = getBaseFilePath() + name;
  File file(std::fopen(path.c_str(), "wb"));
  bool ok = file != nullptr &&
            (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size());
  if (file != nullptr) ok = std::fclose(file.release()) == 0 && ok;
  if (!ok) {
    log(Log::LOG_LEVEL_ERROR, "Could NOT write file : " + path);
    return false;
  }
  log(Log::LOG_LEVEL_TRACE, "Wrote " + kind_ + " file : " + path);
  return true;
}

void CacheFiles::deleteFile(const std::string& name) const {
  const std::string path = getBaseFilePath() + name;
  if (std::remove(path.c_str()) != 0) {
    log(Log::LOG_LEVEL_ERROR, "Error removing file : " + path);
  } else {
    log(Log::LOG_LEVEL_TRACE, "Removed file : " + path);
  }
}

std::string CacheFiles::readablePath(const std::string& key) const {
  const std::string path = getBaseFilePath() + encodeFilename(key);
  File file(std::fopen(path.c_str(), "rb"));
  return file != nullptr ? path : "";
}

void CacheFiles::sanitizeDiskFiles() const {
  const std::string path = getBaseFilePath() + recordsName_;
  const std::string temp = getBaseFilePath() + "temp";
  log(Log::LOG_LEVEL_TRACE, "syncdisk called with filePath as " + path);
  std::ifstream in(path, std::ios::binary);
  File out(std::fopen(temp.c_str(), "w"));
  if (!in.is_open()) {
    log(OpenFailureLevel(path), "Error in opening records file for syncing");
    out.reset();
    std::remove(temp.c_str());
    return;
  }
  const int64_t current = static_cast<int64_t>(now());
  std::string key, expiryText;
  while (in >> key >> expiryText) {
    int64_t expiry = 0;
    if (!parseExpiry(expiryText, &expiry)) {
      deleteFile(encodeFilename(key));
    } else if (expiry >= current) {
      if (out != nullptr) {
        writeRecord(out.get(), key, expiryText);
        std::fflush(out.get());
      }
    } else {
      // A key may be a URL with filled placeholders: the line names its body file.
      log(Log::LOG_LEVEL_TRACE, "syncdisk delete file as ttl is expired url is " +
                                    encodeFilename(key) + " " + expiryText);
      deleteFile(encodeFilename(key));
    }
  }
  in.close();
  // A records file that could not be copied is kept as it is.
  if (out == nullptr || std::fclose(out.release()) != 0) return;
  std::remove(path.c_str());
  std::rename(temp.c_str(), path.c_str());
}

std::map<std::string, uint64_t> CacheFiles::readDiskCacheRecords() const {
  std::map<std::string, uint64_t> records;
  const std::string path = getBaseFilePath() + recordsName_;
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    log(OpenFailureLevel(path), "Error in opening disk cache file");
    return records;
  }
  std::string key, expiryText;
  while (in >> key >> expiryText) {
    int64_t expiry = 0;
    if (!parseExpiry(expiryText, &expiry) || expiry < 0) continue;
    records.emplace(key, static_cast<uint64_t>(expiry));
  }
  log(Log::LOG_LEVEL_TRACE, "Read disk cache records from disk");
  return records;
}

void CacheFiles::writeDiskCacheRecords(const std::map<std::string, uint64_t>& records) const {
  File out(std::fopen((getBaseFilePath() + recordsName_).c_str(), "w"));
  if (out != nullptr) {
    for (const auto& [key, expiry] : records) {
      if (!isRecordableKey(key)) continue;
      writeRecord(out.get(), key, std::to_string(expiry));
    }
  }
  log(Log::LOG_LEVEL_TRACE, "Flushed disk cache records to disk");
}

}  // namespace ravlen
