// The controller's routing of the service's records without a session: the
// table snapshot, the money push, the lobby pushes, the turn rule online and
// the leave button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/LoadingDialog.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "Classes/tests/shown_items.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "Classes/testing/TableScreenDoubles.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/testing/engine_test_support.h"

namespace {

using namespace Tarsu_Jabber;
using session_doubles::journal;

constexpr char kTable[] = "table-7@tarsu.game.test";
constexpr char kMe[] = "me@game.test";

// A snapshot from |table| to |to| with four seats; |mine| is the seat whose
// player is |to| (0: none).
TableInfoStruct* Snapshot(const std::string& table, const std::string& to, int mine,
                          int currentTurn = 2) {
  // The record is made with new and not deleted here: the tests pass it straight to the controller
  // and don't use the pointer again.
  auto* s = new TableInfoStruct();
  s->from = table;
  s->to = to;
  s->win_pot = "360";
  s->bid_type = "1";
  s->type = "0";
  s->tablestate = "0";
  s->current_turn = currentTurn;
  for (int k = 1; k <= 4; ++k) {
    auto seat = std::make_shared<SeatInfoStruct>();
    seat->index = k;
    // Seats count from 1, so mine 0 matches none and leaves four bots. With mine 3 the players are
    // bot-1, bot-2, |to| and bot-4.
    seat->player = k == mine ? to : "bot-" + std::to_string(k) + "@tarsu.game.test";
    // The amounts differ by seat, so the money found in the model tells which seat it was read
    // from: seat 3 holds "3000".
    seat->money = std::to_string(1000 * k);
    s->seats.push_back(seat);
  }
  return s;
}

// Builds a money push addressed to kMe, so a push can also set the own id. |amount| stays text,
// which lets a test send something that is no number. |message| decides the handling: "Initial
// money" sets the amount silently, other texts report a result.
PlayerUpdateMoneyStruct* Money(const std::string& amount, const std::string& message) {
  auto* m = new PlayerUpdateMoneyStruct();
  m->to = kMe;
  m->money = amount;
  m->message = message;
  m->level = "4";
  m->winpercent = "";
  m->last5win = {"W", "L", "-"};
  m->totalgameplayed = "12";
  return m;
}

// Runs the real controller on a simulated clock, with doubles standing in for its screens. Tests
// call the controller's handlers directly with records they allocate, then look at its getters, at
// the shared journal of the doubles and at the item codes in shown_.
class TableRoutingTest : public testing::Test {
 protected:
  void SetUp() override {
    controller_ = std::make_unique<AppController>();
    session_doubles::Install(controller_.get());
    table_doubles::Install(controller_.get());
    controller_->StartMainScene();
    Frame();
    // Emptied after the main scene's first frame, so that a test's exact journal comparisons hold
    // just what the test itself caused.
    journal().clear();
  }
  void TearDown() override {
    // The controller goes first, so that whatever the journal receives during its destruction is
    // cleared too and can't reach the next test.
    controller_.reset();
    journal().clear();
  }

  AppController& c() { return *controller_; }
  static void Frame() { vistrel::Director::getInstance()->mainLoop(); }
  // Moves the clock by the whole of |s| and then runs a single frame. A long wait is therefore one
  // big step; loop over shorter steps where timers need several frames.
  void Seconds(double s) {
    engine_.clock().AdvanceTimeSeconds(s);
    Frame();
  }
  const std::vector<int>& played() const { return shown_.codes(); }
  // Counts direct children of the running main layer by name; deeper nodes are not seen. Without a
  // main layer the result is 0. A popup that stays open keeps counting in later checks.
  int Popups(const std::string& name) {
    vistrel::Node* layer = RunningMainLayer();
    int n = 0;
    if (layer) {
      for (vistrel::Node* child : layer->getChildren()) n += child->getName() == name;
    }
    return n;
  }
  // A running scene with only its camera: no main layer.
  void NoMainLayer() {
    vistrel::Director::getInstance()->replaceScene(vistrel::Scene::create());
    // The new scene is in place once a frame has run, so the check for a missing main layer comes
    // after it.
    Frame();
    ASSERT_EQ(RunningMainLayer(), nullptr);
  }

