// The stake picker "SELECT YOUR TABLE" over the home screen.
#include "Classes/SetBetLayer.h"

#include <string>

#include "Classes/AppController.h"
#include "Classes/GameSoundManager.h"
#include "Classes/PopupSupport.h"
#include "Classes/RunningMainLayer.h"
#include "platform/engine/button.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"

using namespace vistrel;
using namespace vistrel::ui;
using popups::At;
using popups::kHeavyFont;
using popups::Picture;

namespace {

// Lets the player choose a stake on a slider, shows the prize that goes with it and joins a table
// for that stake. m_mode picks the stake and prize lists, the number of rounds and the join call,
// so it has to be set before the layer enters the scene, where the panel is built. The slider
// callback keeps m_boot, both labels and the Play Now button in step, and Play Now later sends
// m_boot. The game modes are copied at initialisation, so the picker works on its own lists while
// it is open.
constexpr char kConnecting[] = "Connecting to Tables ....";
const Color3B kGrey(127, 127, 127);

AppController* Controller() { return AppController::getDelegate(); }

// Without a controller the amount is shown as plain digits.
std::string ShortMoney(int64_t amount) {
  AppController* controller = Controller();
  return controller != nullptr ? controller->getMoneyInShortFormat(amount) : std::to_string(amount);
}

// Reads as 0 without a controller, so a stake above 0 then counts as too dear.
int64_t Balance() {
  AppController* controller = Controller();
  return controller != nullptr ? controller->getMyChips() : 0;
}

// A plate of |plate| size with a caption picture or text at (0.25, 0.5) and
// the coin at its centre.
Scale9Sprite* Plate(Node* panel, float y, Node* caption) {
  // The caption must not have a parent yet, as it becomes a child of the plate here. |y| is a
  // fraction of the panel's height.
  Scale9Sprite* plate = popups::NineSlice("PrivateTableScreen/Optimize/Prize_Base.png");
  const Size& p = panel->getContentSize();
  plate->setContentSize(Size(0.6f * p.width, 0.1f * p.height));
  plate->setPosition(At(panel, 0.5f, y));
  panel->addChild(plate);
  caption->setPosition(At(plate, 0.25f, 0.5f));
  plate->addChild(caption);
  Sprite* coin = Picture("PrivateTableScreen/coin.png");
  coin->setPosition(At(plate, 0.5f, 0.5f));
  plate->addChild(coin);
  return plate;
}

// A nine-slice footer button 0.3 x 0.5 of the footer; at 0.17, 0.5 and 0.83 of its
// width three of them stand apart.
Button* FooterButton(Node* footer, const char* image, const char* title, float size, float x) {
  // Centred at 0.17, a button 0.3 wide spans 0.02 to 0.32 of the footer; the next two span 0.35 to
  // 0.65 and 0.68 to 0.98, which leaves gaps of 0.03.
  Button* button = Button::create(image);
  button->setScale9Enabled(true);
  const Size& f = footer->getContentSize();
  button->setContentSize(Size(0.3f * f.width, 0.5f * f.height));
  button->setTitleText(title);
  button->setTitleFontName(kHeavyFont);
  button->setTitleFontSize(BaseFontSize(size));
  button->setPosition(At(footer, x, 0.25f));
  footer->addChild(button);
  return button;
}

}  // namespace

SetBetLayer* SetBetLayer::create() { return createAutoreleased<SetBetLayer>(); }

SetBetLayer* SetBetLayer::createLayer(int mode) {
  SetBetLayer* layer = create();
  // The mode arrives after init has run, so init must not depend on it; what differs by mode is
  // built in onEnter.
  if (layer != nullptr) layer->m_mode = mode;
  return layer;
}

bool SetBetLayer::init() {
  if (!Layer::init()) return false;
  m_visibleSize = Director::getInstance()->getVisibleSize();
  AppController* controller = Controller();
  const Tarsu_Jabber::GameModeInfoStruct* modes = controller != nullptr ? controller->getGameModeInfo() : nullptr;
  // Without the game modes there are no stakes to offer, so the initialisation fails and no picker
  // is made.
  if (modes == nullptr) return false;
  m_gameModes = *modes;
  return true;
}

