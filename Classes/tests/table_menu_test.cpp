// The in-game menu and the table information popup: their panels, the exit
// confirmation, the sound and vibration switches, leaving the table, and
// what opens and closes them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Classes/GameSoundManager.h"
#include "Classes/JsonReadAndWrite.h"
#include "Classes/MenuLayer.h"
#include "Classes/PopUpDialog.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/TableInformationLayer.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "Classes/tests/screen_test_helpers.h"
#include "Classes/tests/table_layers_support.h"
#include "Classes/tests/table_screen_fixture.h"

namespace table_screen_test {
namespace {

using namespace vistrel;
using namespace table_layers_test;
using vistrel::testing::pressKey;
using vistrel::testing::tap;
using vistrel::testing::touchBegan;
using vistrel::testing::touchEnded;

const Color3B kGreen(0, 255, 0);
const Color3B kRed(255, 0, 0);

class TableMenuTest : public TableScreenTest {
 protected:
  // The base set-up runs first, because Install is handed the controller.
  void SetUp() override {
    TableScreenTest::SetUp();
    session_doubles::Install(controller_.get());
  }
  // An online table in |state| (a table state text), boot 5000, penalty 2500.
  void showTable(const std::string& state, const std::string& information = "") {
    // Local player "me" sits in seat 1 and all four seats are taken. The two stakes are strings
    // here; the exit question is later compared with the same amounts, 5000 and 2500, in short
    // money format.
    auto snapshot = Snapshot(state, {{1, "me"}, {2, "p2"}, {3, "p3"}, {4, "p4"}});
    snapshot->boot_value = "5000";
    snapshot->penalty_chips = "2500";
    snapshot->information = information;
    // The move hands the snapshot over, so every field has to be set before this call.
    showSnapshot(std::move(snapshot));
    DropStatusDialog();
  }
  std::vector<MenuLayer*> menus() const {
    std::vector<MenuLayer*> out;
    // Without a table layer the list is empty too, so an empty result alone does not prove that a
    // menu was closed on a table still showing.
    if (!layer()) return out;
    for (Node* child : layer()->getChildren()) {
      if (auto* menu = dynamic_cast<MenuLayer*>(child)) out.push_back(menu);
    }
    return out;
  }
  MenuLayer* openMenu() {
    // The menu button sits at 0.96 and 0.92 of the frame, here (921.6, 588.8). The literals hold
    // for a 960 x 640 frame only.
    tap(Vec2(0.96f * 960, 0.92f * 640));
    return menus().empty() ? nullptr : menus().front();
  }
  static Node* entry(MenuLayer* menu, int tag) {
    // The entries are not direct children of the panel but of its first child, so the panel must
    // be built and keep that node in front. A missing tag gives null, which state() does not check
    // before it looks for the label.
    Node* items = menu->getPanel()->getChildren().front();
    return items->getChildByTag(tag);
  }
  static Label* state(MenuLayer* menu, int entryTag, int labelTag) {
    return dynamic_cast<Label*>(entry(menu, entryTag)->getChildByTag(labelTag));
  }
  static PopUpDialog* exitDialog() {
    // The question hangs on the running main layer, not on the menu or the table layer. The result
    // is null when there is no main layer or no dialog on it, which is how the tests see that it
    // has closed.
    Node* main = RunningMainLayer();
    return main ? dynamic_cast<PopUpDialog*>(main->getChildByTag(MenuLayer::kExitDialogTag)) : nullptr;
  }
  // Taps the dialog's button with |tag|.
  static void tapDialog(int tag) {
    Node* button = nullptr;
    // The lambda is passed to itself because it cannot name itself, and the recursion needs the
    // written return type. The walk does not stop at a hit, so the last menu item with the tag in
    // tree order wins; other nodes with that tag are passed over.
    const auto find = [&button, tag](const auto& self, Node* node) -> void {
      if (node->getTag() == tag && dynamic_cast<MenuItem*>(node)) button = node;
      for (Node* child : node->getChildren()) self(self, child);
    };
    find(find, exitDialog());
    // A failed assertion returns from this helper only; the calling test runs on without the tap.
    // The dialog has to be open before the call, as the walk starts by reading it.
    ASSERT_NE(button, nullptr);
    tap(ScreenCentre(button));
  }
  static std::vector<std::string>& journal() { return session_doubles::journal(); }
};

TEST_F(TableMenuTest, PanelEntriesAndTheirStates) {
  showTable("result");
  // Set before the menu opens, so that one panel shows both states: sound ON in green and
  // vibration OFF in red.
  GameSoundManager::getInstance()->setVibrate(false);
  const int clicks = Clicks();
  MenuLayer* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Clicks(), clicks + 1);
  Node* panel = menu->getChildByTag(MenuLayer::kPanelTag);
  ASSERT_EQ(panel, menu->getPanel());
  EXPECT_EQ(panel->getLocalZOrder(), 50);
  EXPECT_EQ(panel->getPosition(), Vec2(0.9f * 960, 0.6f * 640));
  // A fifth of the frame's width and half its height: 0.2 x 960 = 192 and 0.5 x 640 = 320. The
  // entry positions below are fractions of this size.
  EXPECT_EQ(panel->getContentSize(), Size(192, 320));
  const char* names[] = {"Close Menu", "Exit To Lobby", "Sound", "Vibrate"};
  const float heights[] = {0.88f, 0.63f, 0.38f, 0.13f};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    Node* item = entry(menu, i);
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->getPositionX(), 96, 0.01f);
    EXPECT_NEAR(item->getPositionY(), heights[i] * 320, 0.01f);
    Label* name = ByText(item, names[i]);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getFontSize(), 20);
    // The first two names are centred in their entries. The two switches have theirs at 0.35 of
    // the width, as they also carry a state label.
    EXPECT_NEAR(name->getPositionX(), (i < 2 ? 0.5f : 0.35f) * item->getContentSize().width, 0.01f);
  }
  Label* sound = state(menu, MenuLayer::kSoundEntry, MenuLayer::kSoundStateTag);
  Label* vibrate = state(menu, MenuLayer::kVibrateEntry, MenuLayer::kVibrateStateTag);
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(vibrate, nullptr);
  EXPECT_EQ(sound->getString(), "ON");
  EXPECT_EQ(sound->getColor(), kGreen);
  EXPECT_EQ(sound->getFontName(), "fonts/Lato-Heavy.ttf");
  EXPECT_EQ(vibrate->getString(), "OFF");
  EXPECT_EQ(vibrate->getColor(), kRed);
  // A second build adds nothing.
  menu->ShowMenu();
  int panels = 0;
  for (Node* child : menu->getChildren()) panels += child->getTag() == MenuLayer::kPanelTag;
  EXPECT_EQ(panels, 1);
}

