// The table's side layers: I-am-back, the player panel, the chips and the
// pot, the crown, the scoreboard, and the popups of the top buttons.
#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/AppController.h"
#include "Classes/GamePlayLayer.h"
#include "Classes/GameSoundManager.h"
#include "Classes/MenuLayer.h"
#include "Classes/PlayerSprite.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/ScoreBoardLayer.h"
#include "Classes/SelectCall.h"
#include "Classes/TableInformationLayer.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuPlayer.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/clipping_node.h"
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
using namespace Tarsu_Jabber;

namespace {

// These orders count only among children of the same parent. The I-am-back layer and the popups
// are children of this layer, the panel and the waiting text belong to the background, and the
// crown belongs to an avatar's frame.
constexpr int kIAmBackZOrder = 200;
constexpr int kPlayerPanelZOrder = 20;
constexpr int kCrownZOrder = 30;
constexpr int kWaitingZOrder = 3;
// The menu and the table information: above the bid picker (90), so that
// they take every touch while shown and no bid button covers them or bids
// through them; below the I-am-back layer and the scoreboard.
constexpr int kTablePopupZOrder = 100;
constexpr float kPanelSlideSeconds = 0.5f;
constexpr float kPanelShownSeconds = 1.0f;
// Used for the chips' flight and also for the wait before the pot is shown, so that the amount
// appears as the chips arrive.
constexpr float kChipsSeconds = 1.0f;
const Color3B kWinColour(0, 255, 0);
const Color3B kLossColour(255, 0, 0);

AppController* App() { return AppController::getDelegate(); }

// A picture that cannot be loaded is replaced by an empty sprite, so callers can go on to read its
// size and add children without a null check.
Sprite* Picture(const std::string& file) {
  Sprite* sprite = Sprite::create(file);
  return sprite ? sprite : Sprite::create();
}

ui::Scale9Sprite* NineSlice(const std::string& file) {
  ui::Scale9Sprite* sprite = ui::Scale9Sprite::create(file);
  return sprite ? sprite : ui::Scale9Sprite::create();
}

// Text that does not start with a number, or is empty, gives 0. Reading stops at the first
// character that is not a digit, and a value out of range is held at the 64-bit limit.
int64_t ReadInteger(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

}  // namespace

// ---- I-am-back ------------------------------------------------------------------

void GamePlayLayer::ShowIAmBackLayer() {
  // A second stand-up message replaces the layer instead of putting another shade on top of it.
  removeChildByTag(table_tags::kIAmBack);
  const Size& v = m_visibleSize;
  LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 180), v.width, v.height);
  shade->setPosition(0, 0);
  addChild(shade, kIAmBackZOrder, table_tags::kIAmBack);

  Label* hint = makeLabel("Tap 'I AM BACK' to play next round.", kMediumFont, 16);
  hint->setPosition(0.5f * v.width, 0.5f * v.height + 1.5f * hint->getContentSize().height);
  shade->addChild(hint);

  Label* caption = makeLabel("I AM BACK", kMediumFont, 16);
  const Size c = caption->getContentSize();
  ui::Scale9Sprite* face = NineSlice("newbluebtnbg.png");
  // The button's face is sized from its caption, with a quarter of the text's size to spare on
  // each side: a caption of 80 by 20 gets a face of 120 by 30.
  face->setContentSize(Size(1.5f * c.width, 1.5f * c.height));
  caption->setPosition(0.5f * face->getContentSize().width, 0.5f * face->getContentSize().height);
  face->addChild(caption);
  MenuItemSprite* button = MenuItemSprite::create(face, nullptr, [this](Ref*) { IAmBackButtonPressed(); });
  Menu* menu = Menu::create(button);
  menu->setContentSize(face->getContentSize());
  menu->setPosition(0.5f * v.width, 0.5f * v.height - 1.5f * face->getContentSize().height);
  button->setPosition(0, 0);
  shade->addChild(menu);

  // Nothing under the layer can be touched while it is shown.
  auto* listener = EventListenerTouchOneByOne::create();
  // Swallowing applies to the touches that onTouchBegan claims by returning true; a touch it turns
  // down goes on to the nodes below.
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
  listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
  listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
  listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
  // The listener is bound to the shade and not to this layer, so it goes when the shade is removed
  // and the table takes touches again.
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, shade);
}

