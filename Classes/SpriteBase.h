// An engine sprite made from an entry of the sprite-frame cache.
#ifndef CLASSES_SPRITEBASE_H_
#define CLASSES_SPRITEBASE_H_

#include <string>

#include "platform/engine/sprite.h"

class SpriteBase : public vistrel::Sprite {
 public:
  // A new autoreleased sprite of the cached frame |key|; null when the cache
  // has no such frame.
  static SpriteBase* spriteWithKey(const std::string& key);
  ~SpriteBase() override;
  const char* getTypeName() const override { return "SpriteBase"; }
  // Shows the cached frame |key|; returns this sprite, or null when the
  // frame is missing or the engine's initialisation fails.
  SpriteBase* initSpriteWithkey(const std::string& key);
};

#endif  // CLASSES_SPRITEBASE_H_
