// Layers: full-screen containers that screens and popups are built from.
#ifndef PLATFORM_ENGINE_LAYER_H_
#define PLATFORM_ENGINE_LAYER_H_

#include "platform/engine/node.h"

namespace vistrel {

// A node whose content size is the visible size and whose position places
// its lower-left corner.
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
  const char* getTypeName() const override { return "Layer"; }
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_LAYER_H_
