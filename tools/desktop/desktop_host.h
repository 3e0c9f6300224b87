// The desktop host's frame around the app: the window's events delivered to
// the controller, the frame shown, and the close button handled as a phone
// handles an app swiped away (the background steps, then the end).
#ifndef TOOLS_DESKTOP_DESKTOP_HOST_H_
#define TOOLS_DESKTOP_DESKTOP_HOST_H_

#include <cstdint>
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
  // Draws and shows the running scene where it changed.
  void present();
  // Waits before the next frame. While the app has work in every frame (an
  // action, a frame update), that is until the next 1/60 s tick; else until
  // its next timer is due, an event arrives (input, the window's, a function
  // queued for the main thread), or the clock reaches |deadline_nanos|
  // (negative: none). After such a wait the frame for the time waited runs at
  // once, so that what the events start counts its time from then on.
  void waitForNextFrame(int64_t deadline_nanos);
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
  int64_t next_frame_ = -1;
};

}  // namespace fenn_desktop

#endif  // TOOLS_DESKTOP_DESKTOP_HOST_H_
