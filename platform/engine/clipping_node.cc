// Clipping nodes.
#include "platform/engine/clipping_node.h"

#include <cstdio>

#include "platform/engine/renderer.h"

namespace vistrel {

// Clips its subtree to the pixels drawn by a stencil node, or to the rest when inverted. The
// stencil is not a child, so this class retains it, forwards enter and exit to it, and draws it
// only into the clip.
ClippingNode* ClippingNode::create() { return createAutoreleased<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) {
  ClippingNode* node = create();
  node->setStencil(stencil);
  return node;
}

ClippingNode::~ClippingNode() {
  if (stencil_ != nullptr) {
    if (stencil_->isRunning()) stencil_->onExit();
    stencil_->release();
  }
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == stencil_) return;
  // Retained before the old stencil is released, in case the old one holds the last other
  // reference to it.
  if (stencil != nullptr) stencil->retain();
  if (stencil_ != nullptr) {
    if (stencil_->isRunning()) stencil_->onExit();
    stencil_->release();
  }
  stencil_ = stencil;
  // A stencil set while the node runs missed onEnter(), so it is entered now.
  if (stencil_ != nullptr && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_ != nullptr) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_ != nullptr) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parent_transform, uint8_t parent_opacity) {
  if (!isVisible()) return;
  if (stencil_ == nullptr) {
    // Nothing to clip by: with inversion everything shows, else nothing.
    if (inverted_) Node::visit(renderer, parent_transform, parent_opacity);
    return;
  }
  // The stencil lives in this node's space and needs the combined transform, whereas the base
  // visit() is given the parent's.
  const AffineTransform transform = parent_transform.concat(getNodeToParentTransform());
  renderer.beginStencil(alpha_threshold_);
  // Full opacity keeps a faded parent from pushing stencil pixels below the alpha threshold.
  stencil_->visit(renderer, transform, 255);
  renderer.endStencil(inverted_);
  Node::visit(renderer, parent_transform, parent_opacity);
  renderer.popClip();
}

void ClippingNode::describeContent(std::string& out) const {
  char text[64];
  std::snprintf(text, sizeof(text), " alphaThreshold=%g inverted=%d", alpha_threshold_, inverted_ ? 1 : 0);
  out += text;
  if (stencil_ != nullptr) {
    out += " stencil=";
    out += stencil_->getTypeName();
    std::string inner;
    stencil_->describeContent(inner);
    out += inner;
  }
  Node::describeContent(out);
}

}  // namespace vistrel
