// A temporary directory for one test, removed with its contents afterwards.
#ifndef SHARED_FOUNDATION_TESTS_TEMP_DIR_H_
#define SHARED_FOUNDATION_TESTS_TEMP_DIR_H_

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ravlen {
namespace testing {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fenn-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern + "/" : std::string();
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory, with a trailing separator.
  const std::string& path() const { return path_; }

  // Writes |content| to |name| inside the directory; returns the full path.
  std::string Write(const std::string& name, const std::string& content) const {
    std::string full = path_ + name;
    std::ofstream(full, std::ios::binary) << content;
    return full;
  }

 private:
  std::string path_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing
}  // namespace ravlen

#endif  // SHARED_FOUNDATION_TESTS_TEMP_DIR_H_
