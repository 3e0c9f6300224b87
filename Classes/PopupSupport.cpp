// Helpers the lobby and result popups share: their listeners, fonts and labels.
#include "Classes/PopupSupport.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "Classes/RunningMainLayer.h"
#include "platform/engine/clipping_node.h"
#include "platform/engine/event.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/node.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"

using namespace vistrel;

namespace popups {

// Builds the parts popups are put together from: input listeners on the popup's node, labels,
// sprites, masks and geometry. The functions keep no state between calls. The handlers are moved
// into the listeners, so whatever they capture has to live as long as the listener does. The label
// functions apply BaseFontSize themselves, so callers pass the unscaled size.
EventListenerTouchOneByOne* ListenToTouches(Node* popup, std::function<void(Touch*)> ended) {
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [](Touch*, Event*) { return true; };
  listener->onTouchMoved = [](Touch*, Event*) {};
  listener->onTouchCancelled = [](Touch*, Event*) {};
  listener->onTouchEnded = [ended = std::move(ended)](Touch* touch, Event*) { ended(touch); };
  popup->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, popup);
  return listener;
}

void ListenToKeys(Node* popup, std::function<void()> back) {
  auto* listener = EventListenerKeyboard::create();
  listener->onKeyReleased = [back = std::move(back)](EventKeyboard::KeyCode code, Event* event) {
    // Stopped before the test, so that keys other than back are consumed too.
    event->stopPropagation();
    if (code == EventKeyboard::KeyCode::KEY_BACK) back();
  };
  popup->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, popup);
}

Label* TrueTypeLabel(const std::string& text, const char* font, float size, const Vec2& position) {
  Label* label = Label::createWithTTF(text, font, BaseFontSize(size));
  label->setPosition(position);
  return label;
}

Label* SystemFontLabel(const std::string& text, const char* font, float size) {
  return Label::createWithSystemFont(text, font, BaseFontSize(size));
}

// from_chars takes a minus but no plus, so one leading plus is stepped over: "+250" gives 250 and
// "12abc" gives 12. Empty text, a leading space and a number beyond 64 bits all give 0.
int64_t ReadAmount(const std::string& text) {
  int64_t value = 0;
  const char* first = text.data();
  if (!text.empty() && text[0] == '+') ++first;
  const auto result = std::from_chars(first, text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

ui::Scale9Sprite* NineSlice(const std::string& file) {
  // An empty name skips the load, and a failed load ends in an empty sprite, so callers need no
  // null test.
  ui::Scale9Sprite* sprite = file.empty() ? nullptr : ui::Scale9Sprite::create(file);
  return sprite != nullptr ? sprite : ui::Scale9Sprite::create();
}

Sprite* Picture(const std::string& file) {
  Sprite* sprite = file.empty() ? nullptr : Sprite::create(file);
  return sprite != nullptr ? sprite : Sprite::create();
}

Vec2 At(const Node* parent, float x, float y) {
  const Size& size = parent->getContentSize();
  return Vec2(x * size.width, y * size.height);
}

ClippingNode* MaskedPicture(Node* parent, Node* picture, const std::string& mask) {
  Sprite* stencil = Picture(mask);
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.5f);
  clip->setInverted(false);
  clip->setPosition(At(parent, 0.5f, 0.5f));
  parent->addChild(clip);
  const Size maskSize = stencil->getContentSize();
  const Size own = picture->getContentSize();
  // An empty picture has no size to divide by and keeps its scale. The axes are scaled apart: 100
  // x 50 under a mask of 80 x 80 gets 0.8 and 1.6.
  if (own.width > 0 && own.height > 0) {
    picture->setScaleX(maskSize.width / own.width);
    picture->setScaleY(maskSize.height / own.height);
  }
  clip->addChild(picture, 1);
  return clip;
}

void ShrinkToFit(Node* node, const Size& room) {
  const Size own = node->getContentSize();
  // Starting at 1 rules out growth, and the smaller ratio wins: 200 x 50 in a room of 100 x 40
  // gives 0.5 and 0.8, so 0.5.
  float scale = 1;
  if (own.width > room.width && own.width > 0) scale = std::min(scale, room.width / own.width);
  if (own.height > room.height && own.height > 0) scale = std::min(scale, room.height / own.height);
  node->setScale(scale);
}

Rect WorldBox(const Node* node) {
  const Size& size = node->getContentSize();
  return node->getNodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

}  // namespace popups
