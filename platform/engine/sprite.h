// Sprites: a picture from a file, a texture or an atlas frame.
#ifndef PLATFORM_ENGINE_SPRITE_H_
#define PLATFORM_ENGINE_SPRITE_H_

#include <string>

#include "platform/engine/node.h"
#include "platform/engine/renderer.h"

namespace vistrel {

class SpriteFrame;
class Texture2D;

// Shows a rectangle of a texture. Its content size is the picture's
// untrimmed size; a trimmed atlas frame is drawn at its offset within it.
// When the content size is changed the picture stretches to fill it. The
// node's colour tints the picture; anchor (0.5, 0.5) by default.
class Sprite : public Node {
 public:
  // An empty sprite: no picture, size 0.
  static Sprite* create();
  // The picture in |filename| (found through the file utilities); null,
  // logged, when it cannot be loaded.
  static Sprite* create(const std::string& filename);
  static Sprite* create(const std::string& filename, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  // Null when |frame| is null or has no texture.
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  // The cached frame |name|; null, logged, when there is none.
  static Sprite* createWithSpriteFrameName(const std::string& name);

  Sprite();
  ~Sprite() override;
  bool init() override;
  bool initWithFile(const std::string& filename);
  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
  bool initWithSpriteFrame(SpriteFrame* frame);

  const char* getTypeName() const override { return "Sprite"; }
  void describeContent(std::string& out) const override;
  void draw(Renderer& renderer, const DrawState& state) override;

  // Shows the whole of |texture| (retained) in the sprite's present box:
  // the content size stays, unless it was 0, when it becomes the texture's.
  // A downloaded picture so fills the placeholder it replaces.
  virtual void setTexture(Texture2D* texture);
  // The same with the picture in |filename|; nothing changes when it
  // cannot be loaded.
  void setTexture(const std::string& filename);
  Texture2D* getTexture() const { return texture_; }
  // Shows |rect| of the present texture; the content size becomes its size.
  void setTextureRect(const Rect& rect, bool rotated = false);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rotated_; }

  // Shows |frame| with its texture; the content size becomes the frame's
  // untrimmed size. A null frame is ignored.
  virtual void setSpriteFrame(SpriteFrame* frame);
  // The cached frame |name|; an unknown name is logged and ignored.
  void setSpriteFrame(const std::string& name);
  // True when the sprite shows |frame|'s rectangle of |frame|'s texture.
  bool isFrameDisplayed(SpriteFrame* frame) const;

  void setFlippedX(bool flipped) { flipped_x_ = flipped; }
  bool isFlippedX() const { return flipped_x_; }
  void setFlippedY(bool flipped) { flipped_y_ = flipped; }
  bool isFlippedY() const { return flipped_y_; }

  // What the dump names as the picture: the file or frame name as given.
  const std::string& getImageName() const { return image_name_; }

  // The picture as the renderer samples it.
  TextureSource getTextureSource() const;
  // Where the picture lands in the node's space.
  Rect getPictureRect() const;

 private:
  void takeTexture(Texture2D* texture);

  Texture2D* texture_ = nullptr;
  Rect rect_;
  bool rotated_ = false;
  // The untrimmed picture the rectangle was cut from, and where the
  // rectangle's centre sits relative to its centre.
  Size original_size_;
  Vec2 offset_;
  bool flipped_x_ = false;
  bool flipped_y_ = false;
  std::string image_name_;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_SPRITE_H_
