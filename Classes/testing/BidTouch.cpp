// Bids through the table screen as a person would: a tap on a button of the
// bid picker once it is open.
#include "Classes/testing/BidTouch.h"

#include <string>

#include "Classes/GamePlayLayer.h"
#include "Classes/SelectCall.h"
#include "platform/engine/label.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/sprite.h"
#include "platform/engine/testing/engine_test_support.h"

namespace offline_testing {

using namespace vistrel;

// Finds a bid's button by its visible text and returns its centre in world coordinates, which
// BidByTouch then taps. The search goes from the picker's base through its menus and their items
// to the labels. There is no point while the picker is absent or not running, or when no label
// matches.
std::optional<Vec2> BidButtonPoint(GamePlayLayer* layer, int bid) {
  auto* picker = layer ? dynamic_cast<SelectCall*>(layer->getChildByTag(SelectCall::kTag)) : nullptr;
  if (!picker || !picker->isRunning() || !picker->getPickerBase()) return std::nullopt;
  const std::string text = std::to_string(bid);
  for (Node* child : picker->getPickerBase()->getChildren()) {
    if (!dynamic_cast<Menu*>(child)) continue;
    for (Node* item : child->getChildren()) {
      for (Node* part : item->getChildren()) {
        auto* label = dynamic_cast<Label*>(part);
        // The whole text must match, so bid 1 doesn't pick "10".
        if (!label || label->getString() != text) continue;
        const Rect box = item->getBoundingBox();
        // The box is in the menu's coordinates, so the menu converts it.
        return child->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
      }
    }
  }
  return std::nullopt;
}

// True means a tap was sent, not that the bid was accepted.
bool BidByTouch(GamePlayLayer* layer, int bid) {
  const std::optional<Vec2> point = BidButtonPoint(layer, bid);
  if (point) vistrel::testing::tap(*point);
  return point.has_value();
}

}  // namespace offline_testing
