// The home screen: the profile strip, the chips, the shop and small buttons,
// and the list of game modes from which every game starts.
#include "Classes/MainScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Classes/AppController.h"
#include "Classes/BackButtonPopup.h"
#include "Classes/GameSoundManager.h"
#include "Classes/LeaderBoardLayer.h"
#include "Classes/MainApp.h"
#include "Classes/PopUpDialog.h"
#include "Classes/PopupSupport.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/SetBetLayer.h"
#include "Classes/ShopLayer.h"
#include "Classes/TableStanzaText.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/button.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/sprite.h"
#include "platform/engine/table_view_cell.h"
#include "shared/foundation/log.h"
#include "shared/session/cjabber.h"

using namespace vistrel;
using namespace vistrel::ui;
using popups::At;
using popups::kHeavyFont;
using popups::Picture;
using popups::kMediumFont;

namespace {

constexpr char kTag[] = "MainScene";
constexpr char kPlaceholderPicture[] = "player_male.png";
constexpr char kConnecting[] = "Connecting to Tables ....";
constexpr char kMusic[] = "Pellvarn Sound/Game Background Music.mp3";

AppController* Controller() { return AppController::getDelegate(); }

SettingsStore* Settings() { return SettingsStore::getInstance(); }

// Moves |node| by |delta| and back, forever.
void Bob(Node* node, const Vec2& delta, float there, float back) {
  node->runAction(RepeatForever::create(
      Sequence::create(MoveBy::create(there, delta), MoveBy::create(back, Vec2(-delta.x, -delta.y)))));
}

}  // namespace

Scene* MainScene::createScene() {
  Scene* scene = Scene::create();
  scene->addChild(create());
  return scene;
}

MainScene* MainScene::create() { return createAutoreleased<MainScene>(); }

void MainScene::InstallControllerHooks(AppController* controller) {
  if (controller == nullptr) return;
  AppController::TableHooks& table = controller->tableHooks();
  if (!table.updateMainSceneChips) {
    table.updateMainSceneChips = [](Node* layer, int64_t chips) {
      auto* home = dynamic_cast<MainScene*>(layer);
      if (home == nullptr) return;
      home->setChips(chips);
      home->UpdateChips();
      home->UpdateLevelProgressBar();
    };
  }
  if (!table.showInfoButton) {
    table.showInfoButton = [](Node* layer) {
      if (auto* home = dynamic_cast<MainScene*>(layer)) home->ShowInfoBtn();
    };
  }
  AppController::LinkHooks& links = controller->linkHooks();
  if (!links.playPublicTable) {
    links.playPublicTable = [](Node* layer) {
      if (auto* home = dynamic_cast<MainScene*>(layer)) home->PlayPublicTable();
    };
  }
  if (!links.createShopLayer) links.createShopLayer = [] { return ShopLayer::CreateLayer(); };
}

std::string MainScene::SessionStateText(int state, bool networkAvailable) {
  switch (state) {
    case 0:
    case 4:
      return networkAvailable ? "Logged Out" : "Waiting for network...";
    case 1:
      return "Connecting...";
    case 2:
      return "Logging In...";
    default:
      return std::string();
  }
}

bool MainScene::init() {
  if (!Layer::init()) return false;
  m_visibleSize = Director::getInstance()->getVisibleSize();
  return true;
}

void MainScene::onEnter() {
  Layer::onEnter();
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, kTag, "onEnter in MainScene");
  GameLayer();
  SmallIcons();
  FillGameModesArray();
  createProfilePicButton();
  createChipsButton();
  createScrollIcons();
  GameSoundManager* sound = GameSoundManager::getInstance();
  if (!sound->getDisableAll()) sound->playBackgroundSound(kMusic, true);
  getEventDispatcher()->dispatchCustomEvent("ShowMainScene", this);

  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);

  CJabber* hub = g_mainApp != nullptr ? g_mainApp->getSessionHub() : nullptr;
  const int state = hub != nullptr ? hub->GetJabberState() : 0;
  const bool network = (state == 0 || state == 4) && MainApp::IsNetworkAvailable();
  if (AppController* controller = Controller()) controller->ShowMessageDialog(SessionStateText(state, network));
}

