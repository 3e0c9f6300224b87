// Plays the local hand through the table screen as a person would: a touch
// on the visible part of a hand card, by taps or by a drag.
#ifndef CLASSES_TESTING_TABLETOUCHES_H_
#define CLASSES_TESTING_TABLETOUCHES_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"

class GamePlayLayer;
class TarsuCard;

namespace offline_testing {

// How the player's card is played through the screen.
enum class TouchMode { kNone, kTap, kDrag };

// "tap" or "drag" into |touch|; false for any other text.
bool ParseTouch(const std::string& text, TouchMode* touch);

// The hand card of |layer| with base value |card|, or null.
TarsuCard* HandCard(const GamePlayLayer* layer, int card);
// The base values of the hand cards of |layer| whose dim overlay is hidden,
// left to right.
std::vector<int> UndimmedHandCards(const GamePlayLayer* layer);

// A point in world coordinates where a touch reaches |card| first: inside
// its hit rectangle and outside that of every touchable node drawn above
// it. None when the card is covered everywhere.
std::optional<vistrel::Vec2> VisiblePoint(const TarsuCard* card);

// Plays |card|: a tap, then a second tap on the raised card; or a touch
// that begins on it and slides. False when no part of it can be touched.
bool PlayByTouch(TarsuCard* card, TouchMode how);

}  // namespace offline_testing

#endif  // CLASSES_TESTING_TABLETOUCHES_H_
