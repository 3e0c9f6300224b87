// A virtual X server (Xvfb) for tests and benchmarks of the desktop window.
#ifndef PLATFORM_ENGINE_DESKTOP_TESTING_VIRTUAL_DISPLAY_H_
#define PLATFORM_ENGINE_DESKTOP_TESTING_VIRTUAL_DISPLAY_H_

#include <sys/types.h>

#include <string>

namespace vistrel {
namespace testing {

// Starts Xvfb on a free display number and points DISPLAY at it; the
// destructor stops the server and restores DISPLAY.
class VirtualDisplay {
 public:
  VirtualDisplay(int width = 1280, int height = 1024);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // False when Xvfb could not be started; error() says why.
  bool ok() const { return !name_.empty(); }
  const std::string& error() const { return error_; }
  // ":N".
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::string error_;
  std::string previous_;
  bool had_previous_ = false;
};

}  // namespace testing
}  // namespace vistrel

#endif  // PLATFORM_ENGINE_DESKTOP_TESTING_VIRTUAL_DISPLAY_H_