  // Members are destroyed in reverse order, so engine_ has to stay first: it must outlive both the
  // controller and shown_.
  vistrel::testing::ScopedEngine engine_;
  std::unique_ptr<AppController> controller_;
  ShownItems shown_;
};

TEST_F(TableRoutingTest, ASnapshotReplacesTheModelAndShowsTheTable) {
  // Starting from an offline game gives the snapshot an existing model and mode to replace.
  c().playOffline();
  ASSERT_TRUE(c().isPlayingOffline());
  c().ShowMessageDialog("Connecting to Tables ....");
  ASSERT_EQ(session_doubles::statusText(), "Connecting to Tables ....");

  c().onTableInformationReceived(Snapshot(kTable, kMe, 3));
  // Checked before the next frame, because the table scene sets a status text of its own as soon
  // as that frame runs it.
  EXPECT_EQ(session_doubles::statusText(), "");
  Frame();
  EXPECT_FALSE(c().isPlayingOffline());
  // The table scene, online, shows the session's state: none here, and no
  // network.
  EXPECT_EQ(session_doubles::statusText(), "Waiting for network...");
  EXPECT_EQ(c().getTableJid(), kTable);
  EXPECT_EQ(c().getMyId(), kMe);
  EXPECT_EQ(c().getTableWinPot(), "360");
  EXPECT_EQ(c().getTableBidType(), "1");
  EXPECT_EQ(c().getMySeatIndex(), 3);
  // The seat was known while the model was built: it took that seat's money.
  ASSERT_NE(c().getCurrentGame(), nullptr);
  EXPECT_EQ(c().getCurrentGame()->getTableId(), kTable);
  EXPECT_EQ(c().getCurrentGame()->getMyMoney(), "3000");
  ASSERT_NE(c().getViewController(), nullptr);
  // Two tables have been set up by now, the offline one and the snapshot's, and the count covers
  // both.
  EXPECT_EQ(c().getViewController()->getTableShownCount(), 2);
  EXPECT_EQ(c().getViewController()->getTarsuGame()->getTableId(), kTable);

  // A snapshot without the own id keeps the seat; a new table replaces the model.
  c().onTableInformationReceived(Snapshot("table-8@tarsu.game.test", kMe, 0));
  EXPECT_EQ(c().getMySeatIndex(), 3);
  EXPECT_EQ(c().getTableJid(), "table-8@tarsu.game.test");
  EXPECT_EQ(c().getCurrentGame()->getTableId(), "table-8@tarsu.game.test");
}

TEST_F(TableRoutingTest, OnlyASnapshotWithoutACurrentTurnSwitchesTheBulbOn) {
  vistrel::SettingsStore* settings = vistrel::SettingsStore::getInstance();
  // Starts from false, so that a true found later must come from a snapshot. A current turn of 0
  // still counts as a turn and leaves the setting alone; -1 stands for none and switches it on.
  settings->setBoolForKey("BulbVisible", false);
  c().onTableInformationReceived(Snapshot(kTable, kMe, 1, 0));
  EXPECT_FALSE(settings->getBoolForKey("BulbVisible", false));
  c().onTableInformationReceived(Snapshot(kTable, kMe, 1, -1));
  EXPECT_TRUE(settings->getBoolForKey("BulbVisible", false));
}

TEST_F(TableRoutingTest, TheTurnRuleComparesTheIdsByteForByte) {
  struct Case {
    const char* myId;
    const char* playerId;
    int expected;
  };
  // No part of an id is normalised: a resource after the slash or one capital letter makes it
  // another player's turn. Two empty ids are equal and so count as the own turn.
  const Case cases[] = {
      {kMe, kMe, ANIM_MY_TURN},
      {kMe, "me@game.test/Tarsu", ANIM_OTHER_TURN},
      {kMe, "Me@game.test", ANIM_OTHER_TURN},
      {"", "", ANIM_MY_TURN},
      {"", kMe, ANIM_OTHER_TURN},
  };
  for (const Case& k : cases) {
    // The snapshot's |to| becomes the own id, which is how a case sets its left-hand side, the
    // empty id included.
    c().onTableInformationReceived(Snapshot(kTable, k.myId, 1));
    Frame();  // the table runs: an item is shown on arrival
    auto* turn = new TurnReceivedStruct();
    turn->playerid = k.playerId;
    // The turn names seat 1, the own seat, in all cases. A rule that looked at the seat instead of
    // the id would give ANIM_MY_TURN throughout and fail here.
    turn->playerindex = 1;
    c().OnPlayerTurnReceived(turn);
    // Has to be fatal, since back() on an empty vector is undefined.
    ASSERT_FALSE(played().empty());
    EXPECT_EQ(played().back(), k.expected) << "'" << k.myId << "' vs '" << k.playerId << "'";
  }
}

TEST_F(TableRoutingTest, MoneyPushes) {
  c().ShowMessageDialog("Logging In...");
  // The first amount is set silently.
  c().OnPlayerUpdateMoneyReceived(Money("7000", "Initial money"));
  EXPECT_EQ(c().getMyChips(), 7000);
  EXPECT_EQ(c().getMyId(), kMe);
  EXPECT_EQ(c().getMyLevel(), "4");
  EXPECT_EQ(c().getLastFiveResults(), (std::vector<std::string>{"W", "L", "-"}));
  Frame();
  EXPECT_EQ(session_doubles::statusText(), "");
  EXPECT_EQ(journal(), (std::vector<std::string>{"chips 7000"}));
  // Gives a delayed popup time to appear, so the count of 0 shows that the first amount scheduled
  // none.
  Seconds(2);
  EXPECT_EQ(Popups("ChipsWinLosePopup"), 0);

  // Two results within a second: one popup, with the second text (the
  // amounts in the native short form, as no Java side runs).
  journal().clear();
  c().OnPlayerUpdateMoneyReceived(Money("7500", "You won"));
  // The text is set at once from the difference to the previous amount: 7500 - 7000 = 500 won, and
  // below 7400 - 7500 = -100, worded as 100 lost.
  EXPECT_EQ(c().getWinLoseText(), "You won 500 chips in your last session.");
  Seconds(0.5);
  c().OnPlayerUpdateMoneyReceived(Money("7400", "You lost"));
  EXPECT_EQ(c().getWinLoseText(), "You Lost 100 chips in your last session.");
  EXPECT_EQ(c().getMyChips(), 7400);
  EXPECT_EQ(Popups("ChipsWinLosePopup"), 0);
  // Four frames a second apart, instead of one jump of four seconds, give timers several frames to
  // fire in. A second popup from the first push would show up here.
  for (int k = 0; k < 4; ++k) Seconds(1);
  EXPECT_EQ(Popups("ChipsWinLosePopup"), 1);
  EXPECT_EQ(journal(), (std::vector<std::string>{"chips 7500", "chips 7400",
                                                 "popup ChipsWinLosePopup You Lost 100 chips in your "
                                                 "last session."}));

  // The same amount: the text is set, no popup. Text that is no number counts as 0.
  journal().clear();
  c().OnPlayerUpdateMoneyReceived(Money("7400", "Again"));
  // A difference of 0 takes the "Lost" wording. The popup count below remains 1 because the
  // earlier popup is still on the layer.
  EXPECT_EQ(c().getWinLoseText(), "You Lost 0 chips in your last session.");
  Seconds(3);
  EXPECT_EQ(Popups("ChipsWinLosePopup"), 1);
  c().OnPlayerUpdateMoneyReceived(Money("lots", "Broke"));
  EXPECT_EQ(c().getMyChips(), 0);
  // "Initial money" after a session sets the new amount and shows nothing.
  c().OnPlayerUpdateMoneyReceived(Money("5000", "Initial money"));
  EXPECT_EQ(c().getMyChips(), 5000);
  // A null record is ignored and leaves the amount as it was.
  c().OnPlayerUpdateMoneyReceived(nullptr);
  EXPECT_EQ(c().getMyChips(), 5000);
}

TEST_F(TableRoutingTest, ExtremeAmountsTellWonFromLost) {
  struct Case {
    const char* before;
    const char* after;
    const char* text;
  };
  // In the first case the true difference is 2^64 - 1, which a signed 64-bit number can't hold;
  // wrapped, it would read -1 and turn a win into a loss. Held at 9223372036854775807 and cut to
  // whole trillions, it reads 9,223,372T. The last case stays in range: 1600 - 100 = 1500, shown
  // as 1.5K.
  const Case cases[] = {
      // The difference saturates at the largest amount.
      {"-9223372036854775808", "9223372036854775807", "You won 9,223,372T chips in your last session."},
      {"9223372036854775807", "-9223372036854775808", "You Lost 9,223,372T chips in your last session."},
      {"-5", "9223372036854775807", "You won 9,223,372T chips in your last session."},
      {"5", "-9223372036854775807", "You Lost 9,223,372T chips in your last session."},
      {"100", "1600", "You won 1.5K chips in your last session."},
  };
  for (const Case& k : cases) {
    // "Initial money" resets the base without a result, so a case doesn't depend on the amount the
    // one before it left behind.
    c().OnPlayerUpdateMoneyReceived(Money(k.before, "Initial money"));
    c().OnPlayerUpdateMoneyReceived(Money(k.after, "Result"));
    EXPECT_EQ(c().getWinLoseText(), k.text) << k.before << " -> " << k.after;
  }
}

TEST_F(TableRoutingTest, MoneyPushOfflineKeepsTheOwnIdAndAwayFromHomeRefreshesNothing) {
  c().playOffline();
  Frame();
  journal().clear();
  // Comes after the journal is cleared, so the final check also covers the change of scene.
  NoMainLayer();
  c().OnPlayerUpdateMoneyReceived(Money("100", "Initial money"));
  // The push is addressed to kMe, yet the offline player keeps the id "1". The amount is taken
  // over all the same.
  EXPECT_EQ(c().getMyId(), "1");
  EXPECT_EQ(c().getMyChips(), 100);
  EXPECT_TRUE(journal().empty());
}

TEST_F(TableRoutingTest, LobbyPushesKeepCopiesAndShowTheirPopups) {
  auto* modes = new GameModeInfoStruct();
  modes->public_table.boot = {"100", "500"};
  c().onGameModeInfoReceived(modes);
  ASSERT_NE(c().getGameModeInfo(), nullptr);
  EXPECT_EQ(c().getGameModeInfo()->public_table.boot, (std::vector<std::string>{"100", "500"}));

  auto* level = new PlayerInfoStruct();
  level->newlevel = "5";
  c().onLevelUpdateReceived(level);
  auto* bonus = new DailyBonusStruct();
  bonus->today = 3;
  c().onDailyBonusReceived(bonus);
  auto* links = new GameStuffStruct();
  links->gametutorialurl = "https://example.test/tutorial";
  c().onGameStuffReceived(links);
  // Without a tutorial the info button stays hidden.
  c().onGameStuffReceived(new GameStuffStruct());
  // The mode info and the links without a tutorial leave no entry. The last links record replaces
  // the earlier one as a whole, which is why the tutorial address ends up empty.
  EXPECT_EQ(journal(), (std::vector<std::string>{"popup LevelUpdateLayer 5",
                                                 "popup DailyBonusLayer 3", "info-button"}));
  EXPECT_EQ(Popups("LevelUpdateLayer"), 1);
  EXPECT_EQ(Popups("DailyBonusLayer"), 1);
  ASSERT_NE(c().getGameStuff(), nullptr);
  EXPECT_EQ(c().getGameStuff()->gametutorialurl, "");
}

TEST_F(TableRoutingTest, WithoutAMainLayerOnlyTheDailyBonusAndLinksAreKept) {
  auto* first = new PlayerInfoStruct();
  first->newlevel = "2";
  // Arrives while the main layer still runs, so it is kept. Its level "2" is what must survive the
  // two pushes below, one with level "9" and one null.
  c().onLevelUpdateReceived(first);
  NoMainLayer();
  journal().clear();
  auto* level = new PlayerInfoStruct();
  level->newlevel = "9";
  c().onLevelUpdateReceived(level);
  c().onLevelUpdateReceived(nullptr);
  auto* bonus = new DailyBonusStruct();
  bonus->today = 6;
  c().onDailyBonusReceived(bonus);
  auto* links = new GameStuffStruct();
  links->gametutorialurl = "https://example.test/tutorial";
  c().onGameStuffReceived(links);
  // Nothing was shown, yet the bonus and the links are stored and can be read later.
  EXPECT_TRUE(journal().empty());
  ASSERT_NE(c().getLevelUpInfo(), nullptr);
  EXPECT_EQ(c().getLevelUpInfo()->newlevel, "2");
  ASSERT_NE(c().getDailyBonus(), nullptr);
  EXPECT_EQ(c().getDailyBonus()->today, 6);
  EXPECT_EQ(c().getGameStuff()->gametutorialurl, "https://example.test/tutorial");
}

TEST_F(TableRoutingTest, TheLeaveButtonDropsTheTableAndItsScreen) {
  c().playOffline();
  c().onTableInformationReceived(Snapshot(kTable, kMe, 1));
  ASSERT_NE(c().getViewController(), nullptr);
  // The model and the view controller are gone when the call returns; no frame is needed in
  // between.
  c().LeaveTableButtonClicked();
  EXPECT_EQ(c().getCurrentGame(), nullptr);
  EXPECT_EQ(c().getViewController(), nullptr);
  // Without a model nothing happens.
  c().LeaveTableButtonClicked();
  EXPECT_EQ(c().getViewController(), nullptr);
  // A refusal that comes afterwards finds no model.
  c().onLeaveTableError(new StandUpTableStruct());
  c().onThrowCardReceived(new TableCardReceivedStruct());
  EXPECT_EQ(c().getCurrentGame(), nullptr);
}

}  // namespace
