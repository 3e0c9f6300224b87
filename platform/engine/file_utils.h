// File utilities: the writable directory, resource search paths and
// whole-file reads and writes.
#ifndef PLATFORM_ENGINE_FILE_UTILS_H_
#define PLATFORM_ENGINE_FILE_UTILS_H_

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace vistrel {

// One per process, created on first use. Safe from any thread.
class FileUtils {
 public:
  static FileUtils* getInstance();

  FileUtils(const FileUtils&) = delete;
  FileUtils& operator=(const FileUtils&) = delete;

  // The app's own directory for files that survive a restart, ending in a
  // separator. Created when missing. Defaults to $HOME/.fenn/ (or
  // $TMPDIR/fenn/ without a home).
  std::string getWritablePath() const;
  // Moves the writable directory (tests point it at a temporary one).
  void setWritablePath(const std::string& path);

  // The directory the relative search paths and bare names are found in
  // (the app's bundled resources). Defaults to the working directory at
  // first use.
  void setDefaultResourceRootPath(const std::string& path);
  std::string getDefaultResourceRootPath() const;
  void setSearchPaths(const std::vector<std::string>& paths);
  // Appends |path| (or puts it first); a path already listed is left where it is.
  void addSearchPath(const std::string& path, bool front = false);
  // The search paths as given, each ending in a separator.
  std::vector<std::string> getSearchPaths() const;

  // The full path of |filename|: an absolute path that exists, else the
  // first existing match under each search path in order, then under the
  // resource root. Empty when there is none.
  std::string fullPathForFilename(const std::string& filename) const;
  bool isFileExist(const std::string& filename) const;
  bool isDirectoryExist(const std::string& path) const;
  static bool isAbsolutePath(const std::string& path);

  // The whole file found for |filename|; empty when missing or unreadable.
  std::string getStringFromFile(const std::string& filename) const;
  std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
  // Writes |data| to |full_path| through a temporary file and a rename, so a
  // reader sees the old or the new content, never a part. False on error.
  bool writeStringToFile(const std::string& data, const std::string& full_path) const;
  bool removeFile(const std::string& full_path) const;
  // Creates |path| and its missing parents.
  bool createDirectory(const std::string& path) const;

 private:
  FileUtils();
  std::string resolveLocked(const std::string& filename) const;

  mutable std::mutex mutex_;
  std::string writable_path_;  // guarded by mutex_
  std::string resource_root_;  // guarded by mutex_
  std::vector<std::string> search_paths_;  // guarded by mutex_
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_FILE_UTILS_H_
