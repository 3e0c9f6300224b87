// The GL view stand-in and the resolution policies.
#include "platform/engine/glview.h"

namespace vistrel {

namespace {
// Derives the effective design size and scale of a view from its frame size and requested
// resolution. The constructor and both setters store their inputs and then call applyPolicy(), the
// one place that writes the derived values. The default frame and context attributes are
// process-wide, and create() reads the default once per view.
Size g_default_frame(1280, 720);
GLContextAttrs g_context_attrs;
}  // namespace

GLView* GLView::create(const std::string& name) {
  return createAutoreleased<GLView>(name, g_default_frame);
}

GLView* GLView::createWithRect(const std::string& name, const Rect& rect) {
  return createAutoreleased<GLView>(name, rect.size);
}

GLView::GLView(const std::string& name, const Size& frame) : name_(name), frame_(frame) { applyPolicy(); }

void GLView::setDefaultFrameSize(const Size& size) { g_default_frame = size; }
Size GLView::getDefaultFrameSize() { return g_default_frame; }
void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_context_attrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return g_context_attrs; }

void GLView::setFrameSize(float width, float height) {
  frame_ = Size(width, height);
  applyPolicy();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  // A side of zero or less would make the scale's divisor unusable, so the request falls back to
  // one point per pixel.
  if (width <= 0 || height <= 0) policy = ResolutionPolicy::NONE;
  requested_design_ = Size(width, height);
  policy_ = policy;
  applyPolicy();
}

void GLView::applyPolicy() {
  // A degenerate frame keeps the world one point per pixel.
  if (policy_ == ResolutionPolicy::NONE || frame_.width <= 0 || frame_.height <= 0) {
    design_ = frame_;
    scale_x_ = scale_y_ = 1;
    return;
  }
  float scale = 1;
  if (policy_ == ResolutionPolicy::FIXED_WIDTH) {
    // A 1280x720 frame with a requested width of 640 gives scale 2 and a height of 720 / 2 = 360.
    scale = frame_.width / requested_design_.width;
    design_ = Size(requested_design_.width, frame_.height / scale);
  } else {
    scale = frame_.height / requested_design_.height;
    design_ = Size(frame_.width / scale, requested_design_.height);
  }
  scale_x_ = scale_y_ = scale;
}

Vec2 GLView::convertFrameToWorld(const Vec2& pixel) const {
  // Flips y before scaling: in a 720-pixel-high frame, pixel y 720 becomes world y 0.
  return Vec2(pixel.x / scale_x_, (frame_.height - pixel.y) / scale_y_);
}

}  // namespace vistrel
