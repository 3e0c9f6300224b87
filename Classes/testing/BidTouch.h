// Bids through the table screen as a person would: a tap on a button of the
// bid picker once it is open.
#ifndef CLASSES_TESTING_BIDTOUCH_H_
#define CLASSES_TESTING_BIDTOUCH_H_

#include <optional>

#include "platform/engine/geometry.h"

class GamePlayLayer;

namespace offline_testing {

// The middle of the button of |bid| on the open bid picker of |layer|, in
// world coordinates; none while no picker is open or it has no such button.
std::optional<vistrel::Vec2> BidButtonPoint(GamePlayLayer* layer, int bid);

// Taps the button of |bid| on the bid picker of |layer|. False, and no tap,
// while no picker is open or it has no such button.
bool BidByTouch(GamePlayLayer* layer, int bid);

}  // namespace offline_testing

#endif  // CLASSES_TESTING_BIDTOUCH_H_
