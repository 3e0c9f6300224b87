// Sprite frames.
#include "platform/engine/sprite_frame.h"

#include "platform/engine/texture2d.h"

namespace vistrel {

// Holds the fixed description of one atlas rectangle, plus a texture that can be swapped and is
// retained until the frame is destroyed.
SpriteFrame::SpriteFrame(const std::string& name, const std::string& texture_name, const Rect& rect,
                         bool rotated, const Vec2& offset, const Size& original_size)
    : name_(name),
      texture_name_(texture_name),
      rect_(rect),
      rotated_(rotated),
      offset_(offset),
      original_size_(original_size) {}

SpriteFrame::~SpriteFrame() {
  if (texture_ != nullptr) texture_->release();
}

void SpriteFrame::setTexture(Texture2D* texture) {
  if (texture == texture_) return;
  // Retaining first means the new texture is held before the old one can be freed.
  if (texture != nullptr) texture->retain();
  if (texture_ != nullptr) texture_->release();
  texture_ = texture;
}

}  // namespace vistrel
