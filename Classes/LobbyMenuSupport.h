// What the lobby's menu screens share: label sizes from the frame width,
// nine-slice sprites that never come back null, and the on/off toggles.
#ifndef CLASSES_LOBBYMENUSUPPORT_H_
#define CLASSES_LOBBYMENUSUPPORT_H_

#include <string>

#include "Classes/PopupSupport.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"

namespace vistrel {
class Label;
class Node;
}  // namespace vistrel

namespace lobby_menu {

using popups::kHeavyFont;
using popups::kMediumFont;
using popups::NineSlice;
using popups::Picture;

// The tags of a toggle and its parts, and of a row's text.
inline constexpr int kRowTextTag = 10010;
inline constexpr int kToggleTag = 10012;
inline constexpr int kKnobTag = 10013;
inline constexpr int kToggleTextTag = 10014;

// A TrueType label at |nominal| size scaled by the design width, as every screen's text.
vistrel::Label* TrueType(const std::string& text, const char* font, float nominal);

// A swallowing one-touch listener on |screen| that claims every touch, so
// nothing below reacts; retained, for ReleaseTouchListener.
vistrel::EventListenerTouchOneByOne* RetainedTouchBlocker(vistrel::Node* screen);
// Removes |listener| from |screen|'s dispatcher, releases it and forgets it.
// A null listener is ignored.
void ReleaseTouchListener(vistrel::Node* screen, vistrel::EventListenerTouchOneByOne*& listener);

// Adds the knob ("<folder>/Toggle-Button_On.png", tag 10013) and the "on" text
// (tag 10014) to |toggle|, shown on.
void AddToggleParts(vistrel::Node* toggle, const std::string& folder);
// Shows |toggle| on (knob at 0.8 of its width, "on" at 0.3) or off (knob at
// 0.2, "off" at 0.7). A null toggle, or one without its parts, is ignored.
void ShowToggle(vistrel::Node* toggle, bool on, const std::string& folder);
// Whether |toggle| shows on (its text reads "on").
bool ToggleShowsOn(const vistrel::Node* toggle);

}  // namespace lobby_menu

#endif  // CLASSES_LOBBYMENUSUPPORT_H_