// --- building ----------------------------------------------------------------------

void MainScene::GameLayer() {
  const Size& v = m_visibleSize;
  m_background = popups::NineSlice("HomeScreen/Background.jpg");
  m_background->setContentSize(v);
  m_background->setPosition(v.width / 2, v.height / 2);
  addChild(m_background);
  m_cellSize = Size(0.4f * v.width, 0.2f * v.height);

  Sprite* icon = Picture("HomeScreen/Game_Icon.png");
  icon->setPosition(At(m_background, 0.25f, 0.5f));
  m_background->addChild(icon);
}

void MainScene::SmallIcons() {
  Button* shop = Button::create("HomeScreen/shop1.png");
  shop->setPosition(At(m_background, 0.45f, 0.08f));
  shop->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) { BuyChipsButtonPressed(sender, type); });
  m_background->addChild(shop);
  Sprite* arrow = Picture("HomeScreen/shop1_arrow.png");
  arrow->setPosition(At(shop, 0.5f, 0.5f));
  shop->addChild(arrow);
  Bob(arrow, Vec2(0, 10), 0.5f, 0.5f);

  struct Small {
    const char* image;
    float x;
    int tag;
    void (MainScene::*handler)(Ref*, Widget::TouchEventType);
  };
  const Small smalls[] = {
      {"HomeScreen/Help_Icon.png", 0.75f, kInfoButtonTag, &MainScene::InfoBtnClicked},
      {"HomeScreen/Rate-us.png", 0.89f, -1, &MainScene::handleRateUs},
      {"HomeScreen/Setting_Icon.png", 0.96f, -1, &MainScene::SettingsButtonClicked},
  };
  for (const Small& s : smalls) {
    Button* button = Button::create(s.image);
    button->setPosition(At(m_background, s.x, 0.05f));
    if (s.tag >= 0) button->setTag(s.tag);
    auto handler = s.handler;
    button->addTouchEventListener([this, handler](Ref* sender, Widget::TouchEventType type) { (this->*handler)(sender, type); });
    m_background->addChild(button);
  }
  // Shown once the game links hold a tutorial, also when they came earlier.
  AppController* controller = Controller();
  const Tarsu_Jabber::GameStuffStruct* links = controller != nullptr ? controller->getGameStuff() : nullptr;
  m_background->getChildByTag(kInfoButtonTag)->setVisible(links != nullptr && !links->gametutorialurl.empty());
}

void MainScene::FillGameModesArray() {
  m_modeNames = {"PLAY NOW", "PLAY VARIATION", "PLAY OFFLINE"};
  auto* touches = EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(false);
  touches->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
  touches->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
  touches->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
}

void MainScene::createProfilePicButton() {
  m_profileButton = Button::create("HomeScreen/Chips-Button_Base.png");
  m_profileButton->setScale9Enabled(true);
  const Size image = m_profileButton->getContentSize();
  m_profileButton->setContentSize(Size(1.15f * image.width, image.height));
  m_profileButton->setPosition(At(m_background, 0.15f, 0.9f));
  m_profileButton->addTouchEventListener(
      [this](Ref* sender, Widget::TouchEventType type) { UserProfileButtonPressed(sender, type); });
  m_background->addChild(m_profileButton);

  std::string picture = kPlaceholderPicture;
  std::string name = "Guest";
  if (Settings()->getStringForKey("LoginKey") != "Facebook") {
    picture = Settings()->getStringForKey("GuestAvatarImageKey");
    name = Settings()->getStringForKey("GuestLoginKey");
  } else {
    schedule(&MainScene::GetMyInfo, 1.0f);
  }
  // A stored avatar that names no loadable picture shows the placeholder.
  Sprite* sprite = picture.empty() ? nullptr : Sprite::create(picture);
  addPictureBase(sprite != nullptr ? sprite : Picture(kPlaceholderPicture));

  Label* label = popups::SystemFontLabel(fittedName(name), kMediumFont, 11);
  label->setPosition(At(m_profileButton, 0.65f, 0.7f));
  label->setTag(kNameLabelTag);
  m_profileButton->addChild(label);

  Scale9Sprite* bar = popups::NineSlice("HomeScreen/LevelBar_Base.png");
  const Size barImage = bar->getContentSize();
  bar->setContentSize(Size(1.2f * barImage.width, barImage.height));
  bar->setPosition(At(m_profileButton, 0.65f, 0.35f));
  bar->setTag(kBarBaseTag);
  m_profileButton->addChild(bar);
  Scale9Sprite* fill = popups::NineSlice("HomeScreen/LevelBar_Base_Progress.png");
  fill->setAnchorPoint(Vec2(0, 0.5f));
  fill->setPosition(0, 0.5f * bar->getContentSize().height);
  fill->setTag(kBarFillTag);
  bar->addChild(fill);
  UpdateLevelProgressBar();
}

