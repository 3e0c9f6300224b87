// The body files and the records file of a disk cache in the engine's
// writable directory, shared by the web cache, the picture cache and the
// split-file joiner.
#ifndef SHARED_SERVICES_CACHE_FILES_H_
#define SHARED_SERVICES_CACHE_FILES_H_

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ravlen {

// A body file is named by the MD5 of its key plus ".oimg"; the records file
// holds one line per entry: the key, a blank, the expiry in seconds since
// 1970. Every log line goes out under |tag| with its outside text as an
// argument of "%s". Main thread.
class CacheFiles {
 public:
  // |kind| names the bodies in the log lines ("WebPage", "image").
  CacheFiles(std::string tag, std::string kind, std::string recordsName);

  // Seconds since 1970 on the process clock.
  static uint64_t now();
  // now() plus |ttl|, at most the largest expiry a records file can hold.
  static uint64_t expiryAfter(uint64_t ttl);
  // Whether |key| can stand in a records file: not empty, no white space.
  static bool isRecordableKey(const std::string& key);

  // The writable directory's path, ending in a separator.
  std::string getBaseFilePath() const;
  // The key's MD5 in lower-case hexadecimal plus ".oimg".
  std::string encodeFilename(const std::string& key) const;
  // The whole file |name| of the directory, or null when it cannot be read.
  std::unique_ptr<std::vector<char>> readFile(const std::string& name) const;
  // Creates or truncates |name| and writes |bytes|; true when written.
  bool writeFile(const std::string& name, const std::vector<char>& bytes) const;
  void deleteFile(const std::string& name) const;
  // The full path of |key|'s body file when it can be opened for reading;
  // else empty.
  std::string readablePath(const std::string& key) const;

  // Rewrites the records file keeping the lines whose expiry parses and is
  // not before now, through "temp"; the body files of the others go.
  void sanitizeDiskFiles() const;
  // The records file's pairs; the first pair of a key wins.
  std::map<std::string, uint64_t> readDiskCacheRecords() const;
  // Writes |records| in key order as the new records file.
  void writeDiskCacheRecords(const std::map<std::string, uint64_t>& records) const;

  const std::string& tag() const { return tag_; }

 private:
  void log(unsigned level, const std::string& text) const;

  const std::string tag_;
  const std::string kind_;
  const std::string recordsName_;
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_CACHE_FILES_H_