// Mode 3 reads the private table's settings and the other modes the public table's. This and the
// two list getters must choose by the same test, since stakes and prizes are matched by index. The
// references point into m_gameModes and live as long as the layer.
const std::string& SetBetLayer::defaultBoot() const {
  return m_mode == 3 ? m_gameModes.private_table.default_boot : m_gameModes.public_table.default_boot;
}

const std::vector<std::string>& SetBetLayer::bootList() const {
  return m_mode == 3 ? m_gameModes.private_table.boot : m_gameModes.public_table.boot;
}

const std::vector<std::string>& SetBetLayer::prizeList() const {
  return m_mode == 3 ? m_gameModes.private_table.winprice : m_gameModes.public_table.winprice;
}

void SetBetLayer::onEnter() {
  Layer::onEnter();
  // Both round counts are kept in the private table's settings, whatever the mode. The value must
  // be set before createRound writes it on its label.
  m_rounds = m_mode == 0 ? m_gameModes.private_table.public_rounds : m_gameModes.private_table.variation_rounds;
  // The order matters. This step makes m_panel, which the later ones fill. The prize and bet
  // labels must exist before the slider can change them, and the footer must come before the
  // slider, because createSliderBar may have to disable Play Now and would find no button.
  createBetPopup();
  touchOptions();
  createPrize();
  createBet();
  createFooter();
  // Without public stakes there is nothing to slide over, so the modes other than 3 go without a
  // slider and keep the default stake.
  if (m_mode == 3 || !m_gameModes.public_table.boot.empty()) createSliderBar();
  createRound();
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void SetBetLayer::onExit() { Layer::onExit(); }

void SetBetLayer::createBetPopup() {
  const Size& v = m_visibleSize;
  LayerColor* dark = LayerColor::create(Color4B(0, 0, 0, 100), v.width, v.height);
  // With the anchor in force, the position below is the layer's middle; otherwise its lower left
  // corner would be put at the centre of the screen.
  dark->setIgnoreAnchorPointForPosition(false);
  dark->setAnchorPoint(Vec2(0.5f, 0.5f));
  dark->setPosition(v.width / 2, v.height / 2);
  addChild(dark);

  m_panel = popups::NineSlice("PrivateTableScreen/Bg.png");
  // The other parts are placed and sized as fractions of this panel, so its size is set before
  // they are added.
  m_panel->setContentSize(Size(0.5f * v.width, 0.85f * v.height));
  m_panel->setPosition(v.width / 2, v.height / 2);
  addChild(m_panel);
  const Size& p = m_panel->getContentSize();

  Scale9Sprite* title = popups::NineSlice("PrivateTableScreen/Optimize/Title_Base.png");
  title->setContentSize(Size(0.98f * p.width, 0.15f * p.height));
  title->setPosition(At(m_panel, 0.5f, 0.92f));
  m_panel->addChild(title);
  title->addChild(popups::TrueTypeLabel("SELECT YOUR TABLE", kHeavyFont, 16, At(title, 0.5f, 0.5f)));
}

void SetBetLayer::touchOptions() {
  popups::ListenToPopupTouches(this, this);
}

// Stakes and prizes are parallel lists, the prize at index i belonging to the stake at index i.
// The default stake is found by its text, and the first match ends the search.
void SetBetLayer::createPrize() {
  Scale9Sprite* plate = Plate(m_panel, 0.78f, Picture("PrivateTableScreen/Prize.png"));
  const std::vector<std::string>& boots = bootList();
  const std::vector<std::string>& prizes = prizeList();
  std::string prize;
  for (size_t i = 0; i < boots.size(); ++i) {
    if (boots[i] == defaultBoot()) {
      // The prize list may be shorter than the stake list, so the index is checked before it is
      // used.
      if (i < prizes.size()) prize = prizes[i];
      break;
    }
  }
  m_prizeLabel = popups::TrueTypeLabel(ShortMoney(popups::ReadAmount(prize)), kHeavyFont, 11, At(plate, 0.8f, 0.5f));
  // Yellow lasts until the slider first selects a stake; from then on the label is white or grey.
  m_prizeLabel->setColor(Color3B::YELLOW);
  plate->addChild(m_prizeLabel);
}

void SetBetLayer::createBet() {
  // The position is left empty because Plate places the caption itself.
  Label* caption = popups::TrueTypeLabel("Bet", kHeavyFont, 12, Vec2());
  Scale9Sprite* plate = Plate(m_panel, 0.65f, caption);
  // Play Now sends m_boot, so a player who never moves the slider joins with the default stake.
  m_boot = popups::ReadAmount(defaultBoot());
  m_bootLabel = popups::TrueTypeLabel(ShortMoney(m_boot), kHeavyFont, 11, At(plate, 0.8f, 0.5f));
  plate->addChild(m_bootLabel);
}

void SetBetLayer::createFooter() {
  Scale9Sprite* footer = popups::NineSlice("PrivateTableScreen/Optimize/Button_bg.png");
  const Size& p = m_panel->getContentSize();
  footer->setContentSize(Size(0.95f * p.width, 0.25f * p.height));
  footer->setPosition(At(m_panel, 0.5f, 0.15f));
  // The slider callback and enablePlayNow find the footer by this tag, and its buttons by theirs.
  footer->setTag(kFooterTag);
  m_panel->addChild(footer);

  Sprite* coin = Picture("PrivateTableScreen/coin.png");
  // The balance row keeps below the footer's top border.
  coin->setPosition(At(footer, 0.5f, 0.75f));
  footer->addChild(coin);
  // The run of spaces keeps a gap inside the single label between the words and the amount.
  footer->addChild(popups::TrueTypeLabel("Your Balance                " + ShortMoney(Balance()), kHeavyFont, 12,
                                         At(footer, 0.45f, 0.75f)));

  Button* back = FooterButton(footer, "HomeScreen/Button_1.png", "Back", 14, 0.17f);
  back->setTitleColor(Color3B::BLACK);
  back->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) { RemovePopUp(sender, type); });

  Button* play = FooterButton(footer, "HomeScreen/Button_2.png", "Play Now", 14, 0.5f);
  play->setTag(kPlayNowTag);
  play->addTouchEventListener(
      [this](Ref* sender, Widget::TouchEventType type) { CreateTableButtonPressed(sender, type); });

  Button* buy = FooterButton(footer, "PrivateTableScreen/Buy_Chips_Button.png", "Buy Chips", 12, 0.83f);
  buy->setTag(kBuyChipsTag);
  buy->setVisible(false);
  buy->setEnabled(false);
  buy->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) { BuyChipsButtonPressed(sender, type); });
}