void GamePlayLayer::IAmBackButtonPressed() {
  // The layer goes at once, without waiting for an answer. showBackOnTable removes the same tag
  // later, which does nothing if the layer has already gone. Without a model the layer still
  // closes, but nothing is sent.
  removeChildByTag(table_tags::kIAmBack);
  TarsuGame* game = model();
  if (game && App()) App()->SendIAmBack(game->getTableId());
}

void GamePlayLayer::HideIAmBackLayer() { removeChildByTag(table_tags::kIAmBack); }

// ---- The player panel -------------------------------------------------------------

void GamePlayLayer::ShowPlayerLayer(PlayerSprite* avatar) {
  // One panel at a time: while one is on the table further requests are ignored. The panel removes
  // itself at the end of its action, and that frees the tag for the next.
  if (!avatar || !m_background || m_background->getChildByTag(kPlayerPanelTag)) return;
  const TarsuPlayer* player = avatar->getTarsuPlayer();
  if (!player) return;
  App()->logEventToFlurry("Accessing other user profile In Game", nullptr);
  const Size bg = m_background->getContentSize();

  ui::Scale9Sprite* panel = NineSlice("PlayerScreen/Base.png");
  // Above the top edge of the background. The panel enters from here and returns to the same point
  // before it is removed.
  const Vec2 start(0.5f * bg.width, bg.height + 0.5f * panel->getContentSize().height);
  panel->setPosition(start);
  panel->setContentSize(Size(0.75f * bg.width, 0.2f * bg.height));
  m_background->addChild(panel, kPlayerPanelZOrder, kPlayerPanelTag);
  const Size p = panel->getContentSize();

  Sprite* picture =
      !player->m_vcard.empty() ? App()->getSpriteFromUrl(player->m_vcard) : Picture("player_male.png");
  Sprite* frame = Picture("ResultScreen/Profile_Pic_Base.png");
  frame->setPosition(0.1f * p.width, 0.5f * p.height);
  panel->addChild(frame);
  Sprite* mask = Picture("ResultScreen/Profile_Pic_Base_Mask.png");
  ClippingNode* clip = ClippingNode::create(mask);
  // Only the parts of the mask that are more than half opaque let the picture through, which gives
  // the picture the mask's shape.
  clip->setAlphaThreshold(0.5f);
  clip->setInverted(false);
  clip->setPosition(0.5f * frame->getContentSize().width, 0.5f * frame->getContentSize().height);
  const Size m = mask->getContentSize();
  const Size s = picture->getContentSize();
  // The empty fallback sprite may have no size, and this test keeps it out of the division. Width
  // and height are scaled separately to fill the mask, so a picture of 200 by 100 in a mask of 50
  // by 50 gets 0.25 and 0.5 and is stretched.
  if (s.width > 0 && s.height > 0) {
    picture->setScaleX(m.width / s.width);
    picture->setScaleY(m.height / s.height);
  }
  clip->addChild(picture);
  frame->addChild(clip);

  const Rect frameBox = frame->getBoundingBox();
  Sprite* level = Picture("PlayerScreen/Level_Base.png");
  // The row is built from left to right: the level badge is placed from the frame's right edge,
  // and the name from the badge's. Moving the frame moves all three.
  level->setPosition(frameBox.getMaxX() + frameBox.size.width / 1.5f, 0.6f * p.height);
  panel->addChild(level);
  Label* levelText = makeLabel(player->m_level, kHeavyFont, 10);
  levelText->setColor(Color3B(0, 0, 0));
  levelText->setPosition(0.5f * level->getContentSize().width, 0.5f * level->getContentSize().height);
  level->addChild(levelText);

  const Rect levelBox = level->getBoundingBox();
  Label* name = Label::createWithSystemFont(player->m_playerName, kMediumFont, BaseFontSize(10));
  name->setAnchorPoint(Vec2(0, 0.5f));
  name->setPosition(levelBox.getMaxX() + 0.25f * levelBox.size.width, level->getPositionY());
  panel->addChild(name);

  ui::Scale9Sprite* chips = NineSlice("PlayerScreen/Chips_Base.png");
  chips->setContentSize(Size(1.5f * chips->getContentSize().width, chips->getContentSize().height));
  chips->setPosition(0.33f * p.width, 0.2f * p.height);
  panel->addChild(chips);
  const Size c = chips->getContentSize();
  Label* amount = makeLabel(App()->getMoneyInShortFormat(ReadInteger(player->m_money)), kMediumFont, 10);
  amount->setPosition(0.6f * c.width, 0.5f * c.height);
  chips->addChild(amount);
  Sprite* coin = Picture("GameScreen/Coin2.png");
  coin->setPosition(0.1f * c.width, 0.5f * c.height);
  chips->addChild(coin);

  // atoi drops any fraction and gives 0 for empty text, so "62.5" is shown as 62% and a player
  // without a rate as 0%.
  Label* winRate = makeLabel("Win Rate       " + std::to_string(std::atoi(player->m_winPercent.c_str())) + "%",
                             kMediumFont, 10);
  winRate->setPosition(0.8f * p.width, 0.65f * p.height);
  panel->addChild(winRate);

  const float left = winRate->getBoundingBox().getMinX();
  for (size_t i = 0; i < player->m_last5win.size(); ++i) {
    const std::string& result = player->m_last5win[i];
    Sprite* mark = Picture("PlayerScreen/Win_Base.png");
    // The first mark is centred on the left edge of the win rate text, and the next ones follow at
    // 1.1 times a mark's width. Marks 20 wide sit at offsets 0, 22 and 44, with a gap of 2 between
    // them.
    mark->setPosition(left + i * 1.1f * mark->getContentSize().width, 0.3f * p.height);
    panel->addChild(mark);
    Label* text = makeLabel(result, kMediumFont, 10);
    // Only an exact "L" is coloured as a loss; any other text counts as a win here.
    text->setColor(result == "L" ? kLossColour : kWinColour);
    text->setPosition(0.5f * mark->getContentSize().width, 0.5f * mark->getContentSize().height);
    mark->addChild(text);
  }

  // Slides down until the panel's top edge meets the background's: with a background 400 high and
  // a panel of 80, the centre stops at 360. In, shown and out take 0.5 + 1 + 0.5 = 2 seconds.
  panel->runAction(Sequence::create(
      MoveTo::create(kPanelSlideSeconds, Vec2(0.5f * bg.width, bg.height - 0.5f * p.height)),
      DelayTime::create(kPanelShownSeconds), MoveTo::create(kPanelSlideSeconds, start), RemoveSelf::create()));
}