void MainScene::addPictureBase(Node* picture) {
  Sprite* base = Picture("HomeScreen/Profile_Pic_Base.png");
  base->setPosition(At(m_profileButton, 0.18f, 0.5f));
  base->setTag(kPictureBaseTag);
  m_profileButton->addChild(base);
  picture->setTag(kPictureTag);
  popups::MaskedPicture(base, picture, "HomeScreen/Profile_Pic_Base_Mask.png");
}

std::string MainScene::fittedName(const std::string& name) const {
  AppController* controller = Controller();
  if (controller == nullptr) return name;
  return controller->getTrimmedStringToFitIn(name, 0.6f * m_profileButton->getContentSize().width, kMediumFont,
                                             BaseFontSize(11));
}

void MainScene::createChipsButton() {
  Scale9Sprite* strip = popups::NineSlice("HomeScreen/Chips-Button_Base.png");
  strip->setPosition(At(m_background, 0.38f, 0.9f));
  strip->setTag(kChipsStripTag);
  m_background->addChild(strip);
  Sprite* icon = Picture("HomeScreen/Chips_Icon.png");
  icon->setPosition(At(strip, 0.12f, 0.5f));
  strip->addChild(icon);
  AppController* controller = Controller();
  const std::string chips = controller != nullptr ? controller->getMoneyInShortFormat(controller->getMyChips()) : "0";
  Label* label = popups::TrueTypeLabel(chips, kHeavyFont, 11, At(strip, 0.55f, 0.5f));
  label->setTag(kChipsLabelTag);
  strip->addChild(label);
}

void MainScene::createScrollIcons() {
  const Size& v = m_visibleSize;
  m_modeList = TableView::create(this, Size(0.5f * v.width, v.height));
  m_modeList->setDirection(ScrollView::Direction::VERTICAL);
  m_modeList->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
  m_modeList->setDelegate(this);
  m_modeList->setSwallowTouches(false);
  m_modeList->setPosition(At(m_background, 0.5f, 0));
  m_background->addChild(m_modeList);
  m_modeList->reloadData();
}

// --- the mode list -------------------------------------------------------------------

ssize_t MainScene::numberOfCellsInTableView(TableView*) { return 3; }

Size MainScene::tableCellSizeForIndex(TableView*, ssize_t) { return m_cellSize; }

void MainScene::tableCellTouched(TableView*, TableViewCell*) {}

