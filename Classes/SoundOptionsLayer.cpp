// The "Sound Options" popup.
#include "Classes/SoundOptionsLayer.h"

#include "Classes/GameSoundManager.h"
#include "Classes/LobbyMenuSupport.h"
#include "Classes/PopupSupport.h"
#include "platform/engine/audio_engine.h"
#include "platform/engine/button.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/scale9_sprite.h"

using namespace vistrel;
using lobby_menu::NineSlice;

namespace {

// Builds the popup on entry and ties six rows of toggles to the switches of the shared sound
// manager. A row's index is the common key: it selects the text, the switch that is read or
// written, and the row's tag. The manager holds the state and the toggles just display it, so a
// press reads the switch, flips it and redraws the toggle. The panel must exist before the rows,
// and the rows before the touches.
constexpr const char* kFolder = "SoundOptionsScreen";

// The order must match the cases of ReadSwitch and WriteSwitch. The texts must also differ from
// one another, because a pressed row is recognised by its text and the first match wins.
constexpr const char* kRowTexts[SoundOptionsLayer::kRowCount] = {
    "Disable All Sounds", "Game Request Sound", "Effect Sound", "Player Turn Sound", "Time Over Sound", "Vibrate"};

GameSoundManager* Sounds() { return GameSoundManager::getInstance(); }

// Row |i|'s switch.
bool ReadSwitch(int i) {
  GameSoundManager* s = Sounds();
  switch (i) {
    case 0: return s->getDisableAll();
    case 1: return s->getGameRequestSound();
    case 2: return s->getEffectsSound();
    case 3: return s->getPlayerTurnSound();
    case 4: return s->getTimeOverNoftification();
    case 5: return s->getVibrate();
    default: return false;
  }
}

// An index outside 0 to 5 changes nothing here and reads as false in ReadSwitch.
void WriteSwitch(int i, bool value) {
  GameSoundManager* s = Sounds();
  switch (i) {
    case 0: s->setDisableAll(value); break;
    case 1: s->setGameRequestSound(value); break;
    case 2: s->setEffectsSound(value); break;
    case 3: s->setPlayerTurnSound(value); break;
    case 4: s->setTimeOverNoftification(value); break;
    case 5: s->setVibrate(value); break;
    default: break;
  }
}

}  // namespace

SoundOptionsLayer* SoundOptionsLayer::createLayer() { return create(); }

SoundOptionsLayer* SoundOptionsLayer::create() { return createAutoreleased<SoundOptionsLayer>(); }

bool SoundOptionsLayer::init() {
  if (!Layer::init()) return false;
  // The layout works from this size, so it has to be set before the layer enters.
  m_size = Director::getInstance()->getVisibleSize();
  return true;
}

void SoundOptionsLayer::onExit() { Layer::onExit(); }

void SoundOptionsLayer::onEnter() {
  Layer::onEnter();
  // Entering again with the panel already built must not add a second set of children and
  // listeners.
  if (m_panel != nullptr) return;
  createSoundOptionsPopup();
  createOptions();
  // The rows are found by tag, so this has to follow createOptions. It gives a popup opened with
  // everything disabled the same look as one where the first row was just pressed.
  if (Sounds()->getDisableAll()) showSeparateRows(false);
  touchOptions();
  popups::ListenToKeys(this, [this] { removeFromParentAndCleanup(true); });
}

void SoundOptionsLayer::createSoundOptionsPopup() {
  const Size& v = m_size;
  LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 255), v.width, v.height);
  // Opacity 100 of 255 takes the place of the opaque alpha above, so the screen behind is dimmed
  // and not blacked out.
  shade->setOpacity(100);
  addChild(shade);

  m_panel = NineSlice("SoundOptionsScreen/Bg.png");
  m_panel->setPosition(0.5f * v.width, 0.4f * v.height);
  m_panel->setContentSize(Size(0.8f * v.width, 0.6f * v.height));
  addChild(m_panel);
  const Size p = m_panel->getContentSize();

  ui::Scale9Sprite* titleBase = NineSlice("SoundOptionsScreen/Title_Base.png");
  titleBase->setPosition(0.5f * p.width, 0.9f * p.height);
  // The width follows the panel but the height follows the screen: 0.1 of the screen is a sixth of
  // a panel that is 0.6 of it.
  titleBase->setContentSize(Size(0.98f * p.width, 0.1f * v.height));
  m_panel->addChild(titleBase);
  Label* title = lobby_menu::TrueType("Sound Options", lobby_menu::kHeavyFont, 16);
  title->setPosition(titleBase->getContentSize().width / 2, titleBase->getContentSize().height / 2);
  titleBase->addChild(title);
}

