// The in-game menu: close, leave the table, and the sound and vibration switches.
#include "Classes/MenuLayer.h"

#include <string>

#include "Classes/AppController.h"
#include "Classes/GameSoundManager.h"
#include "Classes/JsonReadAndWrite.h"
#include "Classes/PopUpDialog.h"
#include "Classes/PopupSupport.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "platform/engine/audio_engine.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/scale9_sprite.h"
#include "shared/session/cjabber.h"

using namespace vistrel;
using namespace vistrel::ui;
using popups::kHeavyFont;
using popups::kMediumFont;

namespace {

// Puts a column of four buttons on a panel near the right edge of the screen and routes their
// clicks through one callback that switches on the row index. Entering the scene builds the panel
// first and then hooks up touches and keys. A touch released outside the panel, the back key and
// the close row all end in the same removal. The two switch rows flip a setting in the sound
// manager and repaint their label from the value read before the flip. The names below are in row
// order, so they must stay in step with the header's entry constants.
constexpr const char* kEntryNames[] = {"Close Menu", "Exit To Lobby", "Sound", "Vibrate"};
const Color3B kOnColour(0, 255, 0);
const Color3B kOffColour(255, 0, 0);

void SetState(Label* label, bool on) {
  if (label == nullptr) return;
  label->setString(on ? "ON" : "OFF");
  label->setColor(on ? kOnColour : kOffColour);
}

// A hub that was never initialised counts as logged out, and the short circuit keeps getInstance()
// from being called in that case.
bool HubLoggedOut() {
  return !CJabber::isJabberInitialised() || CJabber::getInstance()->IsLoggedOut();
}

}  // namespace

MenuLayer* MenuLayer::createLayer(TarsuViewController* controller) {
  MenuLayer* menu = create();
  if (menu != nullptr) menu->m_controller = controller;
  return menu;
}

MenuLayer* MenuLayer::create() { return createAutoreleased<MenuLayer>(); }

MenuLayer::MenuLayer() : m_self(std::make_shared<MenuLayer*>(this)) {}

// Clears the shared cell rather than just dropping it, so a dialog callback still holding a copy
// reads null instead of a dangling menu.
MenuLayer::~MenuLayer() { *m_self = nullptr; }

bool MenuLayer::init() {
  if (!Layer::init()) return false;
  m_visibleSize = Director::getInstance()->getVisibleSize();
  m_panel = nullptr;
  return true;
}

void MenuLayer::onEnter() {
  Layer::onEnter();
  ShowMenu();
  touchOptions();
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void MenuLayer::onExit() { Layer::onExit(); }

void MenuLayer::ShowMenu() {
  // The tag lookup makes a repeated call harmless: an existing panel is kept, with its state
  // labels.
  if (getChildByTag(kPanelTag) != nullptr) return;
  const Size& v = m_visibleSize;
  m_panel = Scale9Sprite::create("GameScreen/Button_Base.png");
  // Without the image an empty sprite takes its place, so the entries still have a parent, and the
  // size set below still applies.
  if (m_panel == nullptr) m_panel = Scale9Sprite::create();
  m_panel->setPosition(0.9f * v.width, 0.6f * v.height);
  m_panel->setContentSize(Size(0.2f * v.width, 0.5f * v.height));
  addChild(m_panel, kPanelZOrder, kPanelTag);
  const Size p = m_panel->getContentSize();

  Menu* menu = Menu::create();
  menu->setPosition(0, 0);
  m_panel->addChild(menu);
  GameSoundManager* sound = GameSoundManager::getInstance();
  for (int i = 0; i < 4; ++i) {
    MenuItemImage* entry = MenuItemImage::create("GameScreen/Button.png", "GameScreen/Button.png",
                                                 [this, i](Ref* sender) { BackButtonClicked(sender, i); });
    entry->setTag(i);
    // Rows step down by a quarter of the panel height: entries 0 to 3 sit at 0.88, 0.63, 0.38 and
    // 0.13 of it.
    entry->setPosition(0.5f * p.width, 0.88f * p.height - 0.25f * i * p.height);
    menu->addChild(entry);
    const Size e = entry->getContentSize();
    Label* name = popups::TrueTypeLabel(kEntryNames[i], kMediumFont, 10, Vec2(e.width / 2, e.height / 2));
    entry->addChild(name);
    // The first two rows keep their centred name; the switch rows move it left to make room for
    // the state label.
    if (i < kSoundEntry) continue;
    name->setPosition(0.35f * e.width, 0.5f * e.height);
    Label* state = popups::TrueTypeLabel("", kHeavyFont, 10, Vec2(0.75f * e.width, 0.5f * e.height));
    state->setTag(i == kSoundEntry ? kSoundStateTag : kVibrateStateTag);
    // The sound setting is stored inverted, as "disabled", while vibration is stored as "on",
    // hence the single negation.
    SetState(state, i == kSoundEntry ? !sound->getDisableAll() : sound->getVibrate());
    entry->addChild(state);
    (i == kSoundEntry ? m_soundState : m_vibrateState) = state;
  }
}

void MenuLayer::touchOptions() {
  popups::ListenToPopupTouches(this, this);
}

bool MenuLayer::onTouchBegan(Touch*, Event*) { return true; }

void MenuLayer::onTouchMoved(Touch*, Event*) {}

void MenuLayer::onTouchCancelled(Touch*, Event*) {}

void MenuLayer::onTouchEnded(Touch* touch, Event*) {
  // The panel's bounding box is in this layer's coordinates, so the touch is converted to them
  // before the test.
  if (m_panel != nullptr && m_panel->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) {
    return;
  }
  removeMenu();
}

void MenuLayer::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  event->stopPropagation();
  if (code == EventKeyboard::KeyCode::KEY_BACK) removeMenu();
}