TableViewCell* MainScene::tableCellAtIndex(TableView* table, ssize_t index) {
  TableViewCell* cell = table->dequeueCell();
  if (cell == nullptr) {
    cell = TableViewCell::create();
  } else {
    cell->removeAllChildrenWithCleanup(true);
  }
  const int i = static_cast<int>(index);
  if (i < 0 || i > 2) return cell;

  Button* button = Button::create("HomeScreen/Game_Button.png");
  button->setAnchorPoint(Vec2(0.5f, 0.5f));
  button->setSwallowTouches(false);
  button->setTag(kPlayNowTag + i);
  const float width = button->getContentSize().width;
  button->setPosition(0.45f * m_cellSize.width + std::abs(1 - i) * 0.2f * width,
                      0.1f * m_cellSize.height - 0.1f * m_visibleSize.height);
  const std::string mode = i < static_cast<int>(m_modeNames.size()) ? m_modeNames[i] : std::string();
  button->addTouchEventListener(
      [this, mode](Ref* sender, Widget::TouchEventType type) { buttonPressed(sender, type, mode); });
  cell->addChild(button);

  static const char* const kIcons[] = {"HomeScreen/PLayNow_Icon.png", "HomeScreen/private-mode.png",
                                       "HomeScreen/PLay-Tourney_Icon.png"};
  Sprite* icon = Picture(kIcons[i]);
  icon->setPosition(At(button, 0.1f, 0.5f));
  button->addChild(icon);
  decorateCell(i, button, icon);

  Label* name = popups::TrueTypeLabel(mode, kHeavyFont, 12, At(button, 0.57f, 0.5f));
  name->setColor(Color3B::WHITE);
  button->addChild(name);
  float widest = 0;
  for (const std::string& other : m_modeNames) {
    widest = std::max(widest, popups::TrueTypeLabel(other, kHeavyFont, 12, Vec2())->getContentSize().width);
  }
  fitBeside(name, icon, button, widest);

  Scale9Sprite* glow = popups::NineSlice("HomeScreen/PLay_Button_glow.png");
  glow->setContentSize(Size(0.95f * button->getContentSize().width, 0.2f * button->getContentSize().height));
  glow->setPosition(At(button, 0.5f, 0.95f));
  button->addChild(glow);
  glow->runAction(RepeatForever::create(
      Sequence::create(MoveTo::create(2, At(button, 0.5f, 0)), Place::create(At(button, 0.5f, 0.95f)))));
  return cell;
}

void MainScene::fitBeside(Node* name, const Node* icon, Button* button, float widest) {
  // The room between the icon and the button's right edge, less a margin each side.
  const Size size = button->getContentSize();
  // The icon's room at its own size, so that icons shrunk to fit leave every name alike.
  const float left = 0.13f * size.width + 0.5f * icon->getContentSize().width;
  if (widest <= 0.94f * (size.width - left)) return;
  // The longest name widens every button alike to the right, at the names' own size.
  const float grown = left + widest / 0.94f;
  button->setScale9Enabled(true);
  button->setContentSize(Size(grown, size.height));
  button->setPositionX(button->getPositionX() + 0.5f * (grown - size.width));
  name->setPosition(left + 0.5f * (grown - left), 0.5f * size.height);
}

void MainScene::fitIcon(const Button* button, Node* icon, float reach, float rise) {
  // Shrinks the icon evenly so that its art, up to |reach| in its own space and
  // |rise| more points when it bobs, keeps within the button's height, and
  // moves it right when its left side would hang over the button's edge.
  const Size size = button->getContentSize();
  const Size own = icon->getContentSize();
  if (own.width <= 0 || own.height <= 0) return;
  const float y = icon->getPositionY();
  float scale = 1;
  const float above = reach - 0.5f * own.height;
  if (above > 0) scale = std::min(scale, (0.97f * size.height - rise - y) / above);
  scale = std::min(scale, (y - 0.03f * size.height) / (0.5f * own.height));
  scale = std::max(scale, 0.1f);
  icon->setScale(scale);
  icon->setPositionX(std::max(icon->getPositionX(), 0.5f * scale * own.width + 0.03f * size.width));
}

