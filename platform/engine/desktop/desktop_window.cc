// The desktop window on SDL2: presents the software renderer's frame through
// a streaming texture and feeds mouse and keys to the engine.
#include "platform/engine/desktop/desktop_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/engine/application.h"
#include "platform/engine/director.h"
#include "platform/engine/event.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/glview.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/soft_keyboard.h"
#include "platform/engine/touch_input.h"

namespace vistrel {

namespace {

// Opens an SDL window for the engine and links the two in both directions. Input enters through
// pumpEvents(), which maps positions from window to frame to world and hands them to TouchInput,
// SoftKeyboard or the key dispatcher. Pictures leave through present(), which renders into
// picture_, uploads what changed to texture_ and copies that to the output. Both directions use
// frameRect(), so a press lands on the pixel seen under the pointer. Window events raise
// shows_owed_, which makes present() show a frame even when the scene stood still.
constexpr int kMouseFinger = 0;

void sendKey(EventKeyboard::KeyCode code, bool pressed) {
  EventKeyboard event(code, pressed);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const Size& frame, const std::string& title,
                                                   std::string* error) {
  // Rounded before the range check: a side of 479.6 opens as 480, one of 0.4 becomes 0 and is
  // refused.
  const int width = static_cast<int>(std::lround(frame.width));
  const int height = static_cast<int>(std::lround(frame.height));
  if (width < 1 || height < 1 || width > Renderer::kMaxSide || height > Renderer::kMaxSide) {
    *error = "the window size is out of range";
    return nullptr;
  }
  // Without a window system SDL falls back to drivers that show nothing.
  auto set = [](const char* name) {
    // A variable that is set but empty counts as not set.
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  // Naming a driver in SDL_VIDEODRIVER passes this check and the one after the init, so a driver
  // that shows nothing can still be chosen on purpose.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    *error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // A display that cannot be reached makes SDL fall back in the same way.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!set("SDL_VIDEODRIVER") &&
      (driver == nullptr || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0))) {
    // No DesktopWindow exists yet whose destructor would balance the init, so it is balanced here.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *error = "no display (the window system cannot be reached)";
    return nullptr;
  }
  // From here on an early return destroys this object, and its destructor frees whatever was made
  // and quits the video subsystem.
  std::unique_ptr<DesktopWindow> window(new DesktopWindow());
  window->frame_width_ = width;
  window->frame_height_ = height;
  window->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window->window_ != nullptr) {
    // The frame is drawn in software and only copied to the window: SDL's
    // own software renderer does that without loading a GL driver (a
    // software GL alone is tens of megabytes).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE);
    if (window->renderer_ == nullptr) window->renderer_ = SDL_CreateRenderer(window->window_, -1, 0);
  }
  // Covers a failed window too, as renderer_ then stays null. The error text is copied before the
  // destructor makes further SDL calls.
  if (window->renderer_ == nullptr) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // The colour SDL_RenderClear() uses in present(), and so the colour of the bars.
  SDL_SetRenderDrawColor(window->renderer_, 0, 0, 0, 255);
  // text_input_ starts out false and SDL may start with text input on. Without this call
  // syncTextInput() would see no difference and leave it on.
  SDL_StopTextInput();

  Director* director = Director::getInstance();
  // A function queued for the main thread ends a wait in waitEvents().
  window->wake_event_ = SDL_RegisterEvents(1);
  // When SDL has no event number left there is no wake hook, and a wait then lasts until some
  // other event or its timeout.
  if (window->wake_event_ != static_cast<uint32_t>(-1)) {
    const uint32_t type = window->wake_event_;
    // The hook can run on the thread that queues the function, so it does no more than push an
    // event. It captures the type by value and holds no pointer to the window.
    director->getScheduler()->setQueueWake([type] {
      SDL_Event wake;
      SDL_zero(wake);
      wake.type = type;
      SDL_PushEvent(&wake);
    });
  }
  if (GLView* view = director->getOpenGLView()) {
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
  } else {
    director->setOpenGLView(GLView::createWithRect(title, Rect(0, 0, static_cast<float>(width),
                                                               static_cast<float>(height))));
  }
  return window;
}

// The wake hook goes first, so that later queued functions push no events into a video subsystem
// that has quit. The texture belongs to the renderer and the renderer to the window, hence the
// order. Each pointer is tested because open() may drop a half-made window.
DesktopWindow::~DesktopWindow() {
  if (Director* director = Director::peekInstance()) director->getScheduler()->setQueueWake(nullptr);
  TouchInput::getInstance()->cancelAll();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size DesktopWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Size(static_cast<float>(w), static_cast<float>(h));
}

