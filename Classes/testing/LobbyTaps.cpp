// Taps on what the running scene shows, as a player's finger finds it.
#include "Classes/testing/LobbyTaps.h"

#include "platform/engine/director.h"
#include "platform/engine/label.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/testing/engine_test_support.h"

namespace lobby_testing {

namespace {

// Finds nodes in a scene tree and taps them through the engine's touch support. Both finders use
// one depth-first search, which differs only in the match it is given. An invisible node is
// skipped together with its whole subtree, so a visible button under a hidden panel is not found.
template <typename Match>
vistrel::Node* Find(vistrel::Node* root, const Match& match) {
  if (root == nullptr || !root->isVisible()) return nullptr;
  if (match(root)) return root;
  for (vistrel::Node* child : root->getChildren()) {
    if (vistrel::Node* found = Find(child, match)) return found;
  }
  return nullptr;
}

}  // namespace

vistrel::Node* FindByTag(vistrel::Node* root, int tag) {
  return Find(root, [tag](vistrel::Node* n) { return n->getTag() == tag; });
}

vistrel::Node* FindLabel(vistrel::Node* root, const std::string& text) {
  return Find(root, [&text](vistrel::Node* n) {
    auto* label = dynamic_cast<vistrel::Label*>(n);
    // The whole text must be equal; a label that merely contains it does not match.
    return label != nullptr && label->getString() == text;
  });
}

vistrel::Node* RunningScene() { return vistrel::Director::getInstance()->getRunningScene(); }

bool TapCentre(vistrel::Node* node) {
  // The box is in the parent's coordinates and needs the parent to become a world point, so a node
  // without one, such as a scene, cannot be tapped.
  if (node == nullptr || node->getParent() == nullptr) return false;
  const vistrel::Rect box = node->getBoundingBox();
  vistrel::testing::tap(node->getParent()->convertToWorldSpace(vistrel::Vec2(box.getMidX(), box.getMidY())), 41);
  // True says that the touch was sent, not that anything reacted to it.
  return true;
}

}  // namespace lobby_testing
