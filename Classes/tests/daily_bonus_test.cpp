// The daily bonus popup over `today` and the number of amounts: the tiles'
// pictures, captions, colours and opacities, the strip, and its closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Classes/DailyBonusLayer.h"
#include "Classes/TarsuJabberRecords.h"
#include "Classes/tests/popup_fixture.h"

namespace popups_test {
namespace {

using vistrel::testing::pressKey;
using vistrel::testing::tap;

// Shows the daily bonus popup for chosen days and amounts and checks what its nodes hold.
// showBonus fills record_, shows the popup and keeps pointers to its panel and to the scrolling
// strip of tiles; these are good until the popup is removed or the next showBonus replaces them.
// Read then gathers what one tile shows into a Tile, to be compared with the past, present or
// future look. The later tests cover the strip's size and scrolling, missing pictures, the popup's
// own copy of the record and the ways to close it.
class DailyBonusTest : public PopupTest {
 protected:
  // Shows the popup over |today| and |n| amounts ("100", "200", ...).
  DailyBonusLayer* showBonus(int today, int n) {
    record_.today = today;
    record_.msg = "Come back tomorrow!";
    record_.bonus.clear();
    for (int i = 1; i <= n; ++i) record_.bonus.push_back(std::to_string(100 * i));
    popup_ = show(DailyBonusLayer::createDailyBonusDialog(&record_));
    // The panel is found by its place as the popup's second child, so a change in the order of the
    // children breaks this line.
    panel_ = popup_->getChildren()[1];
    // Cleared first, so that a popup without a strip leaves null here and not the strip of the
    // popup before.
    strip_ = nullptr;
    for (Node* child : panel_->getChildren()) {
      if (auto* strip = dynamic_cast<ScrollView*>(child)) strip_ = strip;
    }
    return popup_;
  }
  std::vector<Node*> tiles() const { return strip_->getInnerContainer()->getChildren(); }

