// The scoreboard: every player's bid, tricks made and points of every round, and the totals.
#include "Classes/ScoreBoardLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "Classes/AppController.h"
#include "Classes/GameSoundManager.h"
#include "Classes/GameWinnerLayer.h"
#include "Classes/MainApp.h"
#include "Classes/PopupSupport.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "platform/engine/button.h"
#include "platform/engine/clipping_node.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"
#include "shared/foundation/log.h"

using namespace vistrel;
using namespace vistrel::ui;
using popups::kHeavyFont;
using popups::kMediumFont;
using Tarsu_Jabber::ScoreBoardInfoStruct;
using Tarsu_Jabber::SeatRows;

namespace {

// Draws the scoreboard from its own copy of the record and lets the player close it, go home or
// play again. Entering the scene builds everything once the screen has been measured: the board
// and its column heads, the footer, the scrolling rounds and the totals. A seat's place in the
// round's rows picks its column in all of them. Whether this is the final board decides between
// buttons and a countdown, and whether closing returns to the game or leaves the table.
constexpr const char* kLogTag = "ScoreBoardLayer";
// The offline table server's table id.
constexpr const char* kOfflineTableId = "offline";
const Color3B kBidColour(255, 255, 0);

// Column j's x as a fraction of the board or row width.
float ColumnX(size_t j, float at) { return at + 0.23f * static_cast<float>(j); }

// One decimal is written even for whole values, so 5 reads "5.0" and 12.34 reads "12.3". snprintf
// cuts the text at the buffer's end.
std::string OneDecimal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// A missing picture gives an empty sprite, so callers can size and place the result without a null
// test.
Scale9Sprite* Slice(const std::string& file) {
  Scale9Sprite* sprite = Scale9Sprite::create(file);
  return sprite != nullptr ? sprite : Scale9Sprite::create();
}

Sprite* Picture(const std::string& file) {
  Sprite* sprite = Sprite::create(file);
  return sprite != nullptr ? sprite : Sprite::create();
}

// The picture of a column: the seat's own, else the offline table's avatar
// of the seat, else the default.
Sprite* SeatPicture(const Tarsu_Jabber::SeatInfoStruct& seat, bool offline) {
  AppController* app = AppController::getDelegate();
  if (!seat.vcard.empty() && app != nullptr) return app->getSpriteFromUrl(seat.vcard);
  if (offline) {
    static constexpr const char* kAvatars[] = {"AvtarImages/guest_avatar_7.png", "AvtarImages/guest_avatar_3.png",
                                               "AvtarImages/guest_avatar_4.png", "AvtarImages/guest_avatar_6.png"};
    // Seat indexes count from 1, so seat 1 takes the first file and seat 4 the last. An index
    // outside that range gets the default picture instead of reading past the array.
    if (seat.index >= 1 && seat.index <= 4) return Picture(kAvatars[seat.index - 1]);
  }
  return Picture("player_male.png");
}

// A centred label of |text| on |parent| at fractions (fx, fy) of its size.
Label* LabelOn(Node* parent, const std::string& text, const char* font, float size, float fx, float fy) {
  // The fractions are turned into a point once, here, so |parent| must have its final size before
  // a label is put on it.
  const Size p = parent->getContentSize();
  Label* label = popups::TrueTypeLabel(text, font, size, Vec2(fx * p.width, fy * p.height));
  parent->addChild(label);
  return label;
}

}  // namespace

// The constructor copies |record|, so the caller may free its own as soon as this returns.
// |controller| may be null; the table's settings then keep their defaults.
ScoreBoardLayer* ScoreBoardLayer::createLayer(const ScoreBoardInfoStruct* record, TarsuViewController* controller) {
  if (record == nullptr) return nullptr;
  return createAutoreleased<ScoreBoardLayer>(*record, controller);
}

ScoreBoardLayer::ScoreBoardLayer(const ScoreBoardInfoStruct& record, TarsuViewController* controller)
    : m_record(std::make_unique<ScoreBoardInfoStruct>(record)), m_controller(controller) {
  // The board keeps what it needs of the table: the view controller may go
  // (a leave, a fresh offline game) while the board is still drawn.
  if (const TarsuGame* game = controller != nullptr ? controller->getTarsuGame() : nullptr) {
    // This becomes the number of table rows, so it is held between 0 and kMostRounds. The test for
    // the final board compares with the clamped value as well.
    m_maxRounds = std::clamp(game->getMaxRounds(), 0, kMostRounds);
    m_tableType = game->getTableType();
    m_offlineTable = game->getTableId() == kOfflineTableId;
  }
}