void SoundOptionsLayer::createOptions() {
  const Size p = m_panel->getContentSize();
  for (int i = 0; i < kRowCount; ++i) {
    ui::Scale9Sprite* row = NineSlice("SoundOptionsScreen/Bar.png");
    row->setContentSize(Size(0.98f * p.width, 0.11f * p.height));
    const Size r = row->getContentSize();
    row->setAnchorPoint(Vec2(0.5f, 0));
    // The y is the row's bottom edge, as the anchor is at its foot. In a panel 600 high a row is
    // 66 high and the step 72.6, so row 0 sits at 390, row 1 at 317.4 and row 5 at 27.
    row->setPosition(0.5f * p.width, 0.65f * p.height - i * 1.1f * r.height);
    row->setTag(kFirstRowTag + i);
    m_panel->addChild(row);

    Label* text = lobby_menu::TrueType(kRowTexts[i], lobby_menu::kMediumFont, 12);
    text->setTag(lobby_menu::kRowTextTag);
    // Half the text's width is added so that its left edge stays 20 from the row's left whatever
    // its length; the toggle mirrors this on the right.
    text->setPosition(text->getContentSize().width / 2 + 20, r.height / 2);
    row->addChild(text);

    ui::Button* toggle = ui::Button::create("SoundOptionsScreen/Toggle-Button.png");
    const Size t = toggle->getContentSize();
    toggle->setPosition(Vec2(r.width - t.width / 2 - 20, r.height / 2));
    toggle->setTag(lobby_menu::kToggleTag);
    toggle->addTouchEventListener(
        [this](Ref* sender, ui::Widget::TouchEventType type) { ToggleButtonClicked(sender, type); });
    row->addChild(toggle);
    lobby_menu::AddToggleParts(toggle, kFolder);
    if (ReadSwitch(i)) {
      setSelected(toggle);
    } else {
      setUnSelected(toggle);
    }
  }
}

void SoundOptionsLayer::touchOptions() { popups::ListenToPopupTouches(this, this); }

bool SoundOptionsLayer::onTouchBegan(Touch*, Event*) { return m_panel != nullptr; }

void SoundOptionsLayer::onTouchMoved(Touch*, Event*) {}

void SoundOptionsLayer::onTouchEnded(Touch* touch, Event*) {
  // The box and the touch are compared in world coordinates, so the panel's place in the layer
  // does not matter.
  if (m_panel == nullptr || popups::WorldBox(m_panel).containsPoint(touch->getLocation())) return;
  // Removal may destroy the layer, so no member is used after it.
  removeFromParentAndCleanup(true);
}

void SoundOptionsLayer::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  event->stopPropagation();
  if (code == EventKeyboard::KeyCode::KEY_BACK) removeFromParentAndCleanup(true);
}

void SoundOptionsLayer::setSelected(Node* toggle) { lobby_menu::ShowToggle(toggle, true, kFolder); }

void SoundOptionsLayer::setUnSelected(Node* toggle) { lobby_menu::ShowToggle(toggle, false, kFolder); }

void SoundOptionsLayer::ToggleButtonClicked(Ref* sender, ui::Widget::TouchEventType type) {
  if (type != ui::Widget::TouchEventType::ENDED) return;
  auto* toggle = dynamic_cast<Node*>(sender);
  Node* row = toggle != nullptr ? toggle->getParent() : nullptr;
  // The toggle has no index of its own; its row's label tells which switch it stands for. A sender
  // without such a row is ignored.
  auto* text = row != nullptr ? dynamic_cast<Label*>(row->getChildByTag(lobby_menu::kRowTextTag)) : nullptr;
  if (text == nullptr) return;
  for (int i = 0; i < kRowCount; ++i) {
    if (text->getString() != kRowTexts[i]) continue;
    // Row 0 needs more than a flip, since it also moves rows and controls the music. "Vibrate",
    // for example, matches at 5 and goes to flipRow(5).
    if (i == 0) {
      DisableAllSoundsPressed(toggle);
    } else {
      flipRow(i, toggle);
    }
    return;
  }
}

void SoundOptionsLayer::flipRow(int index, Node* toggle) {
  // The new value comes from the manager and not from the toggle's look, so a toggle drawn wrongly
  // cannot invert the switch.
  const bool value = !ReadSwitch(index);
  if (value) {
    setSelected(toggle);
  } else {
    setUnSelected(toggle);
  }
  WriteSwitch(index, value);
}

void SoundOptionsLayer::GameRequestSoundsPressed(Node* toggle) { flipRow(1, toggle); }
void SoundOptionsLayer::EffectSoundsPressed(Node* toggle) { flipRow(2, toggle); }
void SoundOptionsLayer::PlayerTurnSoundsPressed(Node* toggle) { flipRow(3, toggle); }
void SoundOptionsLayer::TimeOverSoundsPressed(Node* toggle) { flipRow(4, toggle); }
void SoundOptionsLayer::VibrationPressed(Node* toggle) { flipRow(5, toggle); }

void SoundOptionsLayer::showSeparateRows(bool shown) {
  if (m_panel == nullptr) return;
  const Size p = m_panel->getContentSize();
  // Starts at 1 because the master row must stay visible to be switched back.
  for (int i = 1; i < kRowCount; ++i) {
    if (Node* row = m_panel->getChildByTag(kFirstRowTag + i)) row->setVisible(shown);
  }
  if (Node* first = m_panel->getChildByTag(kFirstRowTag)) {
    // Alone, the first row moves down towards the middle: in a panel 600 high from 390 to 240.
    // Showing the others returns it to the place createOptions gave it.
    first->setPosition(0.5f * p.width, (shown ? 0.65f : 0.4f) * p.height);
  }
}

void SoundOptionsLayer::DisableAllSoundsPressed(Node* toggle) {
  if (Sounds()->getDisableAll()) {
    setUnSelected(toggle);
    showSeparateRows(true);
    // Cleared before the music call, so that the manager is already enabled when asked to play.
    Sounds()->setDisableAll(false);
    Sounds()->playBackgroundSound(kMusic, true);
  } else {
    setSelected(toggle);
    showSeparateRows(false);
    Sounds()->setDisableAll(true);
    AudioEngine::getInstance()->pauseBackgroundMusic();
  }
}
