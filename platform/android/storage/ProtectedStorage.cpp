// Protected storage for credentials, one 0600 file per name.
#include "platform/android/storage/ProtectedStorage.h"

#include <android/log.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fenn::android {
namespace {

constexpr const char* kTag = "ProtectedStorage";

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The name in hexadecimal keeps every name inside the directory.
std::string pathIn(const std::string& directory, const std::string& name) {
  static const char kHex[] = "0123456789abcdef";
  std::string path = directory + "/";
  for (unsigned char c : name) {
    path.push_back(kHex[c >> 4]);
    path.push_back(kHex[c & 15]);
  }
  return path + ".secret";
}

}  // namespace

ProtectedStorage* ProtectedStorage::getInstance() {
  static ProtectedStorage storage;
  return &storage;
}

void ProtectedStorage::setDirectory(const std::string& directory) {
  std::lock_guard<std::mutex> lock(mutex_);
  directory_ = directory;
  while (directory_.size() > 1 && directory_.back() == '/') directory_.pop_back();
}

std::string ProtectedStorage::getDirectory() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return directory_;
}

std::string ProtectedStorage::pathOf(const std::string& name) const {
  return pathIn(getDirectory(), name);
}

bool ProtectedStorage::write(const std::string& name, const std::string& text) {
  if (name.empty() || getDirectory().empty()) {
    __android_log_write(ANDROID_LOG_ERROR, kTag, "No directory or no name: nothing stored");
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (::mkdir(directory_.c_str(), 0700) != 0 && errno != EEXIST) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "Cannot create the directory: %s", std::strerror(errno));
    return false;
  }
  const std::string path = pathIn(directory_, name);
  const std::string temporary = path + ".tmp";
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "Cannot create a file: %s", std::strerror(errno));
    return false;
  }
  // The mode is set explicitly so that a wide umask cannot matter.
  bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    __android_log_print(ANDROID_LOG_ERROR, kTag, "Cannot store a text: %s", std::strerror(errno));
    ::unlink(temporary.c_str());
  }
  return ok;
}

bool ProtectedStorage::read(const std::string& name, std::string* text) const {
  if (name.empty() || getDirectory().empty()) return false;
  const std::string path = pathOf(name);
  std::lock_guard<std::mutex> lock(mutex_);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string content;
  char buffer[4096];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (text) *text = std::move(content);
  return true;
}

std::string ProtectedStorage::read(const std::string& name, const std::string& fallback) const {
  std::string text;
  return read(name, &text) ? text : fallback;
}

bool ProtectedStorage::clear(const std::string& name) {
  if (name.empty() || getDirectory().empty()) return false;
  const std::string path = pathOf(name);
  std::lock_guard<std::mutex> lock(mutex_);
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace fenn::android