// Defined here because the unique_ptr needs the record's complete type to delete it.
ScoreBoardLayer::~ScoreBoardLayer() = default;

bool ScoreBoardLayer::init() {
  if (!Layer::init()) return false;
  m_visibleSize = Director::getInstance()->getVisibleSize();
  return true;
}

void ScoreBoardLayer::onEnter() {
  Layer::onEnter();
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, kLogTag, "onEnter in ScoreBoardLayer");
  // This comes first because it sets m_background, which the next steps use without a test, and
  // the width and row height they measure by. The footer then has to precede the other two:
  // without its Total row the table would sit at the board's bottom and no totals would be
  // written.
  ShowScoreBoard();
  createFooterBar();
  CreateScoreTable();
  ShowFinalScore(m_record.get());
  touchOptions();
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void ScoreBoardLayer::onExit() {
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, kLogTag, "On Exit");
  Layer::onExit();
  // From here on isFinalBoard is false and the table's cells come out as bare stripes; the methods
  // that read the record test it for null.
  m_record.reset();
}

bool ScoreBoardLayer::offline() const {
  AppController* app = AppController::getDelegate();
  // The offline server clears the flag as soon as its game is over, before
  // the player answers the final board.
  return m_offlineTable || (app != nullptr && app->isPlayingOffline());
}

int ScoreBoardLayer::maxRounds() const { return m_maxRounds; }

bool ScoreBoardLayer::isFinalBoard() const {
  // With five rounds, a record of round 5 is final and one of round 4 is not.
  return m_record != nullptr && m_record->current_round == m_maxRounds;
}