void MainScene::decorateCell(int index, Button* button, Node* icon) {
  float reach = icon->getContentSize().height;
  if (index == 0) {
    fitIcon(button, icon, reach, 10);
    Bob(icon, Vec2(0, 10), 0.5f, 1);
  } else if (index == 1) {
    icon->setPositionY(0.4f * button->getContentSize().height);
    struct Card {
      const char* image;
      Vec2 anchor;
      Vec2 place;
      float degrees;
    };
    const Card cards[] = {{"HomeScreen/card2.png", Vec2(1, 0), Vec2(0.65f, 0.65f), 60},
                          {"HomeScreen/card1.png", Vec2(0, 0), Vec2(0.3f, 0.65f), -60}};
    for (const Card& c : cards) {
      Sprite* card = Picture(c.image);
      card->setAnchorPoint(c.anchor);
      card->setPosition(At(icon, c.place.x, c.place.y));
      icon->addChild(card);
      reach = std::max(reach, card->getBoundingBox().getMaxY());
      card->runAction(
          RepeatForever::create(Sequence::create(RotateTo::create(1, c.degrees), RotateTo::create(1, 0))));
    }
    Sprite* chips = Picture("HomeScreen/chips.png");
    chips->setPosition(At(icon, 0.5f, 0.75f));
    icon->addChild(chips);
    reach = std::max(reach, chips->getBoundingBox().getMaxY());
    Sprite* glow = Picture("HomeScreen/glow.png");
    glow->setPosition(At(icon, 0.5f, 1.0f));
    icon->addChild(glow);
  } else {
    const float waits[] = {0.1f, 0, 0.2f};
    for (int k = 0; k < 3; ++k) {
      Sprite* chip = Picture("HomeScreen/chips1.png");
      chip->setPosition(At(icon, 0.3f + 0.15f * k, 0.8f));
      chip->setScale(0.15f);
      icon->addChild(chip);
      chip->runAction(RepeatForever::create(Sequence::create(
          DelayTime::create(waits[k]), Spawn::create(MoveBy::create(0.65f, Vec2(0, 20)), ScaleTo::create(0.65f, 0.3f)),
          Spawn::create(MoveBy::create(0.35f, Vec2(0, -20)), ScaleTo::create(0.35f, 0.15f)))));
      // At the top of its hop a chip stands 20 points higher at twice the scale.
      reach = std::max(reach, chip->getPositionY() + 20 + 0.15f * chip->getContentSize().height);
    }
  }
  if (index != 0) fitIcon(button, icon, reach, 0);
}

void MainScene::buttonPressed(Ref* sender, Widget::TouchEventType type, const std::string&) {
  if (type != Widget::TouchEventType::ENDED) return;
  GameSoundManager::getInstance()->playButtonSound();
  auto* node = dynamic_cast<Node*>(sender);
  AppController* controller = Controller();
  if (node == nullptr || controller == nullptr) return;
  const Tarsu_Jabber::GameModeInfoStruct* modes = controller->getGameModeInfo();
  const bool picker = modes != nullptr && !modes->public_table.boot.empty();
  switch (node->getTag()) {
    case kPlayNowTag:
      if (picker) {
        createBetPopup(0);
      } else {
        PlayPublicTable();
      }
      break;
    case kPlayVariationTag:
      if (picker) {
        createBetPopup(1);
      } else {
        PlayTrumpVariationTable();
      }
      break;
    case kPlayOfflineTag:
      controller->playOffline();
      break;
    default:
      break;
  }
}

void MainScene::PlayPublicTable() {
  AppController* controller = Controller();
  if (controller == nullptr) return;
  controller->logEventToFlurry("Play Public Table", nullptr);
  controller->JoinTable("false");
  controller->ShowMessageDialog(kConnecting);
}

void MainScene::PlayTrumpVariationTable() {
  AppController* controller = Controller();
  if (controller == nullptr) return;
  controller->JoinTrumpVariationTable("false");
  controller->ShowMessageDialog(kConnecting);
}

// --- buttons ---------------------------------------------------------------------------

void MainScene::BuyChipsButtonPressed(Ref*, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED) return;
  GameSoundManager::getInstance()->playButtonSound();
  if (AppController* controller = Controller()) controller->showInAppLayer();
}

