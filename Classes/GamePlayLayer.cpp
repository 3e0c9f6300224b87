// The table layer: construction, layout, seats, the rebuild, input, the
// frame that shows queued items, and the notice bar.
#include "Classes/GamePlayLayer.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "Classes/AppController.h"
#include "Classes/CardUtils.h"
#include "Classes/GameSoundManager.h"
#include "Classes/MainApp.h"
#include "Classes/PlayerSprite.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuPlayer.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/button.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"
#include "shared/foundation/log.h"

using namespace vistrel;
using namespace Tarsu_Jabber;

namespace {

// An item is shown only once now is past the next-item time by this much.
constexpr double kItemEpsilon = 0.000001;

AppController* App() { return AppController::getDelegate(); }

// A nine-slice sprite of |file|; an empty one when the file is missing, so
// that the layout keeps its nodes.
ui::Scale9Sprite* NineSlice(const std::string& file) {
  ui::Scale9Sprite* sprite = ui::Scale9Sprite::create(file);
  return sprite ? sprite : ui::Scale9Sprite::create();
}

// A sprite of |file|; an empty one when the file is missing.
Sprite* Picture(const std::string& file) {
  Sprite* sprite = Sprite::create(file);
  return sprite ? sprite : Sprite::create();
}

// Half of the node's own size, which is the middle in the coordinates of its children, wherever
// the node itself stands. A node of size zero gives (0, 0).
Vec2 CentreOf(const Node* node) {
  return Vec2(0.5f * node->getContentSize().width, 0.5f * node->getContentSize().height);
}

// Reads the leading decimal number and ignores what follows it: "250x" gives 250. Empty text or
// text that does not begin with a number gives 0.
int64_t ReadInteger(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

}  // namespace

// ---- Construction -----------------------------------------------------------

GamePlayLayer::GamePlayLayer() = default;

GamePlayLayer::GamePlayLayer(TarsuViewController* controller) : m_controller(controller) {}

GamePlayLayer::~GamePlayLayer() = default;

// Returns null when init fails, after deleting the half-made layer. On success the layer is
// autoreleased, so the caller must add it to a parent or retain it to keep it.
GamePlayLayer* GamePlayLayer::createLayer(TarsuViewController* controller) {
  auto* layer = new GamePlayLayer(controller);
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// Builds only the background. The rest of the table is built by onEnter, through
// setTarsuViewController.
bool GamePlayLayer::init() {
  if (!Layer::init()) return false;
  // Must be set before setBackground, which takes the background's place and size from it.
  m_visibleSize = Director::getInstance()->getVisibleSize();
  setBackground();
  return true;
}

// Goes through the controller at each call and gives null once the controller is gone, so callers
// must test the result.
TarsuGame* GamePlayLayer::model() const {
  TarsuViewController* controller = m_controller.get();
  return controller ? controller->getTarsuGame() : nullptr;
}

Label* GamePlayLayer::makeLabel(const std::string& text, const char* font, float size) {
  return Label::createWithTTF(text, font, BaseFontSize(size));
}

void GamePlayLayer::onEnter() {
  Layer::onEnter();
  // Each entry into the scene rebuilds the table from the model, so a layer that comes back shows
  // the present state and not the one it left with.
  setTarsuViewController(m_controller.get());
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void GamePlayLayer::onExit() { Layer::onExit(); }

// ---- Layout -----------------------------------------------------------------

void GamePlayLayer::setBackground() {
  // Makes a second call harmless: ResetGameLayer already builds a background, and
  // setTarsuViewController calls this method again right after it.
  if (Node* existing = getChildByTag(table_tags::kBackground)) {
    m_background = existing;
    return;
  }
  ui::Scale9Sprite* background = NineSlice("GameScreen/Bg.jpg");
  background->setPosition(0.5f * m_visibleSize.width, 0.5f * m_visibleSize.height);
  background->setContentSize(m_visibleSize);
  addChild(background, 0, table_tags::kBackground);
  m_background = background;
}

void GamePlayLayer::GameLayer() {
  const Size bg = m_background->getContentSize();
  ui::Scale9Sprite* table = NineSlice("GameScreen/Table2.png");
  table->setPosition(0.5f * bg.width, 0.3f * bg.height);
  // Wider than the screen on purpose of the layout: with a visible width of 1000 the table is 1100
  // wide and, being centred, reaches 50 past each side.
  table->setContentSize(Size(1.1f * m_visibleSize.width, 0.88f * m_visibleSize.height));
  m_background->addChild(table);
  m_table = table;
  if (Sprite* light = Sprite::create("GameScreen/Bg_light.png")) {
    light->setPosition(0.5f * table->getContentSize().width, table->getContentSize().height);
    table->addChild(light);
  }

  ui::Button* chat = ui::Button::create("GameScreen/Chat_Button.png");
  chat->setPosition(Vec2(0.82f * bg.width, 0.92f * bg.height));
  chat->setVisible(false);
  m_background->addChild(chat);

  ui::Button* info = ui::Button::create("GameScreen/Info_Button.png");
  info->setPosition(Vec2(0.89f * bg.width, 0.92f * bg.height));
  info->addTouchEventListener([this](Ref* sender, TouchType type) { InformationButttonClicked(sender, type); });
  m_background->addChild(info);

  ui::Button* menu = ui::Button::create("GameScreen/Other_Button.png");
  menu->setPosition(Vec2(0.96f * bg.width, 0.92f * bg.height));
  menu->addTouchEventListener([this](Ref* sender, TouchType type) { MenuButtonPressed(sender, type); });
  m_background->addChild(menu);
}

void GamePlayLayer::ShowTableInfo() {
  const Size bg = m_background->getContentSize();
  ui::Scale9Sprite* plate = NineSlice("GameScreen/Table_Information_Base.png");
  plate->setContentSize(Size(0.25f * bg.width, plate->getContentSize().height));
  plate->setPosition(0.15f * bg.width, 0.93f * bg.height);
  m_background->addChild(plate, 0, table_tags::kTableInfoPlate);
}

// Places the round plate beside the table information plate, which it finds by tag; without that
// plate it adds nothing. On a background 1000 wide the information plate is 250 wide around x 150,
// so it ends at 275 and the round plate is centred at 275 + 62.5 = 337.5.
void GamePlayLayer::createRoundAndScoreBoardButtons() {
  Node* info = m_background->getChildByTag(table_tags::kTableInfoPlate);
  if (!info) return;
  const Rect box = info->getBoundingBox();
  Sprite* plate = Picture("GameScreen/Round_Base.png");
  plate->setPosition(box.getMaxX() + 0.25f * box.size.width, info->getPositionY());
  m_background->addChild(plate, 0, table_tags::kRoundPlate);
}

// Puts a waiting picture at each of the four seats. The tag is the base plus the relative seat,
// which lets createNewPlayer remove just the picture of the seat that is taken.
void GamePlayLayer::createLoadingPlayerAvtars() {
  for (int seatIndex = 1; seatIndex <= 4; ++seatIndex) {
    const int seat = getSeatNumber(seatIndex);
    Sprite* waiting = Picture("GameScreen/Profile_Pic_Base.png");
    waiting->setPosition(getPlayerPosition(seat));
    m_background->addChild(waiting, 0, table_tags::kWaitingAvatarBase + seat);
    if (Sprite* spinner = Sprite::create("icon1.png")) {
      spinner->setPosition(CentreOf(waiting));
      spinner->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
      waiting->addChild(spinner);
    }
    if (Sprite* mark = Sprite::create("icon2.png")) {
      mark->setPosition(CentreOf(waiting));
      waiting->addChild(mark);
    }
  }
}

void GamePlayLayer::ShowMyPlayerBar() {
  const Size bg = m_background->getContentSize();
  Sprite* nameBar = Picture("GameScreen/User_Name_Coun_Base.png");
  nameBar->setPosition(0.42f * bg.width, 0.04f * bg.height);
  m_background->addChild(nameBar, table_z::kOwnPlates);
  Label* name = makeLabel("You", kMediumFont, 14);
  name->setPosition(CentreOf(nameBar));
  nameBar->addChild(name);

  Sprite* chipsBar = Picture("GameScreen/User_Name_Coun_Base.png");
  const Rect nameBox = nameBar->getBoundingBox();
  // Half a width past the right edge of the name bar makes the two equal bars touch: a name bar
  // 200 wide that ends at x 520 puts this centre at 620 and its left edge at 520.
  chipsBar->setPosition(nameBox.getMaxX() + 0.5f * nameBox.size.width, 0.04f * bg.height);
  m_background->addChild(chipsBar, table_z::kOwnPlates);
  const Size barSize = chipsBar->getContentSize();
  TarsuGame* game = model();
  // Without a model the bar is still drawn, with an amount of 0.
  const std::string chips = App()->getMoneyInShortFormat(game ? ReadInteger(game->getMyMoney()) : 0);
  Label* chipsLabel = makeLabel(chips, kMediumFont, 9);
  chipsLabel->setPosition(0.55f * barSize.width, 0.5f * barSize.height);
  chipsBar->addChild(chipsLabel);
  if (Sprite* coin = Sprite::create("GameScreen/Coin2.png")) {
    coin->setPosition(0.9f * barSize.width, 0.5f * barSize.height);
    chipsBar->addChild(coin);
  }
}

// ---- Seats ------------------------------------------------------------------

int GamePlayLayer::getSeatNumber(int seatIndex) const {
  // Turns the table so that the own seat is 1 and the others keep their cyclic order. With the own
  // index 3, index 4 gives 4 - 3 + 1 = 2, index 1 gives 1 - 3 + 5 = 3 and index 2 gives 2 - 3 + 5
  // = 4. Indexes from 1 to 4 thus stay within 1 to 4.
  const int mine = App()->getMySeatIndex();
  if (seatIndex == mine) return 1;
  if (seatIndex > mine) return seatIndex - mine + 1;
  return seatIndex - mine + 5;
}

// Takes a relative seat from getSeatNumber, not a seat index of the model. The places are
// fractions of the background, or of the visible size while there is no background; seat 4 and
// unknown values share the default.
Vec2 GamePlayLayer::getPlayerPosition(int relativeSeat) const {
  const Size bg = m_background ? m_background->getContentSize() : m_visibleSize;
  switch (relativeSeat) {
    case 1:
      return Vec2(0.5f * bg.width, 0.12f * bg.height);
    case 2:
      return Vec2(0.1f * bg.width, 0.5f * bg.height);
    case 3:
      return Vec2(0.5f * bg.width, 0.8f * bg.height);
    default:
      return Vec2(0.9f * bg.width, 0.5f * bg.height);
  }
}

// Uses the same relative seats as getPlayerPosition, but closer to the middle: seat 2 has its
// avatar at 0.1 of the width and its card at 0.42.
Vec2 GamePlayLayer::getCardPosition(int relativeSeat) const {
  const Size bg = m_background ? m_background->getContentSize() : m_visibleSize;
  switch (relativeSeat) {
    case 1:
      return Vec2(0.5f * bg.width, 0.43f * bg.height);
    case 2:
      return Vec2(0.42f * bg.width, 0.5f * bg.height);
    case 3:
      return Vec2(0.5f * bg.width, 0.58f * bg.height);
    default:
      return Vec2(0.585f * bg.width, 0.5f * bg.height);
  }
}

bool GamePlayLayer::isMe(const std::string& playerId) const { return playerId == App()->getMyId(); }

void GamePlayLayer::MakePlayerIcons() {
  TarsuGame* game = model();
  if (!game) return;
  // createNewPlayer reads the seat list; walk a snapshot of it.
  const SeatRows seats = game->getSeats();
  for (const SeatRow& seat : seats) createNewPlayer(seat.get());
}

// Puts an avatar in place of the seat's waiting picture and enters it in the player map. An index
// of -1 marks a record without a seat to draw and is skipped, as are a null record and a call
// before the background exists.
void GamePlayLayer::createNewPlayer(SeatInfoStruct* seat) {
  if (!seat || seat->index == -1 || !m_background) return;
  const int relative = getSeatNumber(seat->index);
  m_background->removeChildByTag(table_tags::kWaitingAvatarBase + relative);
  TarsuPlayer player(seat);
  PlayerSprite* avatar = PlayerSprite::create(&player, m_controller.get());
  if (!avatar) return;
  avatar->setTag(table_tags::kAvatarBase + relative);
  avatar->setPosition(getPlayerPosition(relative));
  const bool mine = seat->index == App()->getMySeatIndex();
  // The z-order also serves as a mark: marksOf recognises the own avatar by kOwnSeat, so the two
  // must change together.
  m_background->addChild(avatar, mine ? table_z::kOwnSeat : table_z::kSeat);
  // Must run before raiseOwnBadge, which takes the own badge out of the avatar, where this lookup
  // would no longer find it.
  if (Node* badge = avatar->getChildByTag(table_tags::kBidBadge)) showBadgeWhenLabelled(badge);
  if (mine) {
    raiseOwnBadge(avatar);
    addOwnMarks(avatar);
  }
  fillPlayerSpriteMap(avatar, relative, seat->index);
}

void GamePlayLayer::raiseOwnBadge(Node* avatar) {
  // The hand and the own plates cover the own seat: its badge moves onto the
  // background above them, at the same place.
  m_background->removeChildByTag(table_tags::kBidBadge);
  Node* badge = avatar->getChildByTag(table_tags::kBidBadge);
  if (!badge) return;
  // The badge's position is in the avatar's coordinates. Going through world coordinates gives the
  // same point in those of the background, whatever the avatar's anchor or scale.
  const Vec2 at = m_background->convertToNodeSpace(avatar->convertToWorldSpace(badge->getPosition()));
  // Removal drops the avatar's reference, so this one keeps the badge alive until the background
  // holds it. Cleanup is off so that actions running on the badge survive the move.
  badge->retain();
  badge->removeFromParentAndCleanup(false);
  badge->setPosition(at);
  m_background->addChild(badge, table_z::kOwnBadge, table_tags::kBidBadge);
  badge->release();
}

void GamePlayLayer::addOwnMarks(Node* avatar) {
  // The hand covers the own seat: its turn ring and dealer icon are drawn
  // above the cards at the seat's place. Nothing here takes touches.
  m_background->removeChildByTag(table_tags::kOwnMarks);
  // Copies size, anchor and scale as well as position, so that a child added to the copy lands
  // where it would land in the original.
  const auto copyPlace = [](const Node* from, Node* to) {
    to->setContentSize(from->getContentSize());
    to->setAnchorPoint(from->getAnchorPoint());
    to->setPosition(from->getPosition());
    to->setScaleX(from->getScaleX());
    to->setScaleY(from->getScaleY());
  };
  Node* marks = Node::create();
  copyPlace(avatar, marks);
  if (const Node* frame = avatar->getChildByTag(table_tags::kAvatarFrame)) {
    Node* frameMarks = Node::create();
    copyPlace(frame, frameMarks);
    // Carries the tag of the avatar's frame, so a lookup by that tag works on the marks node just
    // as on an avatar.
    marks->addChild(frameMarks, 0, table_tags::kAvatarFrame);
  }
  m_background->addChild(marks, table_z::kOwnMarks, table_tags::kOwnMarks);
}

// Gives the node that holds a seat's turn ring and dealer icon: the separate marks node for the
// own seat, the avatar itself for another one. The avatar is also the fallback when there is no
// marks node, and null comes back as null.
Node* GamePlayLayer::marksOf(Node* avatar) const {
  if (!avatar || !m_background || avatar->getParent() != m_background ||
      avatar->getLocalZOrder() != table_z::kOwnSeat) {
    return avatar;
  }
  Node* marks = m_background->getChildByTag(table_tags::kOwnMarks);
  return marks ? marks : avatar;
}

void GamePlayLayer::fillPlayerSpriteMap(Node* avatar, int relativeSeat, int seatIndex) {
  TarsuGame* game = model();
  if (!game) return;
  // A player who sits at a seat already listed is appended after the one
  // before: the latest record is the seat's player.
  const SeatRows& seats = game->getSeats();
  // Walked from the back for that reason: if A and then B are listed for seat 2, B is found first
  // and gets the avatar, and the search stops before A.
  for (auto it = seats.rbegin(); it != seats.rend(); ++it) {
    if (*it && (*it)->index == seatIndex) {
      m_playerMap[(*it)->player] = SeatedPlayer{avatar, relativeSeat};
      return;
    }
  }
}

// ---- The rebuild ------------------------------------------------------------

void GamePlayLayer::ResetGameLayer() {
  // The maps and lists point into the old tree, so they all go with it.
  unschedule(&GamePlayLayer::updateGame);
  // From here until the members below are reset, they refer to nodes that have left the tree, so
  // nothing in between may use them.
  removeAllChildrenWithCleanup(true);
  m_handCards.clear();
  m_floorCards.clear();
  m_playerMap.clear();
  m_floorMap.clear();
  m_bidTimerHolders.clear();
  m_ringHolder = nullptr;
  m_bidPicker = nullptr;
  // Other methods test m_background and m_table for null before they draw, so neither may keep the
  // address of a removed node. setBackground sets the first again below; the second stays null
  // until GameLayer runs.
  m_background = nullptr;
  m_table = nullptr;
  if (TarsuViewController* controller = m_controller.get()) controller->clearSelectedCard();
  setBackground();
}

// Rebuilds the table from what the model holds now, so a layer entered in the middle of a round
// shows that round. Without a model only the fixed layout and the waiting pictures are drawn, and
// no tick is scheduled.
void GamePlayLayer::setTarsuViewController(TarsuViewController*) {
  TarsuGame* game = model();
  // 1. A clean layer.
  ResetGameLayer();

  // 2. The fixed layout and the seats.
  setBackground();
  // The order of these calls matters. GameLayer sets m_table, which the notices need; the waiting
  // pictures must exist before MakePlayerIcons removes those of taken seats; and the round plate
  // is placed from the plate that ShowTableInfo adds.
  GameLayer();
  ShowTableInfo();
  createLoadingPlayerAvtars();
  MakePlayerIcons();
  ShowMyPlayerBar();
  createRoundAndScoreBoardButtons();
  if (!game) return;

  const int state = game->getGameState();
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, "Tovin", "Game State %d", state);
  if (state == STATE_WAITING_FOR_PLAYERS && !App()->isPlayingOffline()) {
    ShowNotificationOnTable("Waiting for players to join ...");
  }
  if (state == STATE_WAITING_TO_DEAL) ShowNotificationOnTable("Waiting for next Round");
  ShowDealerIcon(game->getDealerInfo());
  ShowCrownIcon(game->getScoreBoard());
  if (state == STATE_DECIDE_TRUMP) ShowWaitingForTrumpAnimation(game->getDealerInfo());
  // The model keeps the trump as plain text while ShowTrump takes a record, so the text is wrapped
  // in one that lives until this method ends. With no trump chosen ShowTrump gets null.
  std::unique_ptr<TrumpCardInfoStruct> trump;
  if (const std::string* text = game->getTrumpCard()) {
    trump = std::make_unique<TrumpCardInfoStruct>();
    trump->trump_card = *text;
  }
  ShowTrump(trump.get());
  // Depends on the order of the state constants: a state added at or above STATE_WAITING_FOR_BID
  // shows the bids too.
  if (state >= STATE_WAITING_FOR_BID) {
    DisplayBids(game->getBids());
    DisplayInitialHands(game->getBids());
  }
  // Comes after the bids are drawn, because in these two states their labels are taken away again.
  // The score board appears only when it has at least one round.
  if (state == STATE_RESULT || state == STATE_DEALING) {
    RemoveDealerIcon(game->getDealerInfo());
    const ScoreBoardInfoStruct* scoreboard = game->getScoreBoard();
    if (scoreboard && !scoreboard->rounds.empty()) ShowScoreBoardLayer(scoreboard, true, false);
    RemoveBidsAndHandLabels(game->getBids());
  }
  DrawHandCards(game->getHandCards());
  if (state == STATE_WAITING_FOR_BID) {
    SelectCall(game->getHandCards());
  }
  ReAlignCards();
  // Both kinds of turn show the timer, but only the own turn goes through canPlayCard.
  if (state == STATE_MY_TURN) canPlayCard(game->getTurnInfo());
  if (state == STATE_MY_TURN || state == STATE_OTHER_TURN) ShowTimer(game->getTurnInfo());
  ShowRoundNumber(game->getHandCards());
  ShowFloorCards(game->getMapOfPlayerAndCard());
  unscheduleTickTick();
  // Looks at the queue once a second. ResetGameLayer has unscheduled the earlier tick, so repeated
  // rebuilds leave a single one running.
  schedule(&GamePlayLayer::updateGame, 1.0f);
}

// ---- Input ------------------------------------------------------------------

// The popups work on the controller: a table whose controller is gone (its
// scene about to be replaced) opens none.

void GamePlayLayer::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  // Done before the key is checked, so the release of any key stops here and not just that of the
  // back key.
  if (event) event->stopPropagation();
  if (code != EventKeyboard::KeyCode::KEY_BACK) return;
  GameSoundManager::getInstance()->playButtonSound();
  if (m_controller.get()) openMenuLayer();
}

void GamePlayLayer::MenuButtonPressed(Ref*, TouchType type) {
  // A button reports each phase of a touch; acting on the end alone opens the menu once per press.
  if (type != TouchType::ENDED) return;
  GameSoundManager::getInstance()->playButtonSound();
  if (m_controller.get()) openMenuLayer();
}

void GamePlayLayer::InformationButttonClicked(Ref*, TouchType type) {
  if (type != TouchType::ENDED) return;
  if (m_controller.get()) openTableInformationLayer();
}

bool GamePlayLayer::onTouchBegan(Touch*, Event*) { return true; }
void GamePlayLayer::onTouchMoved(Touch*, Event*) {}
void GamePlayLayer::onTouchEnded(Touch*, Event*) {}
void GamePlayLayer::onTouchCancelled(Touch*, Event*) {}

// ---- The notice bar -----------------------------------------------------------

void GamePlayLayer::ShowNotificationOnTable(std::string text) {
  // The notice hangs on the table, so there is none before GameLayer has run. The old bar is
  // removed by its tag together with its text, which leaves one notice at a time.
  if (!m_table) return;
  m_table->removeChildByTag(table_tags::kNoticeBar);
  const Size table = m_table->getContentSize();
  ui::Scale9Sprite* bar = NineSlice("GameScreen/notification-bar.png");
  bar->setPosition(0.5f * table.width, 0.7f * table.height);
  bar->setContentSize(Size(0.5f * table.width, 0.1f * table.height));
  m_table->addChild(bar, 0, table_tags::kNoticeBar);
  Label* label = makeLabel(text, kMediumFont, 11);
  label->setPosition(CentreOf(bar));
  bar->addChild(label, 0, table_tags::kNoticeText);
}

// ---- The frame that shows queued items ------------------------------------------

void GamePlayLayer::updateGame(float) {
  TarsuViewController* controller = m_controller.get();
  if (!controller || !m_table) return;
  // A table replaced by a new display runs until the next frame: its tick
  // takes nothing from the new table's queue.
  if (controller->getGamePlayLayer() != this) return;
  // A next-item time that lies ahead holds the queue back: with 100.0 set, a tick at 100.0 waits
  // and one at 100.5 goes on. A tick shows at most one item.
  if (MainApp::GetUTCTimeIntervalSince1970() - controller->getnextItemProcessTime() > kItemEpsilon) {
    applyAnimatedMoves();
  }
}

// Takes the front item off the queue, brings the model up to date, shows the item and then tells
// the observer. When an item yields no record of the expected type, the model is left as it is and
// the show method is still called, with null.
void GamePlayLayer::applyAnimatedMoves() {
  // An item shown here may make the model queue more (an offline move, an
  // observer's play): those wait for the next tick or arrival.
  if (m_applying) return;
  TarsuViewController* controller = m_controller.get();
  if (!controller) return;
  std::vector<TarsuAnimations*>* queue = controller->getanimationArray();
  TarsuGame* game = controller->getTarsuGame();
  if (!queue || queue->empty() || !game) return;
  if (queue->front()) controller->notifyBeforeArrival(*queue->front());
  // The observer just called may have changed the queue, so it is tested again and its front is
  // read anew below.
  if (queue->empty()) return;
  // The queue holds plain pointers that it owns. Ownership passes to item and the entry is erased
  // at once, so the item is deleted exactly once, when this method ends, even if the queue is
  // emptied meanwhile.
  std::unique_ptr<TarsuAnimations> item(queue->front());
  queue->erase(queue->begin());
  if (!item) return;
  // Whatever the item or the observer does to the scene, this layer stays
  // until the call ends.
  retain();
  // Stays set through the switch and the observer's call. A return added in between would leave
  // the queue blocked and the layer retained for good, so each case must end in a break.
  m_applying = true;

  switch (item->getEvent()) {
    case ANIM_PLAYER_INFO:
      break;
    case ANIM_MY_TURN:
    case ANIM_OTHER_TURN: {
      const bool mine = item->getEvent() == ANIM_MY_TURN;
      const auto* turn = item->getItemAs<TurnReceivedStruct>();
      if (turn) {
        // Only the own turn changes the state and the controller's timeouts here; the turn of
        // another player just stores its turn record.
        if (mine) game->setGameState(STATE_MY_TURN);
        game->setTurnInfo(*turn);
        if (mine) {
          controller->setTimeoutStartTime(turn->start_timeout);
          controller->setTimeoutEndTime(turn->end_timeout);
        }
      }
      showPlayerTurn(turn, mine);
      break;
    }
    case ANIM_DEAL_HAND: {
      const auto* hand = item->getItemAs<TarsuHandCardsReceivedStruct>();
      if (hand) game->setHandCards(*hand);
      showDealtHand(hand);
      // Set after the hand is shown, so showDealtHand starts under the state from before the deal.
      if (hand) game->setGameState(STATE_WAITING_FOR_BID);
      break;
    }
    case ANIM_CARD_PLAYED:
      showCardPlayed(item->getItemAs<TableCardReceivedStruct>());
      break;
    case ANIM_BIDS: {
      const auto* bids = item->getItemAs<BetValueStruct>();
      if (bids) game->setBids(*bids);
      showBids(bids);
      break;
    }
    case ANIM_SEAT_UPDATE: {
      auto* seat = item->getItemAs<SeatInfoStruct>();
      // "replace" puts another player into an existing seat, "kill" changes neither the seat list
      // nor the map here, and other events add a seat. showSeatUpdate follows in each case.
      if (seat && seat->event == "replace") {
        for (const SeatRow& row : game->getSeats()) {
          if (row && row->index == seat->index) row->player = seat->player;
        }
        const int relative = getSeatNumber(seat->index);
        // The map's key is the player, so the entry is searched by relative seat and moved to a
        // new key: when B replaces A at seat 2, A's entry goes and B takes over the same avatar.
        for (auto it = m_playerMap.begin(); it != m_playerMap.end(); ++it) {
          if (it->second.seat != relative) continue;
          // Copied first, because erasing ends both the entry and the iterator; the loop must
          // therefore stop right after.
          const SeatedPlayer moved = it->second;
          m_playerMap.erase(it);
          m_playerMap[seat->player] = moved;
          break;
        }
      } else if (seat && seat->event != "kill") {
        // The list gets its own copy, as the item goes away when this method ends. It is added
        // before createNewPlayer, since fillPlayerSpriteMap looks the player up in this list.
        game->getSeats().push_back(std::make_shared<SeatInfoStruct>(*seat));
        createNewPlayer(seat);
      }
      showSeatUpdate(seat);
      break;
    }
    case ANIM_TRICK_WINNER: {
      const auto* winner = item->getItemAs<TableCardReceivedStruct>();
      if (winner) {
        if (const BetValueStruct* bids = game->getBids()) {
          // The count arrives as text: "3" gives 3, and text without a leading number gives 0.
          const int made = static_cast<int>(std::strtol(winner->hand_count.c_str(), nullptr, 10));
          for (const SeatRow& row : bids->seats) {
            // The rows are held by pointer, so this changes the model's bids in place although
            // bids itself is const.
            if (row && row->player == winner->player) row->hand_count = made;
          }
        }
      }
      // A separate heap copy that does not depend on the item, which is deleted when this method
      // ends.
      showTrickWinner(winner ? new TableCardReceivedStruct(*winner) : nullptr);
      if (winner) {
        // Cleared only after showTrickWinner has been called, so it still finds the trick's cards
        // in both maps. Without a record both stay as they are.
        m_floorMap.clear();
        game->getMapOfPlayerAndCard().clear();
      }
      break;
    }
    case ANIM_SCOREBOARD: {
      const auto* scoreboard = item->getItemAs<ScoreBoardInfoStruct>();
      if (!scoreboard) {
        showScoreBoard(nullptr, nullptr);
        break;
      }
      // Copied before setScoreBoard changes what the model holds, so that showScoreBoard can be
      // given the new and the old board. It stays null for the first score board.
      std::unique_ptr<ScoreBoardInfoStruct> previous;
      if (const ScoreBoardInfoStruct* old = game->getScoreBoard()) {
        previous = std::make_unique<ScoreBoardInfoStruct>(*old);
      }
      game->setScoreBoard(*scoreboard);
      showScoreBoard(game->getScoreBoard(), previous.get());
      break;
    }
    case ANIM_LEAD_SUIT: {
      const auto* card = item->getItemAs<TableCardReceivedStruct>();
      CardSuit suit = static_cast<CardSuit>(0);
      if (card) {
        std::string text = card->card;
        CardValue value{};
        CardUtils::ConvertCardInfoFromString(text, value, suit);
        // The suit's numeric value is used as a character code, so a suit with the value 72 is
        // stored as the text "H".
        game->setSuitCard(std::string(1, static_cast<char>(suit)));
      }
      showLeadSuit(card, suit);
      break;
    }
    case ANIM_STAND_UP:
      showStandUp(item->getItemAs<StandUpTableStruct>());
      break;
    case ANIM_BACK_ON_TABLE:
      showBackOnTable(item->getItemAs<BackOnTableStruct>());
      break;
    case ANIM_DEALER: {
      const auto* dealer = item->getItemAs<DealerInfoStruct>();
      if (dealer) game->setDealerInfo(*dealer);
      showDealer(dealer);
      break;
    }
    case ANIM_TRUMP_SELECTED:
    case ANIM_TRUMP: {
      const auto* trump = item->getItemAs<TrumpCardInfoStruct>();
      if (trump) game->setTrumpCard(trump->trump_card);
      showTrumpChosen(trump);
      break;
    }
    case ANIM_ROUND_START: {
      const auto* start = item->getItemAs<RoundStartStruct>();
      if (start) {
        game->setRoundStart(*start);
        // If the layer is rebuilt in this state, it shows the notice that it waits for the next
        // round.
        game->setGameState(STATE_WAITING_TO_DEAL);
      }
      showRoundStart(start);
      break;
    }
    default:  // codes the model never produces
      break;
  }

  // The observer may end the table (and the controller): nothing of either
  // is touched after it.
  if (TarsuViewController* still = m_controller.get()) still->notifyArrival(*item);
  // Written before release, which may drop the last reference and delete this layer; no member may
  // be used after that.
  m_applying = false;
  release();
}