TEST_F(TableMenuTest, SoundAndVibrateToggleAndTheMenuStays) {
  showTable("result");
  MenuLayer* menu = openMenu();
  // Reset after the menu has opened, so that the calls read below come from the taps on the sound
  // entry.
  AudioEngine::getInstance()->reset();
  tap(ScreenCentre(entry(menu, MenuLayer::kSoundEntry)));
  Label* sound = state(menu, MenuLayer::kSoundEntry, MenuLayer::kSoundStateTag);
  EXPECT_TRUE(GameSoundManager::getInstance()->getDisableAll());
  EXPECT_EQ(sound->getString(), "OFF");
  EXPECT_EQ(sound->getColor(), kRed);
  ASSERT_FALSE(AudioEngine::getInstance()->getCalls().empty());
  EXPECT_EQ(AudioEngine::getInstance()->getCalls().back().op, "pauseBackgroundMusic");
  tap(ScreenCentre(entry(menu, MenuLayer::kSoundEntry)));
  EXPECT_FALSE(GameSoundManager::getInstance()->getDisableAll());
  // This is the label fetched before the second tap: the switch has to change its text and colour
  // in place, not build a new label.
  EXPECT_EQ(sound->getString(), "ON");
  EXPECT_EQ(sound->getColor(), kGreen);
  const AudioCall music = AudioEngine::getInstance()->getCalls().back();
  EXPECT_EQ(music.op, "playBackgroundMusic");
  EXPECT_EQ(music.path, "Pellvarn Sound/Game Background Music.mp3");
  EXPECT_TRUE(music.loop);

  Label* vibrate = state(menu, MenuLayer::kVibrateEntry, MenuLayer::kVibrateStateTag);
  // The sound manager is shared through getInstance() and another test turns vibration off, so the
  // starting state is checked before the OFF and ON sequence relies on it.
  ASSERT_TRUE(GameSoundManager::getInstance()->getVibrate());
  tap(ScreenCentre(entry(menu, MenuLayer::kVibrateEntry)));
  EXPECT_FALSE(GameSoundManager::getInstance()->getVibrate());
  EXPECT_EQ(vibrate->getString(), "OFF");
  tap(ScreenCentre(entry(menu, MenuLayer::kVibrateEntry)));
  EXPECT_TRUE(GameSoundManager::getInstance()->getVibrate());
  EXPECT_EQ(vibrate->getString(), "ON");
  EXPECT_EQ(vibrate->getColor(), kGreen);
  EXPECT_EQ(menus().size(), 1u);
}