// ---- Chips and the pot ---------------------------------------------------------------

void GamePlayLayer::ShowChipsAnimation() {
  Node* plate = m_background ? m_background->getChildByTag(table_tags::kTableInfoPlate) : nullptr;
  if (!plate) return;
  const Size bg = m_background->getContentSize();
  struct Chip {
    const char* file;
    float x, y;
  };
  // Start points as fractions of the background's size, grouped around its centre.
  static constexpr Chip kChips[] = {{"GameScreen/chips.png", 0.47f, 0.48f},
                                    {"GameScreen/chips.png", 0.47f, 0.52f},
                                    {"GameScreen/chips.png", 0.44f, 0.5f},
                                    {"GameScreen/chips1.png", 0.5f, 0.5f},
                                    {"GameScreen/chips1.png", 0.53f, 0.52f}};
  const Size p = plate->getContentSize();
  for (const Chip& start : kChips) {
    Sprite* chip = Picture(start.file);
    const Vec2 onTable(start.x * bg.width, start.y * bg.height);
    // The chips are children of the plate, so their start has to be in the plate's coordinates.
    // The point is taken from the background to world space and from there into the plate; using
    // it directly would shift the chips by the plate's own position.
    chip->setPosition(plate->convertToNodeSpace(m_background->convertToWorldSpace(onTable)));
    plate->addChild(chip);
    // The chips fly to the point where ShowTableInfoChips puts the coin, and each one removes
    // itself on arrival.
    chip->runAction(
        Sequence::create(MoveTo::create(kChipsSeconds, Vec2(0.9f * p.width, 0.5f * p.height)), RemoveSelf::create()));
  }
  // This sequence runs on the layer and not on a chip, because the chips are gone by the time the
  // pot is due.
  runAction(Sequence::create(CallFunc::create([] { GameSoundManager::getInstance()->playChipsToTableSound(); }),
                             DelayTime::create(kChipsSeconds), CallFunc::create([this] { ShowTableInfoChips(); })));
}