// Takes the smaller of the two ratios so that the whole frame fits, and halves what is left over
// for the bars. A 480 x 320 frame in an 880 x 480 output has the ratios 1.83 and 1.5: it is drawn
// 720 x 480 at x = 80, y = 0.
DesktopWindow::FrameRect DesktopWindow::frameRect() const {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const float fit = std::min(static_cast<float>(ow) / frame_width_, static_cast<float>(oh) / frame_height_);
  FrameRect rect;
  rect.w = static_cast<int>(std::lround(frame_width_ * fit));
  rect.h = static_cast<int>(std::lround(frame_height_ * fit));
  rect.x = (ow - rect.w) / 2;
  rect.y = (oh - rect.h) / 2;
  return rect;
}

// The inverse of frameRect(): with the frame drawn 720 x 480 at x = 80, the position (230, 240)
// gives ((230 - 80) / 1.5, 240 / 1.5) = (100, 160). Positions on a bar give values outside the
// frame, which the caller has to expect.
Vec2 DesktopWindow::windowToFrame(int x, int y) const {
  // Mouse positions come in window coordinates; the output may have more
  // pixels than that on a high-density screen.
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const float density = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
  const FrameRect rect = frameRect();
  const float sx = static_cast<float>(rect.w) / frame_width_;
  const float sy = static_cast<float>(rect.h) / frame_height_;
  return Vec2((static_cast<float>(x) * density - rect.x) / sx, (static_cast<float>(y) * density - rect.y) / sy);
}

// Without a GL view the pixel is passed on unconverted.
Vec2 DesktopWindow::frameToWorld(const Vec2& pixel) const {
  GLView* view = Director::getInstance()->getOpenGLView();
  return view != nullptr ? view->convertFrameToWorld(pixel) : pixel;
}

void DesktopWindow::keyDown(int sym, bool repeat) {
  SoftKeyboard* keyboard = SoftKeyboard::getInstance();
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      // A phone's back key reports no repeats.
      if (!repeat) {
        // Press and release are sent together, since pumpEvents() handles no key-up events.
        sendKey(EventKeyboard::KeyCode::KEY_BACK, true);
        sendKey(EventKeyboard::KeyCode::KEY_BACK, false);
      }
      break;
    case SDLK_BACKSPACE:
      // Repeats count here, so a held key goes on deleting, while a held return key is reported
      // once.
      keyboard->deleteBackward();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (!repeat) keyboard->pressReturn();
      break;
    default:
      break;
  }
}

void DesktopWindow::syncTextInput() {
  const bool wanted = SoftKeyboard::getInstance()->isShown();
  // SDL is called on a change only, which makes this cheap enough to run after each event.
  if (wanted == text_input_) return;
  text_input_ = wanted;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

DesktopWindow::Events DesktopWindow::pumpEvents(Application* app) {
  Events events;
  TouchInput* touches = TouchInput::getInstance();
  // The field may have been opened or closed by the engine since the last pump.
  syncTextInput();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        events.closed = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
          // The bars beside a scaled frame are not the screen.
          const Vec2 pixel = windowToFrame(event.button.x, event.button.y);
          // Only the press is tested against the frame. Once the finger is down, moves and the
          // release are delivered from outside it too, so a drag over a bar still comes to an end.
          if (pixel.x >= 0 && pixel.y >= 0 && pixel.x < frame_width_ && pixel.y < frame_height_) {
            mouse_down_ = true;
            touches->began(kMouseFinger, frameToWorld(pixel));
          }
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouse_down_ && event.motion.which != SDL_TOUCH_MOUSEID) {
          touches->moved(kMouseFinger, frameToWorld(windowToFrame(event.motion.x, event.motion.y)));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // mouse_down_ is false after a press on a bar or a cancelled touch, and the release then
        // reports nothing.
        if (event.button.button == SDL_BUTTON_LEFT && mouse_down_) {
          mouse_down_ = false;
          touches->ended(kMouseFinger, frameToWorld(windowToFrame(event.button.x, event.button.y)));
        }
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F12) {
          events.screenshotWanted = true;
        } else {
          keyDown(event.key.keysym.sym, event.key.repeat != 0);
        }
        break;
      case SDL_TEXTINPUT:
        if (SoftKeyboard::getInstance()->isShown()) SoftKeyboard::getInstance()->typeText(event.text.text);
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            if (mouse_down_) {
              // Cleared along with the cancel, or the later release would end a finger that is
              // already gone.
              mouse_down_ = false;
              touches->cancelAll();
            }
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            // The flag pairs the calls: SDL can send both SHOWN and RESTORED, and SHOWN also comes
            // for a new window, yet the app enters the foreground once for each time it went to
            // the background.
            if (!minimised_) {
              minimised_ = true;
              if (mouse_down_) {
                mouse_down_ = false;
                touches->cancelAll();
              }
              if (app != nullptr) app->enterBackground();
            }
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            if (minimised_) {
              minimised_ = false;
              if (app != nullptr) app->enterForeground();
            }
            break;
          case SDL_WINDOWEVENT_CLOSE:
            events.closed = true;
            break;
          default:
            break;
        }
        // The window may have lost its pixels.
        switch (event.window.event) {
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            // Set rather than added to, so a burst of resize events still owes three frames, not
            // three for each event.
            shows_owed_ = 3;
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
    // A key or a touch may have opened or closed a text field.
    syncTextInput();
  }
  return events;
}