void ScoreBoardLayer::ShowScoreBoard() {
  const Size& v = m_visibleSize;
  m_background = Slice("ResultScreen/base.jpg");
  m_background->setPosition(v.width / 2, v.height / 2);
  m_background->setContentSize(v);
  addChild(m_background);
  const Size b = m_background->getContentSize();
  m_boardWidth = b.width;
  // Header, Total row and table rows share this height, so a board 1000 high has rows of 80.
  m_rowHeight = 0.08f * b.height;
  const float W = m_boardWidth;
  const float H = b.height;

  Scale9Sprite* bar = Slice("ResultScreen/Optimize/Score_Bar.png");
  // Title and X are made before the bar is sized because its height depends on theirs; they get
  // their places once that height is known.
  Label* title = popups::TrueTypeLabel("SCOREBOARD", kHeavyFont, 20, Vec2::ZERO);
  MenuItemImage* close = MenuItemImage::create("ResultScreen/Close_Button.png", "ResultScreen/Close_Button_Pressed.png",
                                               [this](Ref* sender) { BackButtonClicked(sender); });
  // Sized first, so that the bar and its X stand inside the board's top edge;
  // tall enough for the title and the X with room to spare on a wide frame.
  const float room = 0.1f * m_rowHeight;
  bar->setContentSize(Size(W, std::max({1.5f * m_rowHeight, title->getContentSize().height + 2 * room,
                                        close->getContentSize().height + 2 * room})));
  bar->setPosition(0.5f * W, H - bar->getBoundingBox().size.height / 2);
  m_background->addChild(bar);
  const Size bs = bar->getContentSize();
  title->setPosition(0.5f * bs.width, 0.5f * bs.height);
  bar->addChild(title);
  close->setPosition(0.95f * bs.width, 0.5f * bs.height);
  LabelOn(close, "X", kHeavyFont, 16, 0.5f, 0.5f);
  Menu* menu = Menu::create(close);
  // At the bar's origin the menu adds no offset, so the X's position counts in the bar's own
  // coordinates.
  menu->setPosition(0, 0);
  bar->addChild(menu);

  Scale9Sprite* header = Slice("ResultScreen/Optimize/Score_Panel_1.png");
  header->setPosition(0.5f * W, 0.62f * H);
  header->setContentSize(Size(W, m_rowHeight));
  header->setTag(kHeaderRowTag);
  m_background->addChild(header);
  LabelOn(header, "Rounds", kMediumFont, 10, 0.04f, 0.5f);

  if (m_record == nullptr || m_record->rounds.empty()) return;
  // The first round's seats define the columns. The totals and the table rows are placed by the
  // same index, so a seat must keep its place in the rows of every round.
  const SeatRows& columns = m_record->rounds.begin()->second;
  AppController* app = AppController::getDelegate();
  const bool isOffline = offline();
  for (size_t i = 0; i < columns.size(); ++i) {
    // An empty seat leaves its column blank; the others don't move up, since the index still
    // counts it.
    if (!columns[i]) continue;
    const Tarsu_Jabber::SeatInfoStruct& seat = *columns[i];
    // Columns are 0.23 of the width apart: on a board 1000 wide the first four stand at 200, 430,
    // 660 and 890.
    const float x = ColumnX(i, 0.2f) * W;

    Sprite* frame = Picture("ResultScreen/Profile_Pic_Base.png");
    frame->setPosition(x, 0.8f * H);
    m_background->addChild(frame);
    const Size f = frame->getContentSize();
    Sprite* mask = Picture("ResultScreen/Profile_Pic_Base_Mask.png");
    ClippingNode* clip = ClippingNode::create(mask);
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(false);
    clip->setPosition(f.width / 2, f.height / 2);
    Sprite* picture = SeatPicture(seat, isOffline);
    const Size m = mask->getContentSize();
    const Size s = picture->getContentSize();
    // An empty sprite has no size to divide by, so it keeps its scale; any other picture is
    // stretched to the mask's box on each axis.
    if (s.width > 0 && s.height > 0) {
      picture->setScaleX(m.width / s.width);
      picture->setScaleY(m.height / s.height);
    }
    clip->addChild(picture);
    frame->addChild(clip);
    if (seat.player == m_record->crown) {
      // Centred on the frame's top edge, so half of the crown stands out above it.
      Sprite* crown = Picture("GameScreen/Crown.png");
      crown->setPosition(0.5f * f.width, f.height);
      frame->addChild(crown);
    }

    // Trimmed to 0.2 of the width, less than the column step of 0.23, so neighbouring names stay
    // apart. The font and size must match those of the label below, or the measured width would
    // not be the drawn one.
    const std::string name =
        app != nullptr ? app->getTrimmedStringToFitIn(seat.name, 0.2f * W, kMediumFont, BaseFontSize(11)) : seat.name;
    Label* nameLabel = popups::SystemFontLabel(name, kMediumFont, 11);
    // The name grows with the frame's width: it hangs below the avatar's frame.
    const float below = frame->getBoundingBox().getMinY() - 0.5f * nameLabel->getContentSize().height;
    nameLabel->setPosition(x, std::min(0.7f * H, below));
    m_background->addChild(nameLabel);

    Scale9Sprite* panel = Slice("ResultScreen/Bid_Panel.png");
    const Size h = header->getContentSize();
    panel->setPosition(ColumnX(i, 0.2f) * h.width, 0.5f * h.height);
    // About 0.2155 of the width, a little under the column step, which leaves a gap between
    // panels. The fourth panel, centred at 0.89, ends at about 0.998 and so still fits on the
    // board.
    panel->setContentSize(Size(W / 4.64f, m_rowHeight));
    panel->setTag(kBidPanelTag + seat.index);
    header->addChild(panel);
    // The captions stand 0.3 of the panel, about 0.065 of the board's width, to either side of its
    // centre. The table rows set bid and points off by 0.07, so the numbers fall nearly under
    // their captions. Change one and the other has to follow.
    LabelOn(panel, "Bid", kMediumFont, 10, 0.2f, 0.5f)->setTag(kBidCaptionTag + seat.index);
    LabelOn(panel, "Made", kMediumFont, 10, 0.5f, 0.5f)->setTag(kMadeCaptionTag + seat.index);
    LabelOn(panel, "Pt.", kMediumFont, 10, 0.8f, 0.5f)->setTag(kPointsCaptionTag + seat.index);
  }
}

