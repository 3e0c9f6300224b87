// The leaderboard popup: one row per player with rank, picture, name,
// chips, level and an online dot.
#include "Classes/LeaderBoardLayer.h"

#include <algorithm>
#include <string>

#include "Classes/AppController.h"
#include "Classes/PopupSupport.h"
#include "Classes/RunningMainLayer.h"
#include "platform/engine/clipping_node.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/sprite.h"
#include "platform/engine/table_view_cell.h"

using namespace vistrel;
using namespace vistrel::ui;
using popups::At;
using popups::kHeavyFont;
using popups::Picture;

// Shows a full-screen popup with a scrolling list of ranked players, drawn from a copy of the
// given record; a null record leaves the list empty. CreateLayer builds the object and init notes
// the visible size, but the nodes are made in onEnter. There labels creates the panel and the row
// size, and only then can the table view be set up on them. From then on the table view asks this
// object, as its data source, for the row count, the row size and each cell. Touches are claimed
// without effect, and the back key removes the popup.
LeaderBoardLayer::LeaderBoardLayer(const Tarsu_Jabber::LeaderBoardInfoStruct* record) {
  if (record != nullptr) m_record = *record;
}

// The layer starts with one reference owned by this function. A failed init gives it up at once;
// otherwise autorelease hands it on, so the caller must attach or retain the layer to keep it.
LeaderBoardLayer* LeaderBoardLayer::CreateLayer(const Tarsu_Jabber::LeaderBoardInfoStruct* record) {
  auto* layer = new LeaderBoardLayer(record);
  if (!layer->init()) {
    layer->release();
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool LeaderBoardLayer::init() {
  if (!Layer::init()) return false;
  m_visibleSize = Director::getInstance()->getVisibleSize();
  return true;
}

void LeaderBoardLayer::onEnter() {
  Layer::onEnter();
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
  // labels has to run before the table view is created: it sets m_listPanel, which holds the list,
  // and m_cellSize, which is still unset until then.
  labels();
  touchOptions();

  m_list = TableView::create(this, m_listPanel->getContentSize());
  m_list->setDirection(ScrollView::Direction::VERTICAL);
  m_list->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
  m_list->setDelegate(this);
  // Centres the rows across the panel. They are 0.99 of its width, so a panel 1000 wide gives rows
  // of 990 and an offset of 5.
  m_list->setPosition((m_listPanel->getContentSize().width - m_cellSize.width) / 2, -5);
  m_listPanel->addChild(m_list);
  // Comes last because it makes the list query its data source, which by now has the row size and
  // the delegate in place.
  m_list->reloadData();
}

void LeaderBoardLayer::labels() {
  const Size& v = m_visibleSize;
  Scale9Sprite* background = popups::NineSlice("ResultScreen/base.jpg");
  background->setContentSize(v);
  background->setPosition(v.width / 2, v.height / 2);
  background->setTag(kBackgroundTag);
  addChild(background);

  m_listPanel = popups::NineSlice("ResultScreen/base.jpg");
  m_listPanel->setContentSize(Size(0.95f * v.width, 0.85f * v.height));
  // With its middle at 0.45 and a height of 0.85, the panel spans 0.025 to 0.875 of the screen
  // height and ends just under the title bar, which starts at 0.88.
  m_listPanel->setPosition(At(background, 0.5f, 0.45f));
  background->addChild(m_listPanel);

  Scale9Sprite* bar = popups::NineSlice("ResultScreen/Optimize/Score_Bar.png");
  bar->setContentSize(Size(v.width, 0.12f * v.height));
  // Placed by its own height: the title stays below the top edge.
  bar->setPosition(0.5f * v.width, v.height - bar->getContentSize().height / 2);
  background->addChild(bar);
  bar->addChild(popups::TrueTypeLabel("LEADERBOARD", kHeavyFont, 20, At(bar, 0.5f, 0.5f)));

  MenuItemSprite* close = MenuItemSprite::create(Picture("ResultScreen/Close_Button.png"),
                                                 Picture("ResultScreen/Close_Button_Pressed.png"),
                                                 [this](Ref* sender) { BackButtonClicked(sender); });
  close->addChild(popups::TrueTypeLabel("X", kHeavyFont, 16, At(close, 0.5f, 0.5f)));
  close->setPosition(At(bar, 0.95f, 0.5f));
  Menu* menu = Menu::create(close);
  menu->setPosition(0, 0);
  menu->setVisible(false);
  bar->addChild(menu);

  const Size& p = m_listPanel->getContentSize();
  // A row takes a fifth of the panel's height, so five rows are visible without scrolling.
  m_cellSize = Size(0.99f * p.width, 0.2f * p.height);
}

void LeaderBoardLayer::touchOptions() {
  popups::ListenToPopupTouches(this, this);
}

ssize_t LeaderBoardLayer::numberOfCellsInTableView(TableView*) {
  return static_cast<ssize_t>(m_record.leader.size());
}

Size LeaderBoardLayer::tableCellSizeForIndex(TableView*, ssize_t) { return m_cellSize; }

// Rows are display only, so a tap on one does nothing.
void LeaderBoardLayer::tableCellTouched(TableView*, TableViewCell*) {}

// Cells are recycled while scrolling. A reused cell still carries another player's nodes, so it is
// emptied and the whole row is built again; skipping that would draw two players on top of each
// other.
TableViewCell* LeaderBoardLayer::tableCellAtIndex(TableView* table, ssize_t index) {
  TableViewCell* cell = table->dequeueCell();
  if (cell == nullptr) {
    cell = TableViewCell::create();
  } else {
    cell->removeAllChildrenWithCleanup(true);
  }
  // An index outside the record gives an empty cell rather than null, and the check guards the
  // element access below.
  if (index < 0 || static_cast<size_t>(index) >= m_record.leader.size()) return cell;
  const Tarsu_Jabber::LeaderInfoStruct& row = m_record.leader[static_cast<size_t>(index)];
  // The controller may be null. The picture, the name and the chips below each have a fallback for
  // that case.
  AppController* controller = AppController::getDelegate();

  Scale9Sprite* base = popups::NineSlice("SettingsScreen/Optimize/Base.png");
  base->setContentSize(m_cellSize);
  base->setAnchorPoint(Vec2(0, 0));
  base->setPosition(0, 0);
  cell->addChild(base);
  Scale9Sprite* bar = popups::NineSlice("LeaderBoardScreen/Bar.png");
  // Being 12 narrower and 10 lower than the row, the centred bar leaves a border of 6 at the sides
  // and 5 above and below.
  bar->setContentSize(Size(m_cellSize.width - 12, m_cellSize.height - 10));
  bar->setPosition(At(base, 0.5f, 0.5f));
  base->addChild(bar);

  bar->addChild(popups::TrueTypeLabel(row.rank + ".", kHeavyFont, 14, At(bar, 0.05f, 0.5f)));

  Sprite* pictureBase = Picture("LeaderBoardScreen/Profile_Pic_Base.png");
  pictureBase->setPosition(At(bar, 0.15f, 0.5f));
  // The framed picture keeps inside its row.
  popups::ShrinkToFit(pictureBase, Size(0.2f * bar->getContentSize().width, 0.9f * bar->getContentSize().height));
  bar->addChild(pictureBase);
  Sprite* mask = Picture("LeaderBoardScreen/Profile_Pic_Base_Mask.png");
  ClippingNode* clip = ClippingNode::create(mask);
  clip->setAlphaThreshold(0.5f);
  clip->setInverted(false);
  clip->setPosition(At(pictureBase, 0.5f, 0.5f));
  // The clip is a child of the frame, so the scale given to the frame also applies to the mask and
  // the picture.
  pictureBase->addChild(clip);
  Sprite* picture = controller != nullptr ? controller->getSpriteFromUrl(row.url) : Picture("player_male.png");
  const Size own = picture->getContentSize();
  // A picture without a size would cause a division by zero. Otherwise each axis is scaled by
  // itself to fill the mask: a 200 by 100 picture on an 80 by 80 mask gets 0.4 and 0.8.
  if (own.width > 0 && own.height > 0) {
    picture->setScaleX(mask->getContentSize().width / own.width);
    picture->setScaleY(mask->getContentSize().height / own.height);
  }
  clip->addChild(picture);

  // The name keeps to the room left of the star, so a trimmed one shows its "...".
  Sprite* star = Picture("LeaderBoardScreen/Star.png");
  star->setPosition(At(bar, 0.68f, 0.5f));
  // The star is placed before the name because its left edge limits the name. On a bar 1000 wide
  // with a star 40 wide, that edge is at 680 - 20 = 660, which leaves 660 - 250 = 410, less than
  // the cap of 500.
  const float nameRoom = star->getBoundingBox().getMinX() - 0.25f * bar->getContentSize().width;
  const std::string name = controller != nullptr
                               ? controller->getTrimmedStringToFitIn(
                                     row.name, std::min(0.5f * bar->getContentSize().width, nameRoom), kHeavyFont,
                                     BaseFontSize(12))
                               : row.name;
  Label* nameLabel = popups::SystemFontLabel(name, kHeavyFont, 12);
  nameLabel->setColor(Color3B::WHITE);
  nameLabel->setAnchorPoint(Vec2(0, 0.5f));
  nameLabel->setPosition(At(bar, 0.25f, 0.75f));
  bar->addChild(nameLabel);

  Scale9Sprite* plate = popups::NineSlice("LeaderBoardScreen/Optimize/Chips_Base.png");
  // Anchored at its left edge like the name above it, so both start at a quarter of the bar.
  plate->setAnchorPoint(Vec2(0, 0.5f));
  plate->setContentSize(Size(0.15f * m_cellSize.width, 0.4f * m_cellSize.height));
  plate->setPosition(At(bar, 0.25f, 0.25f));
  bar->addChild(plate);
  const int64_t money = popups::ReadAmount(row.money);
  plate->addChild(popups::TrueTypeLabel(controller != nullptr ? controller->getMoneyInShortFormat(money)
                                                              : std::to_string(money),
                                        kHeavyFont, 10, At(plate, 0.5f, 0.5f)));
  Sprite* coin = Picture("GameScreen/Coin2.png");
  // The negative fraction puts the coin outside the plate, to the left of its edge.
  coin->setPosition(At(plate, -0.15f, 0.5f));
  plate->addChild(coin);

  bar->addChild(star);
  Label* caption = popups::TrueTypeLabel("Level", kHeavyFont, 12, At(bar, 0.75f, 0.5f));
  Sprite* level = Picture("LeaderBoardScreen/Level_Base.png");
  level->setPosition(At(bar, 0.85f, 0.5f));
  // The caption ends at the level plate's edge (not left of the star) and is drawn above it.
  caption->setAnchorPoint(Vec2(1, 0.5f));
  // The caption is anchored at its right end. With the plate starting at 800 and the star ending
  // at 700, a caption 60 wide ends at max(796, 764) = 796. One 110 wide ends at 814 and overlaps
  // the plate rather than the star.
  caption->setPositionX(std::max(level->getBoundingBox().getMinX() - 4,
                                 star->getBoundingBox().getMaxX() + 4 + caption->getContentSize().width));
  bar->addChild(level);
  level->addChild(popups::TrueTypeLabel(row.level, kHeavyFont, 12, At(level, 0.5f, 0.5f)));
  bar->addChild(caption);

  // Only the exact text "online" gives the green dot; an empty or unknown status shows red.
  Sprite* dot = Picture(row.status == "online" ? "LeaderBoardScreen/Green.png" : "LeaderBoardScreen/Red.png");
  dot->setPosition(At(bar, 0.95f, 0.5f));
  bar->addChild(dot);
  return cell;
}

// Returning true claims the touch, so that it does not go on to what lies below the popup.
bool LeaderBoardLayer::onTouchBegan(Touch*, Event*) { return true; }

void LeaderBoardLayer::onTouchMoved(Touch*, Event*) {}

void LeaderBoardLayer::onTouchEnded(Touch*, Event*) {}

void LeaderBoardLayer::onTouchCancelled(Touch*, Event*) {}

void LeaderBoardLayer::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  // Propagation stops for all keys, not just the back key, and before the removal, which may
  // destroy this layer. Nothing may use the layer after that call.
  event->stopPropagation();
  if (code == EventKeyboard::KeyCode::KEY_BACK) removeFromParentAndCleanup(true);
}

void LeaderBoardLayer::BackButtonClicked(Ref*) { removeFromParentAndCleanup(true); }

// Takes the list panel and the title bar away as well, since both are children of the background;
// the layer itself stays in the scene.
void LeaderBoardLayer::goBack() { removeChildByTag(kBackgroundTag, true); }

Size LeaderBoardLayer::initializeTabelCellSize() const {
  return Size(0.9f * m_visibleSize.width, 0.1f * m_visibleSize.height);
}