void SetBetLayer::createSliderBar() {
  Slider* slider = Slider::create();
  slider->loadBarTexture("PrivateTableScreen/SelectBet_Base.png");
  slider->loadSlidBallTextures("PrivateTableScreen/SelectBet_Button.png");
  slider->loadProgressBarTexture("PrivateTableScreen/SelectBet_Base1.png");
  slider->setScale9Enabled(true);
  slider->setCapInsets(Rect(0, 0, 0, 0));
  const Size& p = m_panel->getContentSize();
  slider->setContentSize(Size(0.9f * p.width, 6));
  const float thumbHeight = Picture("PrivateTableScreen/SelectBet_Button.png")->getContentSize().height;
  // The bet plate is centred at 0.65 and is 0.1 high, so its lower edge is at 0.6 of the panel.
  // With its centre 0.7 of a thumb height below that edge, the thumb's top stays 0.2 of its height
  // clear of the plate.
  slider->setPosition(Vec2(0.5f * p.width, 0.6f * p.height - 0.7f * thumbHeight));
  slider->setTag(kSliderTag);

  const std::vector<std::string>& boots = bootList();
  const int64_t boot = popups::ReadAmount(defaultBoot());
  const size_t count = boots.size();
  size_t k = count;
  for (size_t i = 0; i < count; ++i) {
    if (popups::ReadAmount(boots[i]) == boot) {
      k = i + 1;
      break;
    }
  }
  // Mode 3 can get here with an empty list, and the check keeps the division from failing on it.
  slider->setPercent(count == 0 ? 0 : static_cast<int>((100 / count) * k));
  // The slider has not reported a change yet, so the default stake is held against the balance
  // here.
  if (Balance() < boot) enablePlayNow(false);
  slider->addEventListener([this](Ref* sender, Slider::EventType type) { slideBarCB(sender, type); });
  m_panel->addChild(slider);
}