void GamePlayLayer::ShowTableInfoChips() {
  // Looked up again rather than passed in, since this runs a second after the chips set off and
  // the plate or the model may have gone by then.
  Node* plate = m_background ? m_background->getChildByTag(table_tags::kTableInfoPlate) : nullptr;
  TarsuGame* game = model();
  if (!plate || !game) return;
  const std::string amount = App()->getMoneyInShortFormat(ReadInteger(game->getWinPot()));
  // Shown once per table: later rounds update the amount.
  if (auto* shown = dynamic_cast<Label*>(plate->getChildByTag(table_tags::kPotAmount))) {
    shown->setString(amount);
    return;
  }
  const Size p = plate->getContentSize();
  Label* caption = makeLabel("Winning Pot", kMediumFont, 9);
  caption->setPosition(0.27f * p.width, 0.5f * p.height);
  plate->addChild(caption, 0, table_tags::kPotCaption);
  Label* pot = makeLabel(amount, kMediumFont, 9);
  pot->setPosition(0.65f * p.width, 0.5f * p.height);
  plate->addChild(pot, 0, table_tags::kPotAmount);
  Sprite* coin = Picture("GameScreen/Coin.png");
  coin->setPosition(0.9f * p.width, 0.5f * p.height);
  plate->addChild(coin, 0, table_tags::kPotCoin);
}

// ---- Notices ------------------------------------------------------------------------

void GamePlayLayer::RemoveNotification() {
  if (m_table) m_table->removeChildByTag(table_tags::kNoticeBar);
}

void GamePlayLayer::DisplayWaitingForPlayers() {
  if (!m_background) return;
  Label* label = makeLabel("Waiting for players . . .", kMediumFont, 18);
  label->setPosition(0.5f * m_background->getContentSize().width, 0.5f * m_background->getContentSize().height);
  // showDealtHand removes the text by this tag as well, so it does not outlast the first deal even
  // if RemoveWaitingForPlayers is not called.
  m_background->addChild(label, kWaitingZOrder, table_tags::kWaitingForPlayers);
}

void GamePlayLayer::RemoveWaitingForPlayers() {
  if (m_background) m_background->removeChildByTag(table_tags::kWaitingForPlayers);
}

// ---- The crown ----------------------------------------------------------------------

namespace {

// Null for an id that is not in the map, for a seat without an avatar and for an avatar without a
// frame; both crown methods then do nothing.
Node* AvatarFrameOf(const std::map<std::string, GamePlayLayer::SeatedPlayer>& players, const std::string& id) {
  const auto entry = players.find(id);
  if (entry == players.end() || !entry->second.avatar) return nullptr;
  return entry->second.avatar->getChildByTag(table_tags::kAvatarFrame);
}

}  // namespace