TEST_F(TableMenuTest, TheExitQuestionWarnsOfTheStakeOnceTheTableHasStarted) {
  struct Case {
    const char* name;
    bool offline;
    const char* state;
    bool warns;
  };
  // The stake is named only for an online table that has started. A table still waiting for
  // players and an offline one get the bare question.
  const Case cases[] = {
      {"online, waiting for players", false, "0", false},
      {"online, started", false, "result", true},
      {"offline", true, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.offline) {
      playOffline();
    } else {
      showTable(c.state);
    }
    MenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    const int clicks = Clicks();
    tap(ScreenCentre(entry(menu, MenuLayer::kExitEntry)));
    // Opening the question makes no click of its own, unlike opening the menu.
    EXPECT_EQ(Clicks(), clicks);
    ASSERT_NE(exitDialog(), nullptr);
    std::string text = "Are you sure you want to leave the game ?";
    if (c.warns) {
      text += "\n You Will lose " + controller_->getMoneyInShortFormat(5000) + " + " +
              controller_->getMoneyInShortFormat(2500) + " Chips ";
    }
    // The texts are compared as title, question, No and Yes joined by "|", so the line break and
    // the trailing space of the warning count as well.
    EXPECT_EQ(session_doubles::popupTexts(MenuLayer::kExitDialogTag), "Ravlen Pellvarn|" + text + "|No|Yes");
    // Answering No takes the dialog and the menu away, so the next case starts with neither.
    tapDialog(PopUpDialog::kNegativeTag);
    stepFrame();
  }
}

TEST_F(TableMenuTest, AnyAnswerButYesClosesTheDialogAndTheMenu) {
  enum Answer { kNo, kBack, kOutside };
  for (const Answer answer : {kNo, kBack, kOutside}) {
    SCOPED_TRACE(answer);
    showTable("result");
    // Recording starts once the table is up, so the list stays empty unless opening the menu or
    // giving the answer sends an action.
    RecordingGame* recorded = RecordActions(controller_.get());
    MenuLayer* menu = openMenu();
    tap(ScreenCentre(entry(menu, MenuLayer::kExitEntry)));
    ASSERT_NE(exitDialog(), nullptr);
    if (answer == kNo) tapDialog(PopUpDialog::kNegativeTag);
    if (answer == kBack) pressKey(EventKeyboard::KeyCode::KEY_BACK);
    if (answer == kOutside) tap(Vec2(5, 5));
    stepFrame();
    EXPECT_EQ(exitDialog(), nullptr);
    EXPECT_TRUE(menus().empty());
    EXPECT_TRUE(recorded->actions.empty());
    // The empty menu list above would also fit a table that is gone; this shows that the player is
    // still at it.
    EXPECT_NE(layer(), nullptr);
  }
}

TEST_F(TableMenuTest, YesLeavesTheTableInEveryState) {
  struct Case {
    const char* name;
    bool offline;
    const char* state;
    const char* scene;
  };
  const Case cases[] = {
      {"online, waiting for players", false, "0", "scene MainScene"},
      {"online, bidding", false, "waiting_for_bid", "scene MainScene"},
      // No session: the player is logged out.
      {"offline, logged out", true, "", "scene LoginScene"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.offline) {
      playOffline();
      // A session file is put in place so that its removal can be seen. Without it the check after
      // the leave would pass even if nothing had been deleted.
      std::ofstream(JsonReadAndWrite::getFilePath()) << "{}";
    } else {
      showTable(c.state);
    }
    RecordingGame* recorded = c.offline ? nullptr : RecordActions(controller_.get());
    MenuLayer* menu = openMenu();
    tap(ScreenCentre(entry(menu, MenuLayer::kExitEntry)));
    // Cleared just before the answer, so the journal must hold exactly one entry afterwards, the
    // scene change of the leave.
    journal().clear();
    const int clicks = Clicks();
    if (recorded) {
      // The leave is the model's last action before it goes.
      recorded->actions.clear();
    }
    tapDialog(PopUpDialog::kPositiveTag);
    // The dialog's click and the leave's.
    EXPECT_EQ(Clicks(), clicks + 2);
    EXPECT_EQ(journal(), (std::vector<std::string>{c.scene}));
    // The leave makes the controller let go of both its game and its view controller, so the
    // recorder and the menu fetched above are not used past this point.
    EXPECT_EQ(controller_->getCurrentGame(), nullptr);
    EXPECT_EQ(controller_->getViewController(), nullptr);
    EXPECT_FALSE(controller_->isPlayingOffline());
    if (c.offline) {
      EXPECT_FALSE(std::ifstream(JsonReadAndWrite::getFilePath()).good());
    }
    stepFrame();
  }
}