void DesktopWindow::waitEvents(double seconds) {
  // Written this way round so that NaN returns as well as zero and negative values.
  if (!(seconds > 0)) return;
  // Rounded up, as 0.0004 s would otherwise become a wait of 0 ms and make the caller spin. The
  // cap of an hour keeps the value, at most 3600000, within an int.
  const double millis = std::ceil(std::min(seconds, 3600.0) * 1000);
  // With a null event SDL leaves what arrived in the queue.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(millis));
}

bool DesktopWindow::present() {
  GLView* view = Director::getInstance()->getOpenGLView();
  if (view == nullptr) return false;
  const Size points = view->getVisibleSize();
  const float scale = view->getScaleX();
  // Sizes are compared in whole pixels, the unit the picture is made in: 960 x 640 points at scale
  // 0.5 need 480 x 320.
  if (!picture_ || picture_->getScale() != scale ||
      picture_->getPixelsWide() != static_cast<int>(std::lround(points.width * scale)) ||
      picture_->getPixelsHigh() != static_cast<int>(std::lround(points.height * scale))) {
    picture_ = std::make_unique<Renderer>(points, scale);
    picture_->setSampleCache(true);
    has_frame_ = false;
  }
  if (!picture_->isValid()) return false;
  Scene* scene = Director::getInstance()->getRunningScene();
  const std::vector<Renderer::PixelRect> changed = picture_->renderChanges(scene, Color4B(0, 0, 0, 255));
  // Cleared opaque, the picture stays opaque: its pixels are straight.
  const std::vector<uint8_t>& pixels = picture_->premultipliedPixels();
  has_frame_ = true;
  const int w = picture_->getPixelsWide(), h = picture_->getPixelsHigh();
  bool whole = false;
  // A failed creation leaves texture_ null, so the next call tries again even though the size has
  // been recorded.
  if (texture_ == nullptr || w != last_width_ || h != last_height_) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    last_width_ = w;
    last_height_ = h;
    if (texture_ == nullptr) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    whole = true;
  }
  if (whole) {
    // A new texture holds nothing defined, so it needs all the pixels and not just the changed
    // parts.
    SDL_UpdateTexture(texture_, nullptr, pixels.data(), w * 4);
  } else {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // An output of another size must be drawn again even if no window event has announced it yet.
    if (changed.empty() && shows_owed_ == 0 && ow == shown_output_w_ && oh == shown_output_h_) return false;
    for (const Renderer::PixelRect& part : changed) {
      const SDL_Rect area{part.x, part.y, part.w, part.h};
      // The source starts at the part's first pixel, four bytes a pixel, while the pitch stays
      // that of a full row. In a 480 wide picture a part at (10, 2) starts at byte (2 * 480 + 10)
      // * 4 = 3880.
      SDL_UpdateTexture(texture_, &area, pixels.data() + (static_cast<size_t>(part.y) * w + part.x) * 4, w * 4);
    }
  }
  if (shows_owed_ > 0) --shows_owed_;
  SDL_GetRendererOutputSize(renderer_, &shown_output_w_, &shown_output_h_);
  const FrameRect rect = frameRect();
  const SDL_Rect dest{rect.x, rect.y, rect.w, rect.h};
  // The upload may be partial but the drawing is not: after a present SDL does not promise the old
  // contents, so bars and frame are both painted anew.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  SDL_RenderPresent(renderer_);
  ++shown_frames_;
  return true;
}

bool DesktopWindow::saveScreenshot(const std::string& path) const {
  // has_frame_ is false while a remade picture has not been drawn into yet.
  return has_frame_ && picture_ && picture_->savePng(path);
}

}  // namespace vistrel
