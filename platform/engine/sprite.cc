// Sprites.
#include "platform/engine/sprite.h"

#include "platform/engine/director.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture2d.h"

namespace vistrel {

// Shows a rectangle of a retained texture, stretched to the node's content size. The create
// functions build a sprite, run one of the init functions and hand it to the autorelease pool, or
// delete it and return null. The setters keep the texture, the rectangle, the untrimmed size and
// the offset in step, since getPictureRect() computes from them and draw() passes its result to
// the renderer. Texture ownership changes hands in takeTexture() and ends in the destructor.
Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
  Sprite* sprite = new Sprite();
  if (!sprite->initWithFile(filename)) {
    // The sprite is not in the autorelease pool yet, so a plain delete is right here; after
    // autorelease() it would be freed twice.
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
  Sprite* sprite = create(filename);
  // The rectangle replaces the whole-picture one set by the load, and the content size follows it.
  // It is not checked against the texture's bounds.
  if (sprite != nullptr) sprite->setTextureRect(rect);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  // The size is read in the next statement, before initWithTexture() could turn a null texture
  // away.
  if (texture == nullptr) return nullptr;
  return createWithTexture(texture, Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  Sprite* sprite = new Sprite();
  if (!sprite->initWithTexture(texture, rect, rotated)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  Sprite* sprite = new Sprite();
  if (!sprite->initWithSpriteFrame(frame)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (frame == nullptr) {
    log("no sprite frame named %s", name.c_str());
    return nullptr;
  }
  return createWithSpriteFrame(frame);
}

// Set in the constructor so that it holds whichever init function runs.
Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() {
  if (texture_ != nullptr) texture_->release();
}

bool Sprite::init() { return true; }

bool Sprite::initWithFile(const std::string& filename) {
  if (filename.empty()) {
    log("sprite without a file name");
    return false;
  }
  Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
  if (texture == nullptr) return false;
  const Size size = texture->getContentSize();
  if (!initWithTexture(texture, Rect(0, 0, size.width, size.height), false)) return false;
  // Must follow initWithTexture(), which sets the name to the texture's own path.
  image_name_ = filename;
  return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (texture == nullptr) return false;
  takeTexture(texture);
  rect_ = rect;
  rotated_ = rotated;
  original_size_ = rect.size;
  offset_ = Vec2();
  image_name_ = texture->getPath();
  setContentSize(rect.size);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  // A frame can exist without a texture when its atlas image failed to load.
  if (frame == nullptr || frame->getTexture() == nullptr) {
    log("sprite frame without a texture");
    return false;
  }
  setSpriteFrame(frame);
  return true;
}

void Sprite::takeTexture(Texture2D* texture) {
  // Setting the present texture again leaves its reference count alone. Otherwise the new texture
  // is retained before the old one is released.
  if (texture == texture_) return;
  if (texture != nullptr) texture->retain();
  if (texture_ != nullptr) texture_->release();
  texture_ = texture;
}

void Sprite::setTexture(Texture2D* texture) {
  if (texture == nullptr) return;
  takeTexture(texture);
  const Size size = texture->getContentSize();
  rect_ = Rect(0, 0, size.width, size.height);
  rotated_ = false;
  original_size_ = size;
  offset_ = Vec2();
  image_name_ = texture->getPath();
  // A placeholder of 100 by 100 given a 256 by 128 texture stays 100 by 100 and the picture is
  // squeezed into it. Only a box with an empty side takes the texture's size.
  if (getContentSize().width <= 0 || getContentSize().height <= 0) setContentSize(size);
}

void Sprite::setTexture(const std::string& filename) {
  Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
  if (texture == nullptr) return;
  setTexture(texture);
  image_name_ = filename;
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
  rect_ = rect;
  rotated_ = rotated;
  original_size_ = rect.size;
  // The offset of an earlier trimmed frame would shift the new rectangle, so it is cleared.
  offset_ = Vec2();
  setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (frame == nullptr) return;
  takeTexture(frame->getTexture());
  rect_ = frame->getRect();
  rotated_ = frame->isRotated();
  original_size_ = frame->getOriginalSize();
  // A frame without a usable untrimmed size counts as untrimmed.
  if (original_size_.width <= 0 || original_size_.height <= 0) original_size_ = rect_.size;
  offset_ = frame->getOffset();
  image_name_ = frame->getName();
  setContentSize(original_size_);
}

void Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (frame == nullptr) {
    log("no sprite frame named %s", name.c_str());
    return;
  }
  setSpriteFrame(frame);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
  // Compares texture and rectangle, not names, so two frames cut from the same place both match.
  return frame != nullptr && frame->getTexture() == texture_ && frame->getRect() == rect_;
}

TextureSource Sprite::getTextureSource() const {
  TextureSource source;
  source.texture = texture_;
  source.frame = rect_;
  source.rotated = rotated_;
  return source;
}

Rect Sprite::getPictureRect() const {
  const Size& content = getContentSize();
  // Keeps the divisions below away from zero.
  if (original_size_.width <= 0 || original_size_.height <= 0) return Rect(0, 0, content.width, content.height);
  // The trimmed rectangle inside the untrimmed picture, then stretched with
  // it to the content size.
  const float x = (original_size_.width - rect_.size.width) / 2 + offset_.x;
  const float y = (original_size_.height - rect_.size.height) / 2 + offset_.y;
  // For a 60 by 40 rectangle from a 100 by 80 picture with offset (5, -10), x is 25 and y is 10. A
  // content size of 200 by 160 scales both by 2, giving Rect(50, 20, 120, 80). A rotated frame
  // uses the same sums; its turn reaches the renderer through getTextureSource().
  const float sx = content.width / original_size_.width;
  const float sy = content.height / original_size_.height;
  return Rect(x * sx, y * sy, rect_.size.width * sx, rect_.size.height * sy);
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
  if (texture_ == nullptr) return;
  renderer.drawTexture(state, getPictureRect(), getTextureSource(), flipped_x_, flipped_y_, getColor());
}

void Sprite::describeContent(std::string& out) const {
  out += " image=\"" + image_name_ + "\"";
  if (flipped_x_) out += " flippedX=1";
  if (flipped_y_) out += " flippedY=1";
  Node::describeContent(out);
}

}  // namespace vistrel