  Tarsu_Jabber::DailyBonusStruct record_;
  DailyBonusLayer* popup_ = nullptr;
  Node* panel_ = nullptr;
  ScrollView* strip_ = nullptr;
};

// What one tile shows.
struct Tile {
  std::string background;
  std::string caption;
  bool check;
  uint8_t plateOpacity;
  uint8_t textOpacity;
  Color4B captionColour;
};

// Expects the tile to be a sprite and the first child of its caption plate to be the caption
// label; both casts are unchecked.
Tile Read(Node* tile) {
  Tile t;
  t.background = static_cast<Sprite*>(tile)->getImageName();
  Node* plate = tile->getChildByTag(DailyBonusLayer::kCaptionPlateTag);
  auto* caption = static_cast<Label*>(plate->getChildren()[0]);
  t.caption = caption->getString();
  t.check = false;
  for (Node* child : tile->getChildren()) {
    if (auto* s = dynamic_cast<Sprite*>(child)) {
      // One matching sprite among the children is enough to count as a check mark.
      t.check |= s->getImageName() == "DailyBonusScreen/DailyBonus-_Earn_Check_Icon.png";
    }
  }
  t.plateOpacity = plate->getOpacity();
  t.textOpacity = caption->getOpacity();
  t.captionColour = caption->getTextColor();
  return t;
}

constexpr Color4B kWhite(255, 255, 255, 255);
constexpr Color4B kToday(165, 42, 42, 255);
const std::string kDir = "DailyBonusScreen/";

// Tiles before |today| are past, the one equal to it is "Today", the next says "Tomorrow" and the
// rest give their day. With today 4 of 9, tiles 1 to 3 have check marks and tile 6 says "Day 6".
// Today 0 has no present tile and tile 1 says "Tomorrow"; today n + 1 makes all tiles past.
TEST_F(DailyBonusTest, TilesOverTodayAndTheNumberOfAmounts) {
  const Tile past{kDir + "DailyBonus-_Earn_Base.png", "", true, 0, 120, kWhite};
  const Tile now{kDir + "DailyBonus-_Active.png", "Today", false, 255, 255, kToday};
  const Tile future{kDir + "DailyBonus-_Inactive.png", "", false, 255, 255, kWhite};
  for (int n : {0, 3, 9}) {
    for (int today : {0, 1, 4, n, n + 1}) {
      SCOPED_TRACE("today " + std::to_string(today) + " of " + std::to_string(n));
      showBonus(today, n);
      ASSERT_NE(strip_, nullptr);
      ASSERT_EQ(tiles().size(), static_cast<size_t>(n));
      for (int i = 1; i <= n; ++i) {
        SCOPED_TRACE("tile " + std::to_string(i));
        const Tile got = Read(tiles()[i - 1]);
        const Tile& want = i < today ? past : i == today ? now : future;
        // The caption depends on the tile's number, so it is worked out here and the captions in
        // the three samples go unused.
        const std::string caption = i == today ? "Today" : i == today + 1 ? "Tomorrow" : "Day " + std::to_string(i);
        EXPECT_EQ(got.background, want.background);
        EXPECT_EQ(got.caption, caption);
        EXPECT_EQ(got.check, want.check);
        EXPECT_EQ(got.plateOpacity, want.plateOpacity);
        EXPECT_EQ(got.textOpacity, want.textOpacity);
        // The caption colour of past tiles is left open; the white in |past| is not compared.
        if (i >= today) {
          EXPECT_EQ(got.captionColour, want.captionColour);
        }
        // From the seventh tile on, the tiles share the Day_7 picture.
        EXPECT_NE(byImage(tiles()[i - 1], kDir + "Day_" + std::to_string(std::min(i, 7)) + ".png"), nullptr);
      }
      // Taken down before the next round, so that one popup at a time is on the screen.
      popup_->removeFromParent();
      engine_.frames().stepFrame();
    }
  }
}

TEST_F(DailyBonusTest, TheStripStandsLeftToRightAndScrollsWhenWiderThanThePanel) {
  // The panel is 864 x 448: tiles 151.2 x 201.6, 20 apart, H = 291.
  showBonus(1, 3);
  ASSERT_EQ(tiles().size(), 3u);
  // The tiles are centred on their positions: half of 151.2 is 75.6, and each next tile stands 171
  // further right, the whole part of 151.2 + 20.
  EXPECT_FLOAT_EQ(tiles()[0]->getPositionX(), 75.6f);
  EXPECT_FLOAT_EQ(tiles()[1]->getPositionX(), 171 + 75.6f);
  EXPECT_FLOAT_EQ(tiles()[2]->getPositionX(), 342 + 75.6f);
  EXPECT_FLOAT_EQ(tiles()[0]->getPositionY(), 0.45f * 291);
  // The row ends at the last tile's edge.
  EXPECT_EQ(strip_->getContentSize(), Size(493, 291));
  EXPECT_EQ(strip_->getInnerContainerSize(), Size(493, 291));
  popup_->removeFromParent();

  for (int today : {3, 4, 6}) {
    SCOPED_TRACE(today);
    showBonus(today, 9);
    // The window holds as many whole tiles as fit in 834: four.
    EXPECT_EQ(strip_->getContentSize(), Size(4 * 171 - 20, 291));
    EXPECT_EQ(strip_->getInnerContainerSize(), Size(9 * 171 - 20, 291));
    // From day 4 on it opens at its right end, where tile 6 starts the window.
    const float expected = today >= 4 ? -5 * 171.0f : 0.0f;
    // The content is 1519 wide and the window 664, so the furthest scroll is 855, which is five
    // steps of 171. Day 3 still opens at the left end.
    EXPECT_FLOAT_EQ(strip_->getInnerContainerPosition().x, expected);
    popup_->removeFromParent();
  }

  showBonus(0, 0);
  // Without amounts the width is 0, not the -20 that the row formula would give.
  EXPECT_EQ(strip_->getContentSize(), Size(0, 291));
}

TEST_F(DailyBonusTest, PicturesThatCannotBeLoadedAreLeftOut) {
  // Points the resource lookup at the writable folder, where the pictures are not found.
  FileUtils::getInstance()->setDefaultResourceRootPath(engine_.writablePath());
  showBonus(2, 3);
  ASSERT_EQ(tiles().size(), 3u);
  for (Node* tile : tiles()) {
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(byImage(tile, kDir + "Day_" + std::to_string(k) + ".png"), nullptr);
    EXPECT_EQ(tile->getChildrenCount(), 2u);  // the caption plate and the amount bar
  }
  fenn_snapshot::useAssetPack("");
}

TEST_F(DailyBonusTest, TitleMessageAndCross) {
  showBonus(2, 3);
  Node* title = panel_->getChildren()[0];
  EXPECT_EQ(title->getContentSize(), Size(864, 0.15f * 448));
  EXPECT_EQ(title->getPosition(), Vec2(432, 0.95f * 448));
  EXPECT_EQ(texts(title), "DAILY BONUS|X");
  auto* message = static_cast<Label*>(panel_->getChildren()[1]);
  EXPECT_EQ(message->getString(), "Come back tomorrow!");
  // The title's centre is at 425.6 and its half height is 33.6, so the message stands its own
  // height below 392, cut to a whole number.
  EXPECT_EQ(message->getPositionY(),
            std::trunc(0.95f * 448 - 0.075f * 448 - message->getContentSize().height));
  Node* menu = title->getChildByTag(DailyBonusLayer::kCloseMenuTag);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getChildren()[0]->getPosition(), Vec2(864 - 64, 0.075f * 448));
  // The amounts in the short format.
  EXPECT_EQ(texts(tiles()[0]), "Day 1|100");
}

// The popup is created from the record but builds its nodes later, when shown. The record is
// replaced in between, so the old message can appear only if the popup took a copy when it was
// created.
TEST_F(DailyBonusTest, ShowsItsOwnCopyOfTheRecord) {
  record_.msg = "Day three";
  record_.today = 1;
  record_.bonus = {"100", "200"};
  DailyBonusLayer* popup = DailyBonusLayer::createDailyBonusDialog(&record_);
  // The controller's record is replaced before the popup is built.
  record_ = Tarsu_Jabber::DailyBonusStruct();
  show(popup);
  std::vector<std::string> texts;
  // A std::function, because the lambda calls itself by name.
  std::function<void(Node*)> collect = [&](Node* node) {
    if (auto* label = dynamic_cast<Label*>(node)) texts.push_back(label->getString());
    for (Node* child : node->getChildren()) collect(child);
  };
  collect(popup);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Day three"), texts.end());
}

TEST_F(DailyBonusTest, ClosedByTheCrossOutsideTheBackKeyAndKeepsTheKey) {
  // Registered before the popup opens, to note the keys that get past it.
  listenBehind();
  showBonus(2, 3);
  // A tap on the middle of the panel must not close the popup; the tap near the corner further
  // down is outside the panel and does.
  tap(Vec2(480, 320));
  EXPECT_TRUE(showing("DailyBonusLayer"));
  Node* cross = panel_->getChildren()[0]->getChildByTag(DailyBonusLayer::kCloseMenuTag)->getChildren()[0];
  tap(centreOf(cross));
  EXPECT_FALSE(showing("DailyBonusLayer"));
  engine_.frames().stepFrame();

  showBonus(2, 3);
  tap(Vec2(10, 10));
  EXPECT_FALSE(showing("DailyBonusLayer"));

  showBonus(2, 3);
  // The menu key leaves the popup open and the back key closes it, and neither reaches the
  // listener behind.
  pressKey(EventKeyboard::KeyCode::KEY_MENU);
  EXPECT_TRUE(showing("DailyBonusLayer"));
  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_FALSE(showing("DailyBonusLayer"));
  EXPECT_TRUE(behind_.empty());
  engine_.frames().stepFrame();
}

}  // namespace
}  // namespace popups_test
