// The desktop host's frame around the app.
#include "tools/desktop/desktop_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include "Classes/AppController.h"
#include "platform/engine/desktop/desktop_window.h"
#include "platform/engine/director.h"
#include "talk/base/timeutils.h"

namespace fenn_desktop {

DesktopHost::DesktopHost(vistrel::DesktopWindow& window, AppController& controller, std::string screenshot)
    : window_(window), controller_(controller), screenshot_(std::move(screenshot)) {}

bool DesktopHost::ended() const { return vistrel::Director::getInstance()->isEnded(); }

bool DesktopHost::pump() {
  if (closed_) return false;
  const vistrel::DesktopWindow::Events events = window_.pumpEvents(&controller_);
  if (events.screenshotWanted) saveScreenshot();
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
  next_frame_ = next_frame_ < 0 ? now + kFrameNanos : next_frame_ + kFrameNanos;
  if (next_frame_ < now) next_frame_ = now;  // a slow frame: no catching up
  const double due = director->secondsUntilDue();
  if (due * talk_base::kNumNanosecsPerSec <= static_cast<double>(next_frame_ - now)) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(next_frame_ - now));
    return;
  }
  double wait = due;
  if (deadline_nanos >= 0) {
    wait = std::min(wait, static_cast<double>(deadline_nanos - now) / talk_base::kNumNanosecsPerSec);
  }
  window_.waitEvents(wait);
  director->mainLoop();
  next_frame_ = talk_base::TimeNanos();
}

void DesktopHost::saveScreenshot() const {
  if (screenshot_.empty()) return;
  if (window_.saveScreenshot(screenshot_)) {
    std::printf("screenshot: %s\n", screenshot_.c_str());
  } else {
    std::fprintf(stderr, "fenn_desktop: cannot write the screenshot %s\n", screenshot_.c_str());
  }
  std::fflush(stdout);
}

}  // namespace fenn_desktop