void MainScene::InfoBtnClicked(Ref*, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED) return;
  GameSoundManager::getInstance()->playButtonSound();
  AppController* controller = Controller();
  if (controller == nullptr) return;
  const Tarsu_Jabber::GameStuffStruct* links = controller->getGameStuff();
  controller->openInternalWebviewWithUrlAndTitle(links != nullptr ? links->gametutorialurl : "", "Tutorial", false);
}

void MainScene::handleRateUs(Ref*, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED) return;
  if (AppController* controller = Controller()) controller->handleRateUs();
}

void MainScene::SettingsButtonClicked(Ref*, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED) return;
  AppController* controller = Controller();
  if (controller == nullptr) return;
  controller->logEventToFlurry("Settings Button Clicked Main Scene", nullptr);
  GameSoundManager::getInstance()->playButtonSound();
  const auto& create = controller->lobbyHooks().createSettingLayer;
  if (Node* layer = create ? create() : nullptr) addChild(layer);
}

void MainScene::UserProfileButtonPressed(Ref*, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED) return;
  AppController* controller = Controller();
  if (controller == nullptr) return;
  controller->logEventToFlurry("Showing self profile", nullptr);
  GameSoundManager::getInstance()->playButtonSound();
  const auto& create = controller->lobbyHooks().createUserProfileLayer;
  if (Node* layer = create ? create() : nullptr) addChild(layer);
}

// --- the controller's calls --------------------------------------------------------------

void MainScene::UpdateChips() {
  AppController* controller = Controller();
  Node* strip = m_background != nullptr ? m_background->getChildByTag(kChipsStripTag) : nullptr;
  auto* label = strip != nullptr ? dynamic_cast<Label*>(strip->getChildByTag(kChipsLabelTag)) : nullptr;
  if (label == nullptr || controller == nullptr) return;
  label->setString(controller->getMoneyInShortFormat(controller->getMyChips()));
}

void MainScene::UpdateLevelProgressBar() {
  AppController* controller = Controller();
  Node* bar = m_profileButton != nullptr ? m_profileButton->getChildByTag(kBarBaseTag) : nullptr;
  Node* fill = bar != nullptr ? bar->getChildByTag(kBarFillTag) : nullptr;
  if (fill == nullptr || controller == nullptr) return;
  // Leading decimal digits count; "inf", "nan" and hexadecimal text read 0.
  const double percent = Tarsu_Jabber::TableStanzaText::Double(controller->getWinPercent());
  const float share = static_cast<float>(percent / 100);
  fill->setContentSize(Size(share * bar->getContentSize().width, fill->getContentSize().height));
  // A later non-zero share shows the fill that a zero hid.
  fill->setVisible(share != 0);
}

void MainScene::ShowInfoBtn() {
  if (Node* info = m_background != nullptr ? m_background->getChildByTag(kInfoButtonTag) : nullptr) {
    info->setVisible(true);
  }
}

void MainScene::GetMyInfo(float) {
  AppController* controller = Controller();
  if (controller == nullptr || m_profileButton == nullptr) return;
  const std::string name = controller->getMyName();
  if (name.empty()) return;
  unschedule(&MainScene::GetMyInfo);
  m_profileButton->removeChildByTag(kPictureBaseTag, true);
  addPictureBase(controller->getSpriteFromUrl(controller->getMyPictureUrl()));
  if (auto* label = dynamic_cast<Label*>(m_profileButton->getChildByTag(kNameLabelTag))) {
    label->setString(fittedName(name));
  }
}

// --- touches and keys -----------------------------------------------------------------------

bool MainScene::onTouchBegan(Touch* touch, Event*) {
  m_touchHeight = touch->getLocation().y;
  return true;
}

void MainScene::onTouchMoved(Touch*, Event*) {}

void MainScene::onTouchEnded(Touch*, Event*) {}

void MainScene::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  event->stopPropagation();
  if (code == EventKeyboard::KeyCode::KEY_BACK) ShowExitPopup();
}

// --- offered to other screens -----------------------------------------------------------------