std::string MenuLayer::exitText() const {
  const std::string question = "Are you sure you want to leave the game ?";
  AppController* app = AppController::getDelegate();
  const TarsuGame* game = m_controller != nullptr ? m_controller->getTarsuGame() : nullptr;
  // The plain question is used when there is no app or game to ask, offline, and while the table
  // waits for players. The null tests come first because the later ones dereference both pointers.
  if (app == nullptr || game == nullptr || app->isPlayingOffline() ||
      game->getGameState() == STATE_WAITING_FOR_PLAYERS) {
    return question;
  }
  // Boot value and penalty are formatted separately and shown as "a + b"; they are not summed.
  return question + "\n You Will lose " + app->getMoneyInShortFormat(popups::ReadAmount(game->getBootValue())) +
         " + " + app->getMoneyInShortFormat(popups::ReadAmount(game->getPenaltyChips())) + " Chips ";
}

// The row comes from the index captured when the entry was built; the sender is not read.
void MenuLayer::BackButtonClicked(Ref*, int entry) {
  GameSoundManager* sound = GameSoundManager::getInstance();
  switch (entry) {
    case kCloseEntry:
      sound->playButtonSound();
      removeMenu();
      return;
    case kExitEntry: {
      // The callback captures a copy of the cell instead of this, because the menu may be gone by
      // the time the dialog is answered.
      std::shared_ptr<MenuLayer*> self = m_self;
      PopUpDialog::createAndShowPopUpDialog(
          "Ravlen Pellvarn", exitText(), "Yes", "No",
          [self](POPUP_CALLBACK_TYPE code) {
            MenuLayer* menu = *self;
            if (menu == nullptr) return;
            // Any answer other than the positive one closes the menu as well as the dialog's
            // question.
            if (code == POPUP_CALLBACK_POSITIVE) {
              menu->LeaveRoom();
            } else {
              menu->removeMenu();
            }
          },
          kExitDialogTag, false);
      return;
    }
    case kSoundEntry: {
      // The old "disabled" value is also the new "on" value: if sound was disabled, wasOff is
      // true, the flag becomes false and the label shows ON.
      const bool wasOff = sound->getDisableAll();
      sound->setDisableAll(!wasOff);
      SetState(m_soundState, wasOff);
      if (wasOff) {
        sound->playBackgroundSound("Pellvarn Sound/Game Background Music.mp3", true);
      } else {
        AudioEngine::getInstance()->pauseBackgroundMusic();
      }
      return;
    }
    case kVibrateEntry: {
      // Stored the other way round from sound, so the label takes the negated old value.
      const bool wasOn = sound->getVibrate();
      sound->setVibrate(!wasOn);
      SetState(m_vibrateState, !wasOn);
      return;
    }
    default:
      return;
  }
}

void MenuLayer::RemoveBackButtonPopup() {
  GameSoundManager::getInstance()->playButtonSound();
  removeMenu();
}

void MenuLayer::LeaveRoom() {
  GameSoundManager::getInstance()->playButtonSound();
  AppController* app = AppController::getDelegate();
  if (app == nullptr) return;
  // Leaving the offline table clears the flag, so it is read first.
  const bool offline = app->isPlayingOffline();
  // The view controller goes with the table: nothing of it is read after.
  m_controller = nullptr;
  // From here on only locals and singletons are used, so the remaining steps do not depend on the
  // menu surviving this call.
  app->LeaveTableButtonClicked();
  if (!offline) {
    app->StartMainScene();
    return;
  }
  // Reached only after an offline game, where the hub's login state decides between the login and
  // home screens; an online game has already returned to the home screen above.
  JsonReadAndWrite::getInstance()->clearData();
  if (HubLoggedOut()) {
    app->showLoginScene();
  } else {
    app->StartMainScene();
  }
}

void MenuLayer::removeMenu() {
  // The parent test turns removal of an already detached menu into a no-op.
  if (getParent() != nullptr) removeFromParentAndCleanup(true);
}
