// Protected storage for credentials: texts by name, each in a file only the user can read,
// kept apart from the engine's settings store.
#pragma once

#include <mutex>
#include <string>

namespace fenn::android {

class ProtectedStorage {
 public:
  static ProtectedStorage* getInstance();

  // The directory that holds the files; created (mode 0700) on the first write. Until one is
  // set, writes fail and reads find nothing.
  void setDirectory(const std::string& directory);
  std::string getDirectory() const;

  // Stores the text under the name, replacing the old one atomically (write a temporary file,
  // then rename); the file has mode 0600. False on any failure, which leaves the old text.
  bool write(const std::string& name, const std::string& text);
  // The stored text; false (and the text untouched) when none is stored.
  bool read(const std::string& name, std::string* text) const;
  // The stored text, or the fallback.
  std::string read(const std::string& name, const std::string& fallback = "") const;
  // Removes the text; true when nothing is stored under the name afterwards.
  bool clear(const std::string& name);

  // The file of a name: the name in hexadecimal, so no name can leave the directory.
  std::string pathOf(const std::string& name) const;

 private:
  ProtectedStorage() = default;

  mutable std::mutex mutex_;
  std::string directory_;
};

}  // namespace fenn::android
