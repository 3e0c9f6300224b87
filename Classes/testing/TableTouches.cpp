// Plays the local hand through the table screen by synthetic touches.
#include "Classes/testing/TableTouches.h"

#include "Classes/GamePlayLayer.h"
#include "Classes/PlayerSprite.h"
#include "Classes/TarsuCard.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/touch_input.h"

namespace offline_testing {

using namespace vistrel;

namespace {

// The finger the programs touch with; tests use their own.
constexpr int kFinger = 7;

// True when |world| lies in the hit rectangle of |node|, for the touchable
// nodes of the table (cards and avatars).
bool Hits(const Node* node, const Vec2& world) {
  if (!isNodeShown(node)) return false;
  const Vec2 local = node->convertToNodeSpace(world);
  if (dynamic_cast<const TarsuCard*>(node)) {
    const Size box = node->getBoundingBox().size;
    return Rect(0, 0, box.width, box.height).containsPoint(local);
  }
  if (auto* avatar = dynamic_cast<const PlayerSprite*>(node)) return avatar->rectInPoints().containsPoint(local);
  return false;
}

}  // namespace

bool ParseTouch(const std::string& text, TouchMode* touch) {
  if (text == "tap") {
    *touch = TouchMode::kTap;
  } else if (text == "drag") {
    *touch = TouchMode::kDrag;
  } else {
    return false;
  }
  return true;
}

TarsuCard* HandCard(const GamePlayLayer* layer, int card) {
  if (!layer) return nullptr;
  for (TarsuCard* hand : layer->getHandCards()) {
    if (hand->card() && hand->card()->getbaseVal() == card) return hand;
  }
  return nullptr;
}

std::vector<int> UndimmedHandCards(const GamePlayLayer* layer) {
  std::vector<int> cards;
  if (!layer) return cards;
  for (TarsuCard* hand : layer->getHandCards()) {
    const bool dimmed = hand->getOverlay() && hand->getOverlay()->isVisible();
    if (!dimmed && hand->card()) cards.push_back(hand->card()->getbaseVal());
  }
  return cards;
}

std::optional<Vec2> VisiblePoint(const TarsuCard* card) {
  if (!card || !card->getParent()) return std::nullopt;
  // The nodes drawn after the card among its siblings are offered the touch
  // first.
  const std::vector<Node*>& siblings = card->getParent()->getChildren();
  std::vector<const Node*> above;
  bool after = false;
  for (const Node* sibling : siblings) {
    if (after) above.push_back(sibling);
    if (sibling == card) after = true;
  }
  const Size box = card->getBoundingBox().size;
  // Rows from the middle outward, each from the left: the fan leaves the
  // left strip of a card free, and the avatar at the bottom may cover its
  // lower part.
  constexpr int kSteps = 20;
  for (int k = 0; k < kSteps - 1; ++k) {
    const int row = kSteps / 2 + (k % 2 == 0 ? k / 2 : -(k + 1) / 2);
    for (int column = 1; column < kSteps; ++column) {
      const Vec2 world = card->convertToWorldSpace(
          Vec2(box.width * column / kSteps, box.height * row / kSteps));
      if (!Hits(card, world)) continue;
      bool covered = false;
      for (const Node* node : above) {
        if (Hits(node, world)) {
          covered = true;
          break;
        }
      }
      if (!covered) return world;
    }
  }
  return std::nullopt;
}

bool PlayByTouch(TarsuCard* card, TouchMode how) {
  const std::optional<Vec2> point = VisiblePoint(card);
  if (!point || how == TouchMode::kNone) return false;
  TouchInput* input = TouchInput::getInstance();
  if (how == TouchMode::kDrag) {
    input->began(kFinger, *point);
    input->moved(kFinger, *point + Vec2(0, 40));
    input->ended(kFinger, *point + Vec2(0, 40));
    return true;
  }
  // The first tap raises the card; the second lands on it where it now is.
  input->began(kFinger, *point);
  input->ended(kFinger, *point);
  const std::optional<Vec2> raised = VisiblePoint(card);
  if (!raised) return false;
  input->began(kFinger, *raised);
  input->ended(kFinger, *raised);
  return true;
}

}  // namespace offline_testing