void SetBetLayer::createRound() {
  const char* title = m_mode == 1 ? "Select Rounds" : "Number of Rounds ";
  m_panel->addChild(popups::TrueTypeLabel(title, kHeavyFont, 14, At(m_panel, 0.5f, 0.47f)));
  Sprite* plate = Picture("PrivateTableScreen/Select_Round_Base.png");
  plate->setPosition(At(m_panel, 0.5f, 0.35f));
  plate->setTag(kRoundsPlateTag);
  m_panel->addChild(plate);
  Label* rounds = popups::TrueTypeLabel(std::to_string(m_rounds), kHeavyFont, 14, At(plate, 0.5f, 0.5f));
  rounds->setTag(kRoundsLabelTag);
  plate->addChild(rounds);
  // Just mode 1 lets the player change the rounds; in the others the number is for reading.
  if (m_mode != 1) return;

  auto item = [](const char* caption, const MenuCallback& callback) {
    // The normal and the pressed state each get their own sprite, since a node can have one parent
    // at a time.
    MenuItemSprite* it = MenuItemSprite::create(Picture("PrivateTableScreen/SetRound_Button.png"),
                                                Picture("PrivateTableScreen/SetRound_Button.png"), callback);
    it->addChild(popups::TrueTypeLabel(caption, kHeavyFont, 14, At(it, 0.5f, 0.5f)));
    return it;
  };
  MenuItemSprite* plus = item("+", [this](Ref* sender) { IncreaseRounds(sender); });
  plus->setPosition(At(m_panel, 0.35f, 0.35f));
  MenuItemSprite* minus = item("-", [this](Ref* sender) { DecreaseRounds(sender); });
  minus->setPosition(At(m_panel, 0.65f, 0.35f));
  Menu* menu = Menu::create(plus, minus);
  // With the menu at the panel's origin, the items' positions count in panel coordinates.
  menu->setPosition(0, 0);
  m_panel->addChild(menu);
}

// --- the slider and the rounds ------------------------------------------------------

void SetBetLayer::slideBarCB(Ref* sender, Slider::EventType type) {
  auto* slider = dynamic_cast<Slider*>(sender);
  if (type != Slider::EventType::ON_PERCENTAGE_CHANGED || slider == nullptr) return;
  const std::vector<std::string>& boots = bootList();
  const std::vector<std::string>& prizes = prizeList();
  const uint64_t count = boots.size();
  // Splits the slider into equal parts, one per stake. With 5 stakes, 40 to 59 percent gives index
  // 2, as 5 * 59 / 100 rounds down to 2.
  const uint64_t index = count * static_cast<uint64_t>(slider->getPercent()) / 100;
  m_sliderIndex = index;
  // At 100 percent the index equals the count, and an empty list gives 0 for both. In these cases,
  // or when no prize matches the stake, the stake and labels stay as they were.
  if (index >= count || index >= prizes.size()) return;
  m_boot = popups::ReadAmount(boots[index]);
  m_bootLabel->setString(ShortMoney(m_boot));
  m_prizeLabel->setString(ShortMoney(popups::ReadAmount(prizes[index])));

  // A stake equal to the balance is still affordable. One that is too dear stays in m_boot and on
  // the label, but the disabled Play Now button keeps it from being sent.
  const bool affordable = Balance() >= m_boot;
  m_bootLabel->setColor(affordable ? Color3B::WHITE : kGrey);
  m_prizeLabel->setColor(affordable ? Color3B::WHITE : kGrey);
  enablePlayNow(affordable);
  Node* footer = m_panel->getChildByTag(kFooterTag);
  if (auto* buy = dynamic_cast<Button*>(footer->getChildByTag(kBuyChipsTag))) buy->setEnabled(!affordable);
}

