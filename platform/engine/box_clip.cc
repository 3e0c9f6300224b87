// Drawing cut off at a node's box.
#include "platform/engine/box_clip.h"

#include "platform/engine/node.h"
#include "platform/engine/renderer.h"

namespace vistrel {

void drawClippedToBox(Renderer& renderer, const Node* node, const AffineTransform& parent_transform,
                      const std::function<void()>& draw) {
  DrawState state;
  state.transform = parent_transform.concat(node->getNodeToParentTransform());
  const Size& size = node->getContentSize();
  // A threshold of 1 marks every pixel the box covers.
  renderer.beginStencil(1);
  renderer.fillRect(state, Rect(0, 0, size.width, size.height), Color4B(255, 255, 255, 255));
  renderer.endStencil(false);
  draw();
  renderer.popClip();
}

}  // namespace vistrel