void ScoreBoardLayer::createFooterBar() {
  const float W = m_boardWidth;
  const float H = m_background->getContentSize().height;
  // The buttons' centre line, high enough for a tall button to stay inside the board.
  const auto buttonY = [H](const Node* button) {
    return std::max(0.07f * H, 0.5f * button->getContentSize().height);
  };
  // Both branches fill this box, because the Total row is placed from it whether or not there are
  // buttons.
  Rect button;
  if (isFinalBoard()) {
    Button* home = Button::create("ResultScreen/Home.png");
    home->setPosition(Vec2(0.3f * W, buttonY(home)));
    home->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) { onHomeButtonPressed(sender, type); });
    LabelOn(home, "Home", kMediumFont, 12, 0.5f, 0.5f);
    m_background->addChild(home);
    m_playAgain = Button::create("ResultScreen/PlayAgain.png");
    m_playAgain->setPosition(Vec2(0.7f * W, buttonY(m_playAgain)));
    m_playAgain->addTouchEventListener(
        [this](Ref* sender, Widget::TouchEventType type) { onPlayAgainButtonPressed(sender, type); });
    LabelOn(m_playAgain, "Play Again", kMediumFont, 12, 0.5f, 0.5f)->setColor(Color3B(0, 0, 0));
    m_background->addChild(m_playAgain);
    button = m_playAgain->getBoundingBox();
  } else {
    if (m_record != nullptr) {
      // The cast drops the fraction, so 7.9 seconds count as 7.
      m_secondsToNextRound =
          static_cast<int>(MainApp::GetUTCTimeIntervalSinceCurrent(m_record->scoreboard_end_timeout));
      // The label is made by the first tick, so without run_countdown no countdown appears and an
      // offline board stays until the player closes it.
      if (m_record->run_countdown) schedule(&ScoreBoardLayer::TimerLabel, 1.0f);
    }
    // The box the home button would have.
    Sprite* home = Picture("ResultScreen/Home.png");
    // This sprite is only measured and never added to the board.
    home->setPosition(0.3f * W, buttonY(home));
    button = home->getBoundingBox();
  }

  // The row's centre rises at least half a row above the button box, so its lower edge can't
  // overlap it. With a row of 80, a button 60 high gives a rise of 40 and no gap; one 90 high
  // gives 60 and a gap of 20.
  Scale9Sprite* total = Slice("ResultScreen/Optimize/Total_Score_Panel.png");
  total->setContentSize(Size(W, m_rowHeight));
  // Above the buttons, never over them.
  total->setPosition(0.5f * W, button.getMaxY() + std::max(button.size.height / 1.5f, 0.5f * m_rowHeight));
  total->setTag(kTotalRowTag);
  m_background->addChild(total);
  LabelOn(total, "Total", kMediumFont, 12, 0.04f, 0.5f);
}

void ScoreBoardLayer::CreateScoreTable() {
  Node* total = m_background->getChildByTag(kTotalRowTag);
  // The view is 0.41 of the board high and a row 0.08, so about five rounds show at once and the
  // rest scroll. The table asks this layer for its cells, so board width and row height must be
  // set by now.
  m_tableView = TableView::create(this, Size(m_boardWidth, 0.41f * m_background->getContentSize().height));
  m_tableView->setDirection(ScrollView::Direction::VERTICAL);
  m_tableView->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
  m_tableView->setDelegate(this);
  m_tableView->setPosition(0, total != nullptr ? total->getBoundingBox().getMaxY() : 0);
  m_background->addChild(m_tableView);
  // Called after fill order and delegate are set, so that the cells are laid out by them, with
  // round 1 on top.
  m_tableView->reloadData();
}

void ScoreBoardLayer::ShowFinalScore(const ScoreBoardInfoStruct* record) {
  if (record == nullptr) return;
  Node* total = m_background->getChildByTag(kTotalRowTag);
  if (total != nullptr && !record->rounds.empty()) {
    // The totals are taken from the last round's rows, not added up from the rounds.
    const SeatRows& last = record->rounds.rbegin()->second;
    for (size_t j = 0; j < last.size(); ++j) {
      if (!last[j]) continue;
      LabelOn(total, OneDecimal(last[j]->total_score), kHeavyFont, 13, ColumnX(j, 0.2f), 0.5f);
    }
  }
  // The totals above are drawn either way; this flag holds back only the winner popup.
  if (!record->show_winners) return;
  AppController* app = AppController::getDelegate();
  if (app == nullptr) return;
  for (const std::string& winner : record->game_winners) {
    if (winner == app->getMyId()) {
      ShowWinnerDialog();
      return;
    }
  }
}

