// Layers.
#include "platform/engine/layer.h"

#include "platform/engine/director.h"

namespace vistrel {

// Builds a screen-sized node that is placed by its lower-left corner yet turns and scales about
// its centre.
Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

}  // namespace vistrel
