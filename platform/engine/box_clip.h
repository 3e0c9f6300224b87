// Drawing a node's subtree cut off at the node's own box.
#ifndef PLATFORM_ENGINE_BOX_CLIP_H_
#define PLATFORM_ENGINE_BOX_CLIP_H_

#include <functional>

#include "platform/engine/geometry.h"

namespace vistrel {

class Node;
class Renderer;

// Runs |draw| with the picture clipped to |node|'s content rectangle, placed
// by |parent_transform| (what the node's visit() receives).
void drawClippedToBox(Renderer& renderer, const Node* node, const AffineTransform& parent_transform,
                      const std::function<void()>& draw);

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_BOX_CLIP_H_
