// The desktop host's frame around the app.
#include "tools/desktop/desktop_host.h"

#include <cstdio>
#include <utility>

#include "Classes/AppController.h"
#include "platform/engine/desktop/desktop_window.h"
#include "platform/engine/director.h"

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