void SetBetLayer::enablePlayNow(bool enabled) {
  Node* footer = m_panel->getChildByTag(kFooterTag);
  auto* play = footer != nullptr ? dynamic_cast<Button*>(footer->getChildByTag(kPlayNowTag)) : nullptr;
  if (play == nullptr) return;
  play->setEnabled(enabled);
  // The lower opacity shows that the button does not react.
  play->setOpacity(enabled ? 255 : 100);
}

void SetBetLayer::IncreaseRounds(Ref*) {
  Node* plate = m_panel->getChildByTag(kRoundsPlateTag);
  auto* label = plate != nullptr ? dynamic_cast<Label*>(plate->getChildByTag(kRoundsLabelTag)) : nullptr;
  // The last step up is from 12 to 13, so the count never passes 13 here.
  if (label == nullptr || m_rounds > 12) return;
  ++m_rounds;
  label->setString(std::to_string(m_rounds));
}

void SetBetLayer::DecreaseRounds(Ref*) {
  Node* plate = m_panel->getChildByTag(kRoundsPlateTag);
  auto* label = plate != nullptr ? dynamic_cast<Label*>(plate->getChildByTag(kRoundsLabelTag)) : nullptr;
  // The lowest count is 1; a further tap changes nothing.
  if (label == nullptr || m_rounds <= 1) return;
  --m_rounds;
  label->setString(std::to_string(m_rounds));
}

// --- buttons ----------------------------------------------------------------------------

void SetBetLayer::CreateTableButtonPressed(Ref*, Widget::TouchEventType type) {
  // A touch reports several stages, and acting on its end alone makes one press join once.
  if (type != Widget::TouchEventType::ENDED) return;
  GameSoundManager::getInstance()->playButtonSound();
  if (m_mode == 3) {
    PlayPrivateTable();
  } else if (m_mode == 1) {
    PlayTrumpVariationTable();
  } else if (m_mode == 0) {
    PlayPublicTable();
  }
  if (AppController* controller = Controller()) controller->ShowMessageDialog(kConnecting);
  // Closing comes last, because leaving the parent may release the layer, and its members must not
  // be used after that.
  close();
}

void SetBetLayer::PlayPublicTable() {
  // The stake travels as plain digits, not in the short form of the label, so 1500 is sent as
  // "1500".
  if (AppController* controller = Controller()) controller->JoinTable(std::to_string(m_boot));
}

void SetBetLayer::PlayTrumpVariationTable() {
  if (AppController* controller = Controller()) controller->JoinTrumpVariationTable(std::to_string(m_boot));
}

void SetBetLayer::PlayPrivateTable() {
  if (AppController* controller = Controller()) {
    // The rounds go along as text, with the same number that the panel shows.
    controller->JoinPrivateTable(std::to_string(m_boot), std::to_string(m_rounds));
  }
}

void SetBetLayer::RemovePopUp(Ref*, Widget::TouchEventType type) {
  if (type == Widget::TouchEventType::ENDED) close();
}

void SetBetLayer::BuyChipsButtonPressed(Ref*, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED) return;
  if (AppController* controller = Controller()) controller->showInAppLayer();
}

// --- touches and keys ---------------------------------------------------------------------

bool SetBetLayer::onTouchBegan(Touch*, Event*) { return true; }

void SetBetLayer::onTouchMoved(Touch*, Event*) {}

void SetBetLayer::onTouchEnded(Touch* touch, Event*) {
  // The point of release decides, so a touch that starts on the panel and ends outside it closes
  // the picker as well.
  if (m_panel != nullptr && !m_panel->getBoundingBox().containsPoint(touch->getLocation())) close();
}

void SetBetLayer::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  // Stopped for every key, before the test, so that the layers beneath do not react to a key while
  // the picker is open.
  event->stopPropagation();
  if (code == EventKeyboard::KeyCode::KEY_BACK) close();
}

// The Back button, the back key, a release outside the panel and Play Now all end here.
void SetBetLayer::close() { removeFromParentAndCleanup(true); }
