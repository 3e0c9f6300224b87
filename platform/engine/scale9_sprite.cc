// Nine-slice sprites.
#include "platform/engine/scale9_sprite.h"

#include <algorithm>

#include "platform/engine/director.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/renderer.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/sprite_frame_cache.h"

namespace vistrel {
namespace ui {

namespace {

// Creates a sprite and hands it to init, which reports success as a bool. A sprite whose init
// fails has not been given to the autorelease pool yet, so it is deleted here and the caller gets
// null. The cap insets are stored as given; getEffectiveCapInsets() fits them to the picture when
// they are used.
template <class Init>
Scale9Sprite* make(Init&& init, const Rect& cap_insets) {
  Scale9Sprite* sprite = new Scale9Sprite();
  if (!init(sprite)) {
    delete sprite;
    return nullptr;
  }
  sprite->setCapInsets(cap_insets);
  sprite->autorelease();
  return sprite;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() { return createAutoreleased<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& cap_insets) {
  return make(
      [&](Scale9Sprite* s) {
        if (!s->initWithFile(file)) return false;
        // A rect with a side of zero or less is passed over, leaving the rectangle that
        // initWithFile() set. The overload below relies on this when it passes Rect::ZERO.
        if (rect.size.width > 0 && rect.size.height > 0) s->setTextureRect(rect);
        return true;
      },
      cap_insets);
}

Scale9Sprite* Scale9Sprite::create(const Rect& cap_insets, const std::string& file) {
  return create(file, Rect::ZERO, cap_insets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& cap_insets) {
  return make([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame); }, cap_insets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& cap_insets) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (frame == nullptr) {
    log("no sprite frame named %s", name.c_str());
    return nullptr;
  }
  return createWithSpriteFrame(frame, cap_insets);
}

Rect Scale9Sprite::getEffectiveCapInsets() const {
  const Size size = getOriginalSize();
  // The default applies only when neither side is positive and the origin is exactly zero. A 90 x
  // 60 picture then gets the centre (30, 20, 30, 20). Empty insets at another origin are used as
  // given.
  if (cap_insets_.size.width <= 0 && cap_insets_.size.height <= 0 && cap_insets_.origin == Vec2()) {
    return Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
  }
  // Insets beyond the picture are kept inside it.
  Rect r = cap_insets_;
  r.origin.x = std::clamp(r.origin.x, 0.f, size.width);
  r.origin.y = std::clamp(r.origin.y, 0.f, size.height);
  // The origin is clamped first, so the room left for the size cannot be negative. In a picture 30
  // wide, an origin of 20 and a width of 15 give a width of 10. The cuts in getSlices() therefore
  // never run backwards.
  r.size.width = std::clamp(r.size.width, 0.f, size.width - r.origin.x);
  r.size.height = std::clamp(r.size.height, 0.f, size.height - r.origin.y);
  return r;
}

std::vector<Scale9Sprite::Slice> Scale9Sprite::getSlices() const {
  std::vector<Slice> slices;
  const Size original = getOriginalSize();
  const Size& box = getContentSize();
  if (original.width <= 0 || original.height <= 0 || box.width <= 0 || box.height <= 0) return slices;
  const Rect insets = getEffectiveCapInsets();
  // Source columns and rows (rows from the top).
  const float sx[4] = {0, insets.getMinX(), insets.getMaxX(), original.width};
  const float sy[4] = {0, insets.getMinY(), insets.getMaxY(), original.height};
  // Destination columns: the corners keep their size unless the box is too
  // small for both, then they share it in proportion.
  auto spans = [](float first, float last, float length, float out[4]) {
    float shrink = 1;
    // With corners of 30 and 30, a length of 100 gives the cuts 0, 30, 70, 100. A length of 40
    // shrinks both corners by 2/3, giving 0, 20, 20, 40 and no middle.
    if (first + last > length && first + last > 0) shrink = length / (first + last);
    out[0] = 0;
    out[1] = first * shrink;
    out[3] = length;
    out[2] = length - last * shrink;
  };
  float dx[4];
  float dy[4];  // from the top
  spans(sx[1], sx[3] - sx[2], box.width, dx);
  spans(sy[1], sy[3] - sy[2], box.height, dy);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect part(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
      const float w = dx[col + 1] - dx[col];
      const float h = dy[row + 1] - dy[row];
      // A slice needs area on both sides: insets touching the picture's edge leave no source
      // pixels, and a box too small for its corners leaves no room for the middle.
      if (part.size.width <= 0 || part.size.height <= 0 || w <= 0 || h <= 0) continue;
      // Picture rows count down from the top while node space has y up, so the row's lower edge is
      // subtracted from the height. In a box 100 high with cuts at 0, 30, 70, 100, the top row
      // starts at y = 70.
      slices.push_back({Rect(dx[col], box.height - dy[row + 1], w, h), part});
    }
  }
  return slices;
}

void Scale9Sprite::draw(Renderer& renderer, const DrawState& state) {
  if (getTexture() == nullptr) return;
  if (!scale9_enabled_) {
    const Size& box = getContentSize();
    renderer.drawTexture(state, Rect(0, 0, box.width, box.height), getTextureSource(), isFlippedX(), isFlippedY(),
                         getColor());
    return;
  }
  TextureSource source = getTextureSource();
  for (const Slice& slice : getSlices()) {
    // Only the part changes from slice to slice; texture, frame and rotation are shared, since
    // parts are given in the frame's own unrotated pixels.
    source.part = slice.part;
    renderer.drawTexture(state, slice.dest, source, false, false, getColor());
  }
}

void Scale9Sprite::describeContent(std::string& out) const {
  Sprite::describeContent(out);
  // Only the setting that differs from the default is written, so a sliced sprite's description is
  // exactly what Sprite gives.
  if (!scale9_enabled_) out += " scale9=0";
}

}  // namespace ui
}  // namespace vistrel
