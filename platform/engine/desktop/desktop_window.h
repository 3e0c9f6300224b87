// A desktop window for the engine: shows the running scene, and turns the
// mouse and keyboard into the touches and keys a phone reports.
#ifndef PLATFORM_ENGINE_DESKTOP_DESKTOP_WINDOW_H_
#define PLATFORM_ENGINE_DESKTOP_DESKTOP_WINDOW_H_

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/geometry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace vistrel {

class Application;
class Renderer;

// The window is the phone's screen: the GL view's frame keeps the size the
// window opened with, and a resized window shows that frame scaled to fit,
// bars where the aspects differ. Main thread only; one window a process.
class DesktopWindow {
 public:
  // What pumpEvents() saw besides touches and keys.
  struct Events {
    bool closed = false;            // the window was closed or the process asked to quit
    bool screenshotWanted = false;  // F12
  };

  // Opens a window of |frame| pixels titled |title| and gives the director a
  // GL view of that frame (or sets the frame of the one it has). Null, with
  // |error| set, when there is no display or the window cannot be made.
  static std::unique_ptr<DesktopWindow> open(const Size& frame, const std::string& title,
                                             std::string* error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Delivers the window's pending events: the left mouse button as finger 0
  // (cancelled when the window loses the focus), Escape and the browser's
  // back key as the back key, typed text, backspace and return to the field
  // being edited, minimising and restoring as |app|'s background and
  // foreground (|app| may be null).
  Events pumpEvents(Application* app);

  // Draws the running scene where it changed since the last frame and
  // shows it. A frame like the last one, in a window that still shows it,
  // is neither drawn nor shown. True when a frame was shown.
  bool present();
  // Waits until an event arrives (input, the window's, or a function queued
  // for the main thread) or |seconds| have passed; the event stays for
  // pumpEvents().
  void waitEvents(double seconds);
  // The frames present() has shown.
  uint64_t shownFrames() const { return shown_frames_; }
  // The last frame present() drew, as a PNG file; false if none was drawn or
  // the file cannot be written.
  bool saveScreenshot(const std::string& path) const;

  // The window's size as of the last pumpEvents(), in window coordinates.
  Size windowSize() const;

 private:
  DesktopWindow() = default;
  // Where the scaled frame lies in the output, in its pixels: what present()
  // draws and what the mouse is mapped through.
  struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  FrameRect frameRect() const;
  // A window position to a frame pixel through the scaling and the bars.
  Vec2 windowToFrame(int x, int y) const;
  Vec2 frameToWorld(const Vec2& pixel) const;
  void syncTextInput();
  void keyDown(int sym, bool repeat);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int frame_width_ = 0;
  int frame_height_ = 0;
  bool mouse_down_ = false;
  bool minimised_ = false;
  bool text_input_ = false;
  std::unique_ptr<Renderer> picture_;  // the last frame, remade when the view's size changes
  bool has_frame_ = false;
  // Frames still to show whether or not they changed: the window lost what
  // it showed (exposed, resized, restored), and its drawable may take a new
  // size a frame late.
  int shows_owed_ = 1;
  int shown_output_w_ = 0;
  int shown_output_h_ = 0;
  uint64_t shown_frames_ = 0;
  uint32_t wake_event_ = 0;
  int last_width_ = 0;
  int last_height_ = 0;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_DESKTOP_DESKTOP_WINDOW_H_
