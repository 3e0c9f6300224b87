// Helpers the lobby and result popups share: their listeners, fonts and labels.
#ifndef CLASSES_POPUPSUPPORT_H_
#define CLASSES_POPUPSUPPORT_H_

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/geometry.h"

namespace vistrel {
class ClippingNode;
class EventListenerTouchOneByOne;
class Label;
class Node;
class Sprite;
class Touch;
namespace ui {
class Scale9Sprite;
}
}  // namespace vistrel

namespace popups {

inline constexpr const char* kHeavyFont = "fonts/Lato-Heavy.ttf";
inline constexpr const char* kMediumFont = "fonts/Lato-Medium.ttf";

// A swallowing one-touch listener on |popup| (scene-graph priority) that
// claims every touch and calls |ended| with the touch when it ends.
vistrel::EventListenerTouchOneByOne* ListenToTouches(vistrel::Node* popup,
                                                     std::function<void(vistrel::Touch*)> ended);
// A swallowing one-touch listener with |at|'s scene-graph priority that hands
// each touch to |popup|'s onTouchBegan, onTouchMoved, onTouchEnded and, where
// it has one, onTouchCancelled.
template <typename Popup>
void ListenToPopupTouches(Popup* popup, vistrel::Node* at) {
  using vistrel::Event;
  using vistrel::Touch;
  auto* listener = vistrel::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [popup](Touch* touch, Event* event) { return popup->onTouchBegan(touch, event); };
  listener->onTouchMoved = [popup](Touch* touch, Event* event) { popup->onTouchMoved(touch, event); };
  listener->onTouchEnded = [popup](Touch* touch, Event* event) { popup->onTouchEnded(touch, event); };
  if constexpr (requires(Touch* touch, Event* event) { popup->onTouchCancelled(touch, event); }) {
    listener->onTouchCancelled = [popup](Touch* touch, Event* event) { popup->onTouchCancelled(touch, event); };
  }
  popup->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, at);
}

// A keyboard listener on |popup| that consumes every released key and
// calls |back| for the back key.
void ListenToKeys(vistrel::Node* popup, std::function<void()> back);

// A TrueType label in |font| at base size |size|, placed at |position|.
vistrel::Label* TrueTypeLabel(const std::string& text, const char* font, float size,
                              const vistrel::Vec2& position);
// A system-font label with |font| as font name, at base size |size|.
vistrel::Label* SystemFontLabel(const std::string& text, const char* font, float size);

// |text| read as a 64-bit decimal integer; 0 when it does not start with one.
int64_t ReadAmount(const std::string& text);

// A nine-slice sprite of |file|, or an empty one when the picture is missing.
vistrel::ui::Scale9Sprite* NineSlice(const std::string& file);
// A sprite of |file|, or an empty one when the picture is missing.
vistrel::Sprite* Picture(const std::string& file);
// The point at fractions (x, y) of |parent|'s content size.
vistrel::Vec2 At(const vistrel::Node* parent, float x, float y);

// A clipping node at |parent|'s centre that shows |picture| (z order 1) through
// the picture |mask|, with |picture| scaled to the mask's size: a square
// avatar keeps to its round frame.
vistrel::ClippingNode* MaskedPicture(vistrel::Node* parent, vistrel::Node* picture, const std::string& mask);

// Shrinks |node| evenly, never grows it, so that its content fits in |room|.
void ShrinkToFit(vistrel::Node* node, const vistrel::Size& room);

// The world rectangle of |node|'s content.
vistrel::Rect WorldBox(const vistrel::Node* node);

}  // namespace popups

#endif  // CLASSES_POPUPSUPPORT_H_
