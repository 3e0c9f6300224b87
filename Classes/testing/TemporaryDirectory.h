// A temporary writable directory for the headless game programs.
#ifndef CLASSES_TESTING_TEMPORARYDIRECTORY_H_
#define CLASSES_TESTING_TEMPORARYDIRECTORY_H_

#include <string>

namespace offline_testing {

// A temporary writable directory, removed with the object; an empty path
// when it could not be made.
class TemporaryDirectory {
 public:
  explicit TemporaryDirectory(const std::string& prefix = "offline_game");
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace offline_testing

#endif  // CLASSES_TESTING_TEMPORARYDIRECTORY_H_
