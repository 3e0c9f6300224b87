// What the lobby's menu screens share.
#include "Classes/LobbyMenuSupport.h"

#include <algorithm>

#include "Classes/RunningMainLayer.h"

#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/glview.h"
#include "platform/engine/label.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"

using namespace vistrel;

namespace lobby_menu {

Label* TrueType(const std::string& text, const char* font, float nominal) {
  return Label::createWithTTF(text, font, BaseFontSize(nominal));
}

EventListenerTouchOneByOne* RetainedTouchBlocker(Node* screen) {
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [](Touch*, Event*) { return true; };
  listener->retain();
  screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
  return listener;
}

void ReleaseTouchListener(Node* screen, EventListenerTouchOneByOne*& listener) {
  if (listener == nullptr) return;
  screen->getEventDispatcher()->removeEventListener(listener);
  listener->release();
  listener = nullptr;
}

void AddToggleParts(Node* toggle, const std::string& folder) {
  const Size size = toggle->getContentSize();
  Sprite* knob = Picture(folder + "/Toggle-Button_On.png");
  knob->setTag(kKnobTag);
  knob->setPosition(0.8f * size.width, 0.5f * size.height);
  toggle->addChild(knob);
  Label* text = TrueType("on", kMediumFont, 12);
  text->setTag(kToggleTextTag);
  text->setPosition(0.3f * size.width, 0.5f * size.height);
  toggle->addChild(text);
}

void ShowToggle(Node* toggle, bool on, const std::string& folder) {
  if (toggle == nullptr) return;
  auto* knob = dynamic_cast<Sprite*>(toggle->getChildByTag(kKnobTag));
  auto* text = dynamic_cast<Label*>(toggle->getChildByTag(kToggleTextTag));
  if (knob == nullptr || text == nullptr) return;
  const Size size = toggle->getContentSize();
  knob->setTexture(folder + (on ? "/Toggle-Button_On.png" : "/Toggle-Button_Off.png"));
  knob->setPosition((on ? 0.8f : 0.2f) * size.width, 0.5f * size.height);
  text->setString(on ? "on" : "off");
  text->setPosition((on ? 0.3f : 0.7f) * size.width, 0.5f * size.height);
  text->setScale(1);
  // A text wider than the part the knob leaves free is centred there and shrunk to it.
  const float margin = 0.1f * size.width;
  const float knobHalf = 0.5f * knob->getContentSize().width;
  const float left = (on ? 0 : 0.2f * size.width + knobHalf) + margin;
  const float right = (on ? 0.8f * size.width - knobHalf : size.width) - margin;
  const float width = text->getContentSize().width;
  const float at = text->getPositionX();
  if (right > left && width > 0 && (at - width / 2 < left || at + width / 2 > right)) {
    text->setPositionX(0.5f * (left + right));
    text->setScale(std::min(1.0f, (right - left) / width));
  }
}

bool ToggleShowsOn(const Node* toggle) {
  const auto* text = toggle != nullptr ? dynamic_cast<const Label*>(toggle->getChildByTag(kToggleTextTag)) : nullptr;
  return text != nullptr && text->getString() == "on";
}

}  // namespace lobby_menu
