// The desktop host's frame around the app: the window's events delivered to
// the controller, the frame shown, and the close button handled as a phone
// handles an app swiped away (the background steps, then the end).
#ifndef TOOLS_DESKTOP_DESKTOP_HOST_H_
#define TOOLS_DESKTOP_DESKTOP_HOST_H_

#include <string>

class AppController;

namespace vistrel {
class DesktopWindow;
}

namespace fenn_desktop {

class DesktopHost {
 public:
  // |screenshot|: the file the frames go to, empty for none. F12 writes a new
  // file each press, FILE with a number before the extension ("shot-1.png");
  // saveScreenshot writes FILE itself.
  DesktopHost(vistrel::DesktopWindow& window, AppController& controller, std::string screenshot);

  // Delivers the window's pending events to the app. False once the app is
  // to stop: the window was closed (the app then is in the background) or the
  // director has ended.
  bool pump();
  // The window's close, also for a run whose time is up: the background
  // steps run unless the app is in the background already.
  void close();
  // Draws and shows the running scene.
  void present();
  // Writes the frame last shown to the screenshot file, if one is set.
  void saveScreenshot() const;
  // Writes it to the next numbered file that does not exist yet (F12).
  void saveNumberedScreenshot();

  bool closed() const { return closed_; }
  bool ended() const;

 private:
  vistrel::DesktopWindow& window_;
  AppController& controller_;
  std::string screenshot_;
  int lastNumber_ = 0;  // of the last numbered screenshot
  bool closed_ = false;
};

}  // namespace fenn_desktop

#endif  // TOOLS_DESKTOP_DESKTOP_HOST_H_
