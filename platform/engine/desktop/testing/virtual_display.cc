// Xvfb started with -displayfd: the server writes its display number to a
// pipe once it accepts connections.
#include "platform/engine/desktop/testing/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vistrel {
namespace testing {

namespace {

// Forks a child that becomes Xvfb and waits on a pipe for the display number it picked. The name
// is set only when a number arrives, which is what ok() tests, and DISPLAY changes only then. The
// limit applies to the wait for each byte.
constexpr int kStartMillis = 20000;

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
  // Copied, as the setenv() below may invalidate the pointer.
  if (const char* display = std::getenv("DISPLAY")) {
    had_previous_ = true;
    previous_ = display;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "no pipe";
    return;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string fd = std::to_string(fds[1]);
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    // The server goes with the test, and keeps none of its output streams.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    // Reached only if Xvfb cannot be run; _exit() skips the exit handlers copied from the test.
    _exit(127);
  }
  // With this end closed, a child that dies gives end of file instead of a full timeout.
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    error_ = "cannot fork";
    return;
  }
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  while (poll(&p, 1, kStartMillis) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1) break;
    if (c == '\n') break;
    number.push_back(c);
  }
  close(fds[0]);
  if (number.empty()) {
    error_ = "Xvfb did not start (is the xvfb package installed?)";
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return;
  }
  // The bytes "99" and a newline give ":99".
  name_ = ":" + number;
  setenv("DISPLAY", name_.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (had_previous_) {
    setenv("DISPLAY", previous_.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

}  // namespace testing
}  // namespace vistrel
