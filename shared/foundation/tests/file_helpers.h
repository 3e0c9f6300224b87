// Whole-file reads and writes for the foundation tests.
#ifndef SHARED_FOUNDATION_TESTS_FILE_HELPERS_H_
#define SHARED_FOUNDATION_TESTS_FILE_HELPERS_H_

#include <fstream>
#include <iterator>
#include <string>

namespace ravlen {
namespace testing {

// Writes |content| to |path|, replacing the file; returns the path.
inline std::string WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  return path;
}

// The whole file, or empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing
}  // namespace ravlen

#endif  // SHARED_FOUNDATION_TESTS_FILE_HELPERS_H_
