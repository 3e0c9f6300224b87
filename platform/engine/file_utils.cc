// File utilities.
#include "platform/engine/file_utils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace vistrel {

namespace fs = std::filesystem;

namespace {

std::string withSeparator(std::string path) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

std::string defaultWritablePath() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return withSeparator(home) + ".fenn/";
  }
  const char* tmp = std::getenv("TMPDIR");
  return withSeparator(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "fenn/";
}

bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils* utils = new FileUtils();
  return utils;
}

FileUtils::FileUtils() : writable_path_(defaultWritablePath()) {
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  if (!ec) resource_root_ = withSeparator(cwd.string());
}

std::string FileUtils::getWritablePath() const {
  std::string path;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    path = writable_path_;
  }
  createDirectory(path);
  return path;
}

void FileUtils::setWritablePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  writable_path_ = path.empty() ? defaultWritablePath() : withSeparator(path);
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  resource_root_ = withSeparator(path);
}

std::string FileUtils::getDefaultResourceRootPath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return resource_root_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(mutex_);
  search_paths_.clear();
  for (const std::string& p : paths) search_paths_.push_back(withSeparator(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string entry = withSeparator(path);
  // Each launch adds its paths again: a path already listed keeps its place.
  if (std::find(search_paths_.begin(), search_paths_.end(), entry) != search_paths_.end()) return;
  if (front) {
    search_paths_.insert(search_paths_.begin(), entry);
  } else {
    search_paths_.push_back(entry);
  }
}

std::vector<std::string> FileUtils::getSearchPaths() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return search_paths_;
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string FileUtils::resolveLocked(const std::string& filename) const {
  if (filename.empty()) return std::string();
  if (isAbsolutePath(filename)) return isRegularFile(filename) ? filename : std::string();
  for (const std::string& dir : search_paths_) {
    const std::string base = isAbsolutePath(dir) ? dir : resource_root_ + dir;
    const std::string candidate = base + filename;
    if (isRegularFile(candidate)) return candidate;
  }
  const std::string candidate = resource_root_ + filename;
  return isRegularFile(candidate) ? candidate : std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return resolveLocked(filename);
}

bool FileUtils::isFileExist(const std::string& filename) const {
  return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
  const std::string path = fullPathForFilename(filename);
  if (path.empty()) return std::string();
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
  const std::string text = getStringFromFile(filename);
  return std::vector<uint8_t>(text.begin(), text.end());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& full_path) const {
  if (full_path.empty()) return false;
  const std::string temp = full_path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      fs::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, full_path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool FileUtils::removeFile(const std::string& full_path) const {
  std::error_code ec;
  return !full_path.empty() && fs::remove(full_path, ec) && !ec;
}

bool FileUtils::createDirectory(const std::string& path) const {
  if (path.empty()) return false;
  std::error_code ec;
  if (fs::is_directory(path, ec)) return true;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

}  // namespace vistrel