// Does not take an older crown away. showScoreBoard calls RemoveCrown with the previous board
// first, or two players could wear one.
void GamePlayLayer::ShowCrownIcon(const ScoreBoardInfoStruct* scoreboard) {
  if (!scoreboard) return;
  Node* frame = AvatarFrameOf(m_playerMap, scoreboard->crown);
  if (!frame) return;
  Sprite* crown = Picture("GameScreen/Crown.png");
  // Centred on the frame's top edge, so half of the crown stands above it.
  crown->setPosition(0.5f * frame->getContentSize().width, frame->getContentSize().height);
  frame->addChild(crown, kCrownZOrder, table_tags::kCrown);
}

// Finds the wearer through the board it is given, so it needs the board the crown was shown for,
// not the new one. Before the first score there is no such board, and null is accepted.
void GamePlayLayer::RemoveCrown(const ScoreBoardInfoStruct* scoreboard) {
  if (!scoreboard) return;
  if (Node* frame = AvatarFrameOf(m_playerMap, scoreboard->crown)) frame->removeChildByTag(table_tags::kCrown);
}

// ---- The scoreboard -------------------------------------------------------------------

void GamePlayLayer::scoreBoardButtonClicked(Ref*, TouchType type) {
  // A touch reports several stages; acting on the last one alone opens the board once per tap.
  if (type != TouchType::ENDED) return;
  GameSoundManager::getInstance()->playButtonSound();
  TarsuGame* game = model();
  // Opened by hand, the board shows neither the countdown nor the winners, unlike the one
  // showScoreBoard opens at the end of a round.
  ShowScoreBoardLayer(game ? game->getScoreBoard() : nullptr, false, false);
}

void GamePlayLayer::ShowScoreBoardLayer(const ScoreBoardInfoStruct* scoreboard, bool runCountdown, bool showWinner) {
  if (!scoreboard || scoreboard->rounds.empty()) return;
  // The flags are set on a local copy, because the caller's board is const and may be the model's
  // own. The copy ends with this method, so the layer must take what it needs from it within
  // createLayer.
  ScoreBoardInfoStruct flagged(*scoreboard);
  flagged.run_countdown = runCountdown;
  flagged.show_winners = showWinner;
  if (ScoreBoardLayer* board = ScoreBoardLayer::createLayer(&flagged, m_controller.get())) {
    // RemoveScoreBoardLayer and the other removals look for table_tags::kScoreBoard, so this tag
    // has to have the same value for them to find the layer.
    addChild(board, ScoreBoardLayer::kZOrder, ScoreBoardLayer::kTag);
  }
}

void GamePlayLayer::RemoveScoreBoardLayer() { removeChildByTag(table_tags::kScoreBoard); }

// ---- The popups of the back key and the top buttons --------------------------------------

::SelectCall* GamePlayLayer::getBidPicker() const {
  // The picker removes itself without telling the layer: only a picker
  // still among the children is handed out.
  for (Node* child : getChildren()) {
    // m_bidPicker is only compared here and not followed, so an address left over from a picker
    // that has gone simply matches no child.
    if (auto* picker = dynamic_cast<::SelectCall*>(child); picker && picker == m_bidPicker) return picker;
  }
  return nullptr;
}

void GamePlayLayer::openMenuLayer() {
  // Added without a tag, as is the table information below, so neither can be taken down by
  // removeChildByTag the way the bid picker is. If the layer cannot be created, nothing is added.
  if (MenuLayer* menu = MenuLayer::createLayer(m_controller.get())) addChild(menu, kTablePopupZOrder);
}

void GamePlayLayer::openTableInformationLayer() {
  if (TableInformationLayer* info = TableInformationLayer::createLayer(m_controller.get())) {
    addChild(info, kTablePopupZOrder);
  }
}
