// A sprite frame: a named rectangle of a texture atlas.
#ifndef PLATFORM_ENGINE_SPRITE_FRAME_H_
#define PLATFORM_ENGINE_SPRITE_FRAME_H_

#include <string>

#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"

namespace vistrel {

class Texture2D;

// The part of an atlas image that one sprite shows. |rect| is the frame's
// place in the atlas in pixels; a rotated frame is stored turned by 90
// degrees there. |offset| and |original_size| describe the untrimmed image.
// Main thread only.
class SpriteFrame : public Ref {
 public:
  SpriteFrame(const std::string& name, const std::string& texture_name, const Rect& rect, bool rotated,
              const Vec2& offset, const Size& original_size);
  ~SpriteFrame() override;

  const std::string& getName() const { return name_; }
  // The atlas image's file name as the atlas description gives it.
  const std::string& getTextureName() const { return texture_name_; }
  const Rect& getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  const Vec2& getOffset() const { return offset_; }
  const Size& getOriginalSize() const { return original_size_; }

  // The atlas texture, retained by the frame; null when its image is missing.
  Texture2D* getTexture() const { return texture_; }
  void setTexture(Texture2D* texture);

 private:
  const std::string name_;
  const std::string texture_name_;
  const Rect rect_;
  const bool rotated_;
  const Vec2 offset_;
  const Size original_size_;
  Texture2D* texture_ = nullptr;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_SPRITE_FRAME_H_
