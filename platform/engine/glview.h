// The GL view stand-in: a title, a frame size and the design resolution
// that maps the frame to the world coordinates the screens are built in.
#ifndef PLATFORM_ENGINE_GLVIEW_H_
#define PLATFORM_ENGINE_GLVIEW_H_

#include <string>

#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"

namespace vistrel {

enum class ResolutionPolicy {
  // No design resolution: one world point per frame pixel.
  NONE,
  // The design width is kept; the height follows the frame's shape.
  FIXED_WIDTH,
  // The design height is kept; the width follows the frame's shape.
  FIXED_HEIGHT,
};

// Bits of the GL context the app asks for before the view exists.
struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
  int multisamplingCount = 0;
};

class GLView : public Ref {
 public:
  // An autoreleased view with the default frame size.
  static GLView* create(const std::string& name);
  // An autoreleased view with the frame size of |rect|.
  static GLView* createWithRect(const std::string& name, const Rect& rect);
  GLView(const std::string& name, const Size& frame);
  bool init() { return true; }

  // The frame size that views created from now on get (a phone's screen).
  static void setDefaultFrameSize(const Size& size);
  static Size getDefaultFrameSize();
  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  const std::string& getViewName() const { return name_; }
  // Frame in pixels; the design resolution is re-applied.
  void setFrameSize(float width, float height);
  Size getFrameSize() const { return frame_; }

  // Sets the design resolution. With a fixed policy one side is kept and the
  // other follows the frame's aspect, so the effective design size read back
  // may differ from the one asked for.
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return design_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  // The part of the world on screen (the whole design size with the fixed
  // policies) and its lower-left corner.
  Size getVisibleSize() const { return design_; }
  Vec2 getVisibleOrigin() const { return Vec2(); }
  // Frame pixels per world point.
  float getScaleX() const { return scale_x_; }
  float getScaleY() const { return scale_y_; }
  // A frame pixel (origin at the top left, as the screen reports touches)
  // to world coordinates (origin at the lower left).
  Vec2 convertFrameToWorld(const Vec2& pixel) const;

  bool isOpenGLReady() const { return true; }

 private:
  void applyPolicy();

  std::string name_;
  Size frame_;
  Size requested_design_;
  Size design_;
  ResolutionPolicy policy_ = ResolutionPolicy::NONE;
  float scale_x_ = 1;
  float scale_y_ = 1;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_GLVIEW_H_
