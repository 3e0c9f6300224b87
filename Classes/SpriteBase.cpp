// A sprite from the sprite-frame cache.
#include "Classes/SpriteBase.h"

#include "platform/engine/sprite_frame_cache.h"

// Looks up a cached frame by name and makes a sprite of it; a failed initialisation deletes the
// sprite before it reaches the autorelease pool.
SpriteBase* SpriteBase::spriteWithKey(const std::string& key) {
  auto* sprite = new SpriteBase();
  if (!sprite->initSpriteWithkey(key)) {
    delete sprite;
    return nullptr;
  }
  sprite->autorelease();
  return sprite;
}

SpriteBase::~SpriteBase() = default;

SpriteBase* SpriteBase::initSpriteWithkey(const std::string& key) {
  vistrel::SpriteFrame* frame = vistrel::SpriteFrameCache::getInstance()->getSpriteFrameByName(key);
  // The missing frame is tested first, so the engine's initialiser gets a real one.
  if (!frame || !initWithSpriteFrame(frame)) return nullptr;
  return this;
}
