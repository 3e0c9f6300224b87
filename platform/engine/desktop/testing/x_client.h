// A second client of the X server, for tests: finds a window by its title,
// sends input through the server's event queue (XTEST) and reads back what
// the window shows. Kept apart from Xlib's macros.
#ifndef PLATFORM_ENGINE_DESKTOP_TESTING_X_CLIENT_H_
#define PLATFORM_ENGINE_DESKTOP_TESTING_X_CLIENT_H_

#include <cstdint>
#include <string>

namespace vistrel {
namespace testing {

class XClient {
 public:
  // Connects to |display| (":N").
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool connected() const { return display_ != nullptr; }
  // Looks for a top-level window titled |title|; true once it is mapped.
  bool findWindow(const std::string& title);

  // Input, positions inside the window.
  void pointerTo(int x, int y);
  void button(bool down);
  // A key by its X name ("Escape", "a", "BackSpace", "Return"), pressed and
  // released, the window given the keyboard focus first.
  void key(const std::string& name);
  void focusWindow();
  void focusNothing();

  // What a window manager does: the resize, minimise or restore (the
  // _NET_WM_STATE property) and the close button (WM_DELETE_WINDOW).
  void resize(int width, int height);
  void setHidden(bool hidden);
  void askToClose();

  // The window's size as the server has it; false when unknown.
  bool size(int* width, int* height);
  // The window's pixel as 0xRRGGBB.
  uint32_t shownPixel(int x, int y);
  // Waits for the server to have handled every request.
  void sync();

 private:
  void* display_ = nullptr;  // Display*
  unsigned long window_ = 0;
};

}  // namespace testing
}  // namespace vistrel

#endif  // PLATFORM_ENGINE_DESKTOP_TESTING_X_CLIENT_H_
