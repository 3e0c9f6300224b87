// Clipping nodes: children drawn only where a stencil node draws.
#ifndef PLATFORM_ENGINE_CLIPPING_NODE_H_
#define PLATFORM_ENGINE_CLIPPING_NODE_H_

#include "platform/engine/node.h"

namespace vistrel {

// Draws its children only inside the pixels its stencil draws (or, when
// inverted, outside them). With an alpha threshold below 1 only stencil
// pixels whose alpha is above it count; at 1 (the default) every pixel the
// stencil's shapes cover counts. The stencil is not a child: it is placed
// in the clipping node's space and is never drawn itself.
class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;

  const char* getTypeName() const override { return "ClippingNode"; }
  void describeContent(std::string& out) const override;
  void visit(Renderer& renderer, const AffineTransform& parent_transform, uint8_t parent_opacity) override;
  void onEnter() override;
  void onExit() override;

  // Retains |stencil|.
  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_; }
  void setAlphaThreshold(float threshold) { alpha_threshold_ = threshold; }
  float getAlphaThreshold() const { return alpha_threshold_; }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }

 private:
  Node* stencil_ = nullptr;
  float alpha_threshold_ = 1;
  bool inverted_ = false;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_CLIPPING_NODE_H_
