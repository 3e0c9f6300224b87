// Nine-slice sprites: corners kept, edges and centre stretched.
#ifndef PLATFORM_ENGINE_SCALE9_SPRITE_H_
#define PLATFORM_ENGINE_SCALE9_SPRITE_H_

#include <string>
#include <vector>

#include "platform/engine/sprite.h"

namespace vistrel {
namespace ui {

// A sprite drawn in nine parts so that it stretches to any content size.
// The cap insets are the centre part in the picture's own pixels (origin
// at its top left); Rect::ZERO takes a third of each side. Corners keep
// their size; when the box is smaller than two corners, they shrink
// together. With nine-slicing off it draws as a plain, stretched sprite.
class Scale9Sprite : public Sprite {
 public:
  static Scale9Sprite* create();
  // Null, logged, when the picture cannot be loaded.
  static Scale9Sprite* create(const std::string& file, const Rect& rect = Rect::ZERO,
                              const Rect& cap_insets = Rect::ZERO);
  static Scale9Sprite* create(const Rect& cap_insets, const std::string& file);
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& cap_insets = Rect::ZERO);
  static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& cap_insets = Rect::ZERO);

  const char* getTypeName() const override { return "Scale9Sprite"; }
  void describeContent(std::string& out) const override;
  void draw(Renderer& renderer, const DrawState& state) override;

  void setCapInsets(const Rect& insets) { cap_insets_ = insets; }
  const Rect& getCapInsets() const { return cap_insets_; }
  // The insets in use: the given ones, or a third of each side.
  Rect getEffectiveCapInsets() const;
  void setPreferredSize(const Size& size) { setContentSize(size); }
  Size getPreferredSize() const { return getContentSize(); }
  // The picture's own size.
  Size getOriginalSize() const { return getTextureRect().size; }
  void setScale9Enabled(bool enabled) { scale9_enabled_ = enabled; }
  bool isScale9Enabled() const { return scale9_enabled_; }

  // One of the nine parts: where it lands (node space) and what it shows
  // (the picture's pixels, origin top left). Empty parts are left out.
  struct Slice {
    Rect dest;
    Rect part;
  };
  std::vector<Slice> getSlices() const;

 private:
  Rect cap_insets_;
  bool scale9_enabled_ = true;
};

}  // namespace ui
}  // namespace vistrel

#endif  // PLATFORM_ENGINE_SCALE9_SPRITE_H_