TEST_F(TableMenuTest, TouchesEndingInThePanelKeepItOpenOutsideCloseIt) {
  showTable("result");
  std::vector<std::string> behind;
  MenuLayer* menu = openMenu();
  screen_test::ListenBehind(layer(), &behind);
  Node* panel = menu->getPanel();
  // Between the first two entries.
  const Vec2 gap = panel->convertToWorldSpace(Vec2(0.5f * 192, 0.755f * 320));
  // The height 0.755 x 320 = 241.6 lies midway between the entries at 281.6 and 201.6, so the tap
  // lands in the panel but on neither entry.
  tap(gap);
  EXPECT_EQ(menus().size(), 1u);
  // A touch that starts in the panel and ends outside closes it too.
  touchBegan(0, gap);
  touchEnded(0, Vec2(100, 100));
  EXPECT_TRUE(menus().empty());
  // The listener behind the menu got none of these touches, not even the one that closed it.
  EXPECT_TRUE(behind.empty());
}

TEST_F(TableMenuTest, TheBackKeyOpensOneMenuAndASecondCloses) {
  showTable("result");
  const int clicks = Clicks();
  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_EQ(menus().size(), 1u);
  EXPECT_EQ(Clicks(), clicks + 1);
  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_TRUE(menus().empty());
  // Closing by the back key is silent, so the count stays at the one click of the opening.
  EXPECT_EQ(Clicks(), clicks + 1);
  // "Close Menu" closes with a click.
  MenuLayer* menu = openMenu();
  tap(ScreenCentre(entry(menu, MenuLayer::kCloseEntry)));
  EXPECT_TRUE(menus().empty());
  // Three clicks in all: opening by key, opening by button and "Close Menu".
  EXPECT_EQ(Clicks(), clicks + 3);
}

// --- table information -----------------------------------------------------------

TEST_F(TableMenuTest, TableInformationShowsTheTextUnderItsTitle) {
  // The long text has to wrap, while the empty one still needs a body label. Each also tries a
  // different way of closing the popup.
  for (const std::string& information :
       {std::string("Bids from 2. Thirteen tricks a round; spades are trump. The winner of the last round "
                    "takes the pot, less the house's share."),
        std::string()}) {
    SCOPED_TRACE(information);
    showTable("result", information);
    const int clicks = Clicks();
    tap(Vec2(0.89f * 960, 0.92f * 640));
    EXPECT_EQ(Clicks(), clicks);
    TableInformationLayer* info = nullptr;
    for (Node* child : layer()->getChildren()) {
      if (auto* found = dynamic_cast<TableInformationLayer*>(child)) info = found;
    }
    ASSERT_NE(info, nullptr);
    Node* panel = info->getPanel();
    EXPECT_NE(ByImage(panel, "HomeScreen/Pop-up.png"), nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(768, 512));
    Node* bar = ByImage(panel, "PrivateTableScreen/Optimize/Title_Base.png");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPosition(), Vec2(384, 0.92f * 512));
    EXPECT_EQ(bar->getContentSize(), Size(0.98f * 768, 0.15f * 512));
    Label* title = ByText(bar, "Table Information");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getFontSize(), 32);
    Label* body = ByText(panel, information);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getPosition(), Vec2(384, 0.45f * 512));
    EXPECT_EQ(body->getFontSize(), 24);
    // The text may take up to 0.9 x 768 = 691.2 points, which leaves a margin at the panel's
    // sides.
    EXPECT_LE(body->getContentSize().width, 0.9f * 768);
    EXPECT_EQ(body->getStringNumLines() > 1, !information.empty());
    // Inside the panel it stays; outside, or the back key, closes it.
    tap(Vec2(480, 200));
    // The popup is searched for afresh each time, because the pointer found earlier may no longer
    // be valid once a tap has closed it.
    const auto infoShown = [this] {
      for (Node* child : layer()->getChildren()) {
        if (dynamic_cast<TableInformationLayer*>(child)) return true;
      }
      return false;
    };
    EXPECT_TRUE(infoShown());
    if (information.empty()) {
      pressKey(EventKeyboard::KeyCode::KEY_BACK);
    } else {
      tap(Vec2(10, 10));
    }
    EXPECT_FALSE(infoShown());
    // With no popup open the back key brings up the menu. Here the key press must be used up by
    // closing the popup.
    EXPECT_TRUE(menus().empty());
  }
}

}  // namespace
}  // namespace table_screen_test