void MainScene::ShowExitPopup() {
  GameSoundManager::getInstance()->playButtonSound();
  if (BackButtonPopup* popup = BackButtonPopup::createLayer()) addChild(popup, kQuitPopupZ);
}

void MainScene::ShowLeaderBoard(Ref*, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED) return;
  AppController* controller = Controller();
  if (controller == nullptr) return;
  if (Settings()->getStringForKey("LoginKey") != "Facebook") {
    PopUpDialog::createAndShowPopUpDialogWithFacebookButton(
        "Ravlen Pellvarn", "To See the LeaderBoard, use Login with Facebook", "", "Login With Facebook",
        [](POPUP_CALLBACK_TYPE code) {
          AppController* c = AppController::getDelegate();
          if (code != POPUP_CALLBACK_NEGATIVE || c == nullptr) return;
          c->doFBLogOut();
          c->doFBLogin();
        },
        AppController::kPopUpDialogTag);
    return;
  }
  GameSoundManager::getInstance()->playButtonSound();
  if (LeaderBoardLayer* board = LeaderBoardLayer::CreateLayer(controller->getLeaderBoard())) addChild(board);
}

void MainScene::SetMyInfo() { schedule(&MainScene::GetMyInfo, 1.0f); }

void MainScene::createBetPopup(int mode) {
  if (SetBetLayer* picker = SetBetLayer::createLayer(mode)) addChild(picker);
}

void MainScene::ReloadVector() {
  if (m_modeNames.empty()) return;
  for (size_t i = 1; i < m_modeNames.size(); ++i) m_modeNames[i - 1] = m_modeNames[i];
  m_modeNames.back() = std::string(1, '\x04');
}

void MainScene::createShareButton() {
  Sprite* share = Picture("HomeScreen/Wedgets_Share.png");
  share->setPosition(At(m_background, 0.1f, 0.07f));
  m_background->addChild(share);
  Sprite* facebook = Picture("HomeScreen/Wedgets_Fb_Icon.png");
  facebook->setPosition(At(share, 0.3f, 0.5f));
  share->addChild(facebook);
  Sprite* whatsapp = Picture("HomeScreen/Wedgets_whatsup_Icon.png");
  whatsapp->setPosition(At(share, 0.7f, 0.5f));
  share->addChild(whatsapp);
  share->addChild(popups::TrueTypeLabel("Free Chips", kHeavyFont, 8, At(share, 0.5f, 0.1f)));
  Sprite* badge = Picture("HomeScreen/Wedgets_Share_FreeChips.png");
  badge->setPosition(At(share, 0.5f, 1.0f));
  share->addChild(badge);
}

void MainScene::createBestDealButton() {
  Sprite* deal = Picture("HomeScreen/Wedgets_DealOfTheDay.png");
  deal->setPosition(At(m_background, 0.3f, 0.08f));
  m_background->addChild(deal);
  deal->addChild(popups::TrueTypeLabel("Best Deal", kHeavyFont, 8, At(deal, 0.5f, 0.8f)));
  deal->addChild(popups::TrueTypeLabel("3h 15m", kMediumFont, 7, At(deal, 0.5f, 0.5f)));
  Label* off = popups::TrueTypeLabel("60% Off", kHeavyFont, 8, At(deal, 0.5f, 0.2f));
  off->setColor(Color3B(255, 165, 0));
  deal->addChild(off);
  Sprite* coin = Picture("HomeScreen/coin.png");
  coin->setPosition(At(deal, 0.1f, 0.5f));
  coin->setScale(0.5f);
  deal->addChild(coin);
  coin->runAction(RepeatForever::create(Sequence::create(RotateTo::create(0.5f, 15), RotateTo::create(0.5f, -15))));
  Sprite* star = Picture("HomeScreen/star.png");
  star->setPosition(At(coin, 0.7f, 0.7f));
  coin->addChild(star);
  star->runAction(RepeatForever::create(Sequence::create(Show::create(), DelayTime::create(0.3f), Hide::create(),
                                                         DelayTime::create(0.7f))));
}
