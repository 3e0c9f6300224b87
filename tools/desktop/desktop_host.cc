// The desktop host's frame around the app.
#include "tools/desktop/desktop_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "Classes/AppController.h"
#include "platform/engine/desktop/desktop_window.h"
#include "platform/engine/director.h"
#include "talk/base/timeutils.h"

namespace fenn_desktop {

// Keeps the window, the controller and the director in step for a frame loop: pump first, then the
// director's frame, present and waitForNextFrame, until pump returns false. The window and
// controller are held by reference, so both must outlive the host.
DesktopHost::DesktopHost(vistrel::DesktopWindow& window, AppController& controller, std::string screenshot)
    : window_(window), controller_(controller), screenshot_(std::move(screenshot)) {}

bool DesktopHost::ended() const { return vistrel::Director::getInstance()->isEnded(); }

bool DesktopHost::pump() {
  if (closed_) return false;
  const vistrel::DesktopWindow::Events events = window_.pumpEvents(&controller_);
  // Handled before the close, so a press delivered in the same batch as the close still gets its
  // file.
  if (events.screenshotWanted) saveNumberedScreenshot();
  if (events.closed) close();
  return !closed_ && !ended();
}

void DesktopHost::close() {
  if (closed_) return;
  closed_ = true;
  if (!controller_.IsApplicationRunningInBackground()) controller_.enterBackground();
  std::printf("closed\n");
  std::fflush(stdout);
}

void DesktopHost::present() {
  if (!ended()) window_.present();
}

void DesktopHost::waitForNextFrame(int64_t deadline_nanos) {
  constexpr int64_t kFrameNanos = talk_base::kNumNanosecsPerSec / 60;
  vistrel::Director* director = vistrel::Director::getInstance();
  const int64_t now = talk_base::TimeNanos();
  // Ticks advance from the previous tick, not from now, so a frame's own work shortens the sleep:
  // 4 ms of work after a tick leaves about 12.7 ms.
  next_frame_ = next_frame_ < 0 ? now + kFrameNanos : next_frame_ + kFrameNanos;
  if (next_frame_ < now) next_frame_ = now;  // a slow frame: no catching up
  const double due = director->secondsUntilDue();
  if (due * talk_base::kNumNanosecsPerSec <= static_cast<double>(next_frame_ - now)) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(next_frame_ - now));
    return;
  }
  double wait = due;
  if (deadline_nanos >= 0) {
    // The nearer of timer and deadline wins: a timer due in 5 s with the deadline 2 s away waits
    // at most 2 s.
    wait = std::min(wait, static_cast<double>(deadline_nanos - now) / talk_base::kNumNanosecsPerSec);
  }
  window_.waitEvents(wait);
  director->mainLoop();
  // Restarts the ticks here, as the old one went stale during the wait; the next call adds 1/60 s
  // to this.
  next_frame_ = talk_base::TimeNanos();
}

namespace {

void Save(vistrel::DesktopWindow& window, const std::string& file) {
  if (window.saveScreenshot(file)) {
    std::printf("screenshot: %s\n", file.c_str());
  } else {
    std::fprintf(stderr, "fenn_desktop: cannot write the screenshot %s\n", file.c_str());
  }
  std::fflush(stdout);
}

// "dir/shot.png" and 3 make "dir/shot-3.png"; a name without an extension gets the number at its end.
std::string Numbered(const std::string& file, int number) {
  const std::filesystem::path path(file);
  // Only the last extension is split off: "a.b.png" and 2 make "a.b-2.png".
  std::filesystem::path name = path.stem();
  name += "-" + std::to_string(number);
  name += path.extension();
  return (path.parent_path() / name).string();
}

}  // namespace

void DesktopHost::saveScreenshot() const {
  if (!screenshot_.empty()) Save(window_, screenshot_);
}

void DesktopHost::saveNumberedScreenshot() {
  if (screenshot_.empty()) return;
  std::error_code ec;
  std::string file;
  do {
    // The count carries on between presses; a new host starts at 1 and skips files already there.
    // With |ec|, a failed check counts as not existing, which ends the loop and leaves Save to
    // report the trouble.
    file = Numbered(screenshot_, ++lastNumber_);
  } while (std::filesystem::exists(file, ec));
  Save(window_, file);
}

}  // namespace fenn_desktop
