// The test's own X client.
#include "platform/engine/desktop/testing/x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdio>

namespace vistrel {
namespace testing {

namespace {

// Acts as the user and the window manager towards a window owned by another client. findWindow()
// has to succeed first, since it stores the window that input, resizing and pixel reads refer to.
// Requests that change something end in sync(), so the server has handled them when the method
// returns, though the other client may not have read its events yet.
Display* dpy(void* display) { return static_cast<Display*>(display); }

// Xlib's default handler ends the process on any error; a test reports it.
int recordError(Display*, XErrorEvent* error) {
  std::fprintf(stderr, "x_client: X error %d (request %d)\n", error->error_code, error->request_code);
  return 0;
}

}  // namespace

XClient::XClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  XSetErrorHandler(recordError);
}

XClient::~XClient() {
  if (display_ != nullptr) XCloseDisplay(dpy(display_));
}

bool XClient::findWindow(const std::string& title) {
  Display* d = dpy(display_);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  window_ = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) != 0) {
    // Looks at the root's direct children only, so a window manager that puts windows inside
    // frames of its own would hide the title.
    for (unsigned int i = 0; i < count && window_ == 0; ++i) {
      char* name = nullptr;
      if (XFetchName(d, children[i], &name) != 0 && name != nullptr) {
        if (title == name) window_ = children[i];
        XFree(name);
      }
    }
    if (children != nullptr) XFree(children);
  }
  XWindowAttributes attributes;
  // A window that is found but not yet viewable gives false while window_ stays set, so callers
  // poll.
  return window_ != 0 && XGetWindowAttributes(d, window_, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

void XClient::pointerTo(int x, int y) {
  Display* d = dpy(display_);
  int rx = 0, ry = 0;
  Window child = 0;
  // XTEST takes root coordinates: with the window at (400, 352), the position (100, 80) becomes
  // (500, 432).
  XTranslateCoordinates(d, window_, DefaultRootWindow(d), x, y, &rx, &ry, &child);
  XTestFakeMotionEvent(d, -1, rx, ry, 0);
  sync();
}

void XClient::button(bool down) {
  XTestFakeButtonEvent(dpy(display_), 1, down ? True : False, 0);
  sync();
}

void XClient::key(const std::string& name) {
  Display* d = dpy(display_);
  focusWindow();
  const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(name.c_str()));
  XTestFakeKeyEvent(d, code, True, 0);
  XTestFakeKeyEvent(d, code, False, 0);
  sync();
}

void XClient::focusWindow() {
  XSetInputFocus(dpy(display_), window_, RevertToParent, CurrentTime);
  sync();
}

void XClient::focusNothing() {
  // With the focus on None the window gets a focus-out event and key presses are dropped.
  XSetInputFocus(dpy(display_), None, RevertToParent, CurrentTime);
  sync();
}

void XClient::resize(int width, int height) {
  XResizeWindow(dpy(display_), window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
  sync();
}

void XClient::setHidden(bool hidden) {
  Display* d = dpy(display_);
  const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
  Atom values[] = {XInternAtom(d, "_NET_WM_STATE_HIDDEN", False)};
  // Replacing with zero values leaves the property empty, which takes the hidden state away.
  XChangeProperty(d, window_, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(values),
                  hidden ? 1 : 0);
  sync();
}

void XClient::askToClose() {
  Display* d = dpy(display_);
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  // A polite request the client may answer as it likes; the window is not destroyed by it.
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window_, False, NoEventMask, &event);
  sync();
}

bool XClient::size(int* width, int* height) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(dpy(display_), window_, &attributes) == 0) return false;
  *width = attributes.width;
  *height = attributes.height;
  return true;
}

uint32_t XClient::shownPixel(int x, int y) {
  XImage* image = XGetImage(dpy(display_), window_, x, y, 1, 1, AllPlanes, ZPixmap);
  // No real pixel can equal this, as the value below is cut to 24 bits.
  if (image == nullptr) return 0xffffffffu;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return static_cast<uint32_t>(pixel & 0xffffff);
}

void XClient::sync() { XSync(dpy(display_), False); }

}  // namespace testing
}  // namespace vistrel