void ScoreBoardLayer::touchOptions() {
  // The helper calls this layer's four touch handlers. They do nothing but claim the touch, which
  // keeps it from the table screen under the board.
  popups::ListenToPopupTouches(this, this);
}

bool ScoreBoardLayer::onTouchBegan(Touch*, Event*) { return true; }
void ScoreBoardLayer::onTouchMoved(Touch*, Event*) {}
void ScoreBoardLayer::onTouchEnded(Touch*, Event*) {}
void ScoreBoardLayer::onTouchCancelled(Touch*, Event*) {}

void ScoreBoardLayer::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  event->stopPropagation();
  // The back key acts as the X does; a null sender will do, since the handler ignores it.
  if (code == EventKeyboard::KeyCode::KEY_BACK) BackButtonClicked(nullptr);
}

void ScoreBoardLayer::TimerLabel(float) {
  auto* label = dynamic_cast<Label*>(m_background->getChildByTag(kCountdownTag));
  // A board made after the next round's start reads 0, not a negative count.
  const auto text = [this] {
    return "Next Round will begin in " + std::to_string(std::max(0, m_secondsToNextRound)) + " Sec.";
  };
  // The first tick shows the full count without lowering it. Starting from 3, four ticks show 3,
  // 2, 1 and 0, and the fourth stops the timer.
  if (label == nullptr) {
    // Midway between the board's bottom edge and the Total row.
    const Node* total = m_background->getChildByTag(kTotalRowTag);
    const float y = total != nullptr ? 0.5f * total->getBoundingBox().getMinY()
                                     : 0.06f * m_background->getContentSize().height;
    label = popups::TrueTypeLabel(text(), kHeavyFont, 14, Vec2(0.5f * m_boardWidth, y));
    label->setTag(kCountdownTag);
    m_background->addChild(label);
    return;
  }
  --m_secondsToNextRound;
  label->setString(text());
  if (m_secondsToNextRound > 0) return;
  // Stopped before the board may remove itself, which has to be the last step because it can free
  // this layer.
  unschedule(&ScoreBoardLayer::TimerLabel);
  // Online the table removes the board when the next round starts.
  if (offline()) BackButtonClicked(nullptr);
}

void ScoreBoardLayer::BackButtonClicked(Ref*) {
  // Between rounds only the board goes and the game carries on beneath it. On the final board
  // closing means leaving: to the login scene offline, to the main scene online.
  if (!isFinalBoard()) {
    removeFromParentAndCleanup(true);
    return;
  }
  AppController* app = AppController::getDelegate();
  if (app == nullptr) return;
  if (offline()) {
    app->showLoginScene();
    return;
  }
  app->StartMainScene();
  app->LeaveTableButtonClicked();
}

void ScoreBoardLayer::onHomeButtonPressed(Ref*, Widget::TouchEventType type) {
  // A press also reports its start, moves and cancelling; acting on the end alone makes it count
  // once.
  if (type != Widget::TouchEventType::ENDED) return;
  AppController* app = AppController::getDelegate();
  if (app == nullptr) return;
  if (offline()) {
    app->showLoginScene();
    return;
  }
  GameSoundManager::getInstance()->playButtonSound();
  app->StartMainScene();
  app->LeaveTableButtonClicked();
}

void ScoreBoardLayer::onPlayAgainButtonPressed(Ref*, Widget::TouchEventType type) {
  if (type != Widget::TouchEventType::ENDED) return;
  GameSoundManager::getInstance()->playButtonSound();
  AppController* app = AppController::getDelegate();
  if (app == nullptr) return;
  if (offline()) {
    app->playOffline();
    return;
  }
  const Tarsu_Jabber::GameModeInfoStruct* modes = app->getGameModeInfo();
  if (modes == nullptr) return;
  const std::string& publicBoot = modes->public_table.default_boot;
  // The trump variation table uses the public stake too. An empty one is passed on as the word
  // "false".
  const std::string boot = publicBoot.empty() ? std::string("false") : publicBoot;
  // The type was noted when the board was made, so this works even if the view controller has gone
  // since.
  switch (m_tableType) {
    case TYPE_PUBLIC:
      app->JoinTable(boot);
      break;
    case TYPE_TRUMP_VARIATION:
      app->JoinTrumpVariationTable(boot);
      break;
    case TYPE_PRIVATE:
      // Without a private stake nothing is joined: the table stays, and so
      // does the board, which "Home" leaves.
      if (modes->private_table.default_boot.empty()) return;
      app->JoinPrivateTable(modes->private_table.default_boot, std::to_string(modes->private_table.variation_rounds));
      break;
    default:
      return;
  }
  // Paths that asked for no table have returned by now, so the current game is cleared only after
  // a join request.
  app->clearCurrentGame();
  app->ShowMessageDialog("Connecting To Tables");
}

void ScoreBoardLayer::ShowWinnerDialog() {
  if (m_winnerShown || m_record == nullptr) return;
  // Set before the popup is made, so the sound plays once even if no popup comes of it.
  m_winnerShown = true;
  GameSoundManager::getInstance()->playWinnerSound();
  GameWinnerLayer* popup = GameWinnerLayer::createLayer(m_record->win_amount);
  if (popup == nullptr) return;
  // The offline server has cleared its flag by the final board.
  popup->setOfflineTable(offline());
  // As a child of this layer the popup is drawn over the board and goes away with it.
  addChild(popup);
}

void ScoreBoardLayer::tableCellTouched(TableView*, TableViewCell*) {}

Size ScoreBoardLayer::tableCellSizeForIndex(TableView*, ssize_t) { return Size(m_boardWidth, m_rowHeight); }

// One row for each round of the game, not just those played; rounds still to come show as empty
// stripes.
ssize_t ScoreBoardLayer::numberOfCellsInTableView(TableView*) { return m_maxRounds > 0 ? m_maxRounds : 0; }

TableViewCell* ScoreBoardLayer::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = table->dequeueCell();
  if (cell != nullptr) {
    // A reused cell still holds the row of another round, which would show through under the new
    // one.
    cell->removeAllChildrenWithCleanup(true);
  } else {
    cell = TableViewCell::create();
  }
  const float W = m_boardWidth;
  // Even rows take the second panel, so the first row stands out from the header, which uses the
  // first.
  Scale9Sprite* row =
      Slice(idx % 2 == 0 ? "ResultScreen/Optimize/Score_Panel_2.png" : "ResultScreen/Optimize/Score_Panel_1.png");
  row->setContentSize(Size(W, m_rowHeight));
  // Centred on its cell, so that no row reaches into its neighbour or the Total row.
  row->setPosition(0.5f * W, 0.5f * m_rowHeight);
  cell->addChild(row);
  if (m_record == nullptr) return cell;
  // Cells count from 0 and rounds from 1, so cell 0 looks up round 1. A round not in the record
  // leaves the row without numbers.
  const auto round = m_record->rounds.find(static_cast<int>(idx) + 1);
  if (round == m_record->rounds.end()) return cell;
  LabelOn(row, std::to_string(round->first) + ".", kMediumFont, 12, 0.04f, 0.5f);
  for (size_t j = 0; j < round->second.size(); ++j) {
    if (!round->second[j]) continue;
    const Tarsu_Jabber::SeatInfoStruct& seat = *round->second[j];
    // Bid, tricks and points stand at 0.13, 0.20 and 0.27 of the width in the first column and at
    // 0.36, 0.43 and 0.50 in the second.
    LabelOn(row, std::to_string(seat.bid), kMediumFont, 11, ColumnX(j, 0.13f), 0.5f)->setColor(kBidColour);
    // Points below the bid mark it as missed: a bid of 4 with -4 points gets the mark, a bid of 3
    // with 3.1 doesn't. The mark is added before the tricks label so that the number is drawn over
    // it.
    if (seat.score < seat.bid) {
      Sprite* missed = Picture("ResultScreen/Score_Base.png");
      const Size r = row->getContentSize();
      missed->setPosition(ColumnX(j, 0.2f) * r.width, 0.5f * r.height);
      row->addChild(missed);
    }
    LabelOn(row, std::to_string(seat.hand_count), kMediumFont, 11, ColumnX(j, 0.2f), 0.5f);
    LabelOn(row, OneDecimal(seat.score), kMediumFont, 11, ColumnX(j, 0.27f), 0.5f);
  }
  return cell;
}
