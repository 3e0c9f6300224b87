// The controller's offline path: the launch's resume decision, a fresh game,
// the table screen link, the routing of table-play records and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Classes/Generator.h"
#include "Classes/JsonReadAndWrite.h"
#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuViewController.h"
#include "Classes/tests/offline_test_support.h"
#include "Classes/tests/shown_items.h"

namespace {

using namespace Tarsu_Jabber;
using offline_test::SavedTable;

// Checks the controller from outside: a test writes a save file or starts an offline game, sends
// records or button calls, lets the engine tick and compares the item codes gathered in |shown_|,
// in order. Timing is part of what is tested, since several effects must appear only at a later
// tick and not inside the call. Records are made with new and not freed by the tests, because the
// controller takes them over. The resolution test at the end works without this fixture and builds
// an engine for each frame size.
class AppControllerTest : public ::testing::Test {
 protected:
  AppController& c() { return fixture_.controller(); }
  bool saveFileExists() { return std::filesystem::exists(JsonReadAndWrite::getFilePath()); }
  // Saves |table| as the server would, then launches.
  void launchWith(TableInfoStruct* table) {
    {
      // Lives only in this block, so the game found after the launch can have come only from the
      // file.
      Generator server(table);
      // A failed ASSERT leaves launchWith before the launch, but the calling test goes on.
      ASSERT_TRUE(JsonReadAndWrite::getInstance()->createJsonFileForObject(&server));
    }
    EXPECT_TRUE(c().applicationDidFinishLaunching());
  }
  const std::vector<int>& played() const { return shown_.codes(); }
  // The first |n| items the table shows, one a second once it runs (the
  // offline server's own items follow them).
  std::vector<int> firstShown(size_t n) {
    // One tick more than the items wanted, for the table to start running: three items take four
    // ticks.
    fixture_.ticks(static_cast<int>(n) + 1);
    // The min keeps the copy within bounds when fewer items were shown; the caller's comparison
    // then fails instead of reading past the end.
    return std::vector<int>(played().begin(), played().begin() + std::min(n, played().size()));
  }

  offline_test::OfflineFixture fixture_;
  ShownItems shown_;
};

TEST_F(AppControllerTest, TheControllerIsTheDelegate) {
  EXPECT_EQ(AppController::getDelegate(), &c());
  EXPECT_EQ(vistrel::Application::getInstance(), &c());
  EXPECT_FALSE(c().isPlayingOffline());
  EXPECT_FALSE(c().IsApplicationRunningInBackground());
  // Stays 0 until a launch or an offline game makes it 1.
  EXPECT_EQ(c().getMySeatIndex(), 0);
  EXPECT_EQ(c().getCurrentGame(), nullptr);
  EXPECT_EQ(c().getViewController(), nullptr);
}

TEST_F(AppControllerTest, ALaunchFromPushReplacesThePendingRecord) {
  EXPECT_TRUE(c().getPushLaunchRecord().empty());
  c().onLaunchedFromPush("a", "b", "c");
  c().onLaunchedFromPush("type", "", "payload");
  // The second call replaces all three fields, and its empty one keeps its place instead of being
  // dropped or filled from the first call.
  EXPECT_EQ(c().getPushLaunchRecord(), (std::vector<std::string>{"type", "", "payload"}));
}

TEST_F(AppControllerTest, LaunchWithoutASavedGameShowsNoTable) {
  EXPECT_TRUE(c().applicationDidFinishLaunching());
  EXPECT_EQ(c().getCurrentGame(), nullptr);
  EXPECT_FALSE(c().isPlayingOffline());
  // The launch sets the seat even though it starts no game.
  EXPECT_EQ(c().getMySeatIndex(), 1);
  EXPECT_NE(vistrel::Director::getInstance()->getOpenGLView(), nullptr);
}

TEST_F(AppControllerTest, LaunchResumesASavedGame) {
  // The last trick of round 1: seats 2, 3 and 4 have played, the player's
  // time ran out.
  auto table = SavedTable("GENERATOR_TURN_MISSED", {{"HK"}, {}, {}, {}},
                          {{2, "H5"}, {3, "HQ"}, {4, "HA"}}, "H5");
  // The tricks made add up to 12, so the one on the table is the thirteenth and the player holds a
  // single card, HK.
  const int made[] = {3, 4, 3, 2};
  for (int k = 0; k < 4; ++k) table->seats[k]->hand_count = made[k];
  table->winner_index = 2;
  launchWith(table.get());
  ASSERT_NE(dynamic_cast<Generator*>(c().getCurrentGame()), nullptr);
  EXPECT_TRUE(c().isPlayingOffline());
  EXPECT_EQ(c().getMyId(), "1");
  ASSERT_NE(c().getViewController(), nullptr);
  // Already shown by the launch itself, before any tick.
  EXPECT_EQ(c().getViewController()->getTableShownCount(), 1);
  EXPECT_TRUE(saveFileExists());  // until the game ends or is left
  // The saved step runs at this tick and plays the missed turn for the player: HK goes to the
  // table as seat 1's card and the hand is left empty.
  fixture_.tick();
  ASSERT_FALSE(played().empty());
  EXPECT_EQ(played().front(), ANIM_CARD_PLAYED);
  EXPECT_EQ(c().getCurrentGame()->getMapOfPlayerAndCard().at(1), offline_test::C("HK"));
  EXPECT_TRUE(c().getCurrentGame()->getHandCards()->card_list.empty());
}

TEST_F(AppControllerTest, ResumedBidsAreAnnouncedAtTheFirstTick) {
  auto table = SavedTable("GENERATOR_BID_MISSED", {});
  std::vector<std::string> deck;
  for (int card = 1; card <= 52; ++card) deck.push_back(std::to_string(card));
  for (int k = 0; k < 4; ++k) {
    // Cuts the deck into four runs of 13: seat 1 gets cards 1 to 13, seat 4 gets 40 to 52.
    table->seats[k]->cards.assign(deck.begin() + 13 * k, deck.begin() + 13 * k + 13);
  }
  // The table's own hand has to match the local player's seat, which is the first in the list.
  table->hand.card_list = table->seats[0]->cards;
  table->seats[0]->bid = 2;  // the player's default, set at the deal
  launchWith(table.get());
  fixture_.tick();
  // Compares the whole list, so the bids must be the only item at the first tick; the turn has to
  // wait for the second.
  EXPECT_EQ(played(), std::vector<int>{ANIM_BIDS});
  EXPECT_EQ(c().getCurrentGame()->getBids()->seats[0]->bid, 2);
  fixture_.tick();
  EXPECT_EQ(played().back(), ANIM_OTHER_TURN);  // seat 2 leads round 1
}

TEST_F(AppControllerTest, ASaveWithoutAStepOrACorruptSaveStartsAFreshGame) {
  for (const char* text : {R"({"m_tableId":"offline"})", "{broken"}) {
    SCOPED_TRACE(text);
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before the launch reads it.
    std::ofstream(JsonReadAndWrite::getFilePath()) << text;
    c().applicationDidFinishLaunching();
    auto* server = dynamic_cast<Generator*>(c().getCurrentGame());
    // A save that cannot be resumed still leads to a running game, unlike a launch with no save at
    // all, which shows no table.
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->getNextState(), GENERATOR_START_GAME);
    EXPECT_EQ(server->getSeats().size(), 4u);
    EXPECT_EQ(server->getTableId(), "offline");
    EXPECT_TRUE(c().isPlayingOffline());
    EXPECT_EQ(c().getMyId(), "1");
    EXPECT_FALSE(saveFileExists());
    // Gives the second text a controller of its own; otherwise it would meet the game started by
    // the first.
    fixture_.relaunch();
  }
}

TEST_F(AppControllerTest, FreshGameReplacesTheTable) {
  // The file must exist beforehand, or the check that a fresh game removes it would prove nothing.
  std::ofstream(JsonReadAndWrite::getFilePath()) << "{}";
  c().playOffline();
  EXPECT_FALSE(saveFileExists());
  EXPECT_EQ(c().getMySeatIndex(), 1);
  EXPECT_EQ(c().getMyId(), "1");
  TarsuGame* first = c().getCurrentGame();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(c().getViewController(), nullptr);
  // The screen holds its own copy.
  EXPECT_NE(c().getViewController()->getTarsuGame(), first);
  fixture_.tick();
  // Drops the first game's items, so the empty list below speaks for the new game alone.
  shown_.clear();
  c().StartFreshGame();
  ASSERT_NE(c().getCurrentGame(), nullptr);
  // The count starts over with the new game: a redraw of the old screen would have made it 2.
  EXPECT_EQ(c().getViewController()->getTableShownCount(), 1);
  EXPECT_TRUE(played().empty());
}

TEST_F(AppControllerTest, TurnRule) {
  c().playOffline();
  auto turn = [](const char* id) {
    auto* t = new TurnReceivedStruct();
    t->playerid = id;
    // The same index in all three records, so only the id can decide: "1" is the player's own,
    // while "2" and an empty id both count as someone else's turn.
    t->playerindex = 2;
    return t;
  };
  c().OnPlayerTurnReceived(turn("1"));
  c().OnPlayerTurnReceived(turn("2"));
  c().OnPlayerTurnReceived(turn(""));
  EXPECT_EQ(firstShown(3), (std::vector<int>{ANIM_MY_TURN, ANIM_OTHER_TURN, ANIM_OTHER_TURN}));
}

TEST_F(AppControllerTest, RecordsBecomeModelEvents) {
  c().playOffline();
  c().onDealerPlayerReceived(new DealerInfoStruct());
  c().onRoundStartInfoReceived(new RoundStartStruct());
  c().onUpdateSeatReceived(new SeatInfoStruct());
  c().onSuitCardReceived(new TableCardReceivedStruct());
  c().onStandUpTable(new StandUpTableStruct());
  c().onSendIAmBackSuccess(new BackOnTableStruct());
  c().onTrumpCardReceived(new TrumpCardInfoStruct());
  c().onScoreBoardReceived(new ScoreBoardInfoStruct());
  // Answers with nothing to show.
  c().OnSendBetSuccess(new BetValueStruct());
  c().onThrowCardReceived(new TableCardReceivedStruct());
  c().onTrumpCardSuccess(new TrumpCardInfoStruct());
  // Read before any tick: the records have already left the model's incoming queue by the time the
  // calls return.
  EXPECT_EQ(c().getCurrentGame()->getIncomingEventCount(), 0u);
  // The items must come in the order of the calls. Only the first eight codes are kept, so what
  // the offline server shows after them does not matter.
  EXPECT_EQ(firstShown(8), (std::vector<int>{ANIM_DEALER, ANIM_ROUND_START, ANIM_SEAT_UPDATE,
                                             ANIM_LEAD_SUIT, ANIM_STAND_UP, ANIM_BACK_ON_TABLE,
                                             ANIM_TRUMP, ANIM_SCOREBOARD}));
}

TEST_F(AppControllerTest, RecordsWithoutAModelAreDropped) {
  // Nothing to route to: each record is deleted (the leak checker sees it).
  c().onRoundStartInfoReceived(new RoundStartStruct());
  c().OnPlayerTurnReceived(new TurnReceivedStruct());
  c().onTarsuHandCardsReceived(new TarsuHandCardsReceivedStruct());
  c().onMoveCardSuccessReceived(new TableCardReceivedStruct());
  c().onBetValueReceived(new BetValueStruct());
  c().onUpdateSeatReceived(new SeatInfoStruct());
  c().onWinnerCardReceived(new TableCardReceivedStruct());
  c().onScoreBoardReceived(new ScoreBoardInfoStruct());
  c().onSuitCardReceived(new TableCardReceivedStruct());
  c().onStandUpTable(new StandUpTableStruct());
  c().onSendIAmBackSuccess(new BackOnTableStruct());
  c().onDealerPlayerReceived(new DealerInfoStruct());
  c().onTrumpCardReceived(new TrumpCardInfoStruct());
  c().onThrowCardReceived(new TableCardReceivedStruct());
  c().OnSendBetSuccess(new BetValueStruct());
  c().onTrumpCardSuccess(new TrumpCardInfoStruct());
  c().onTrumpCardError(new TrumpCardInfoStruct());
  c().onLeaveTableError(new StandUpTableStruct());
  c().updateUIOnNetworkEvent(new TarsuAnimations());
  // The player's own requests must also do nothing when there is no game.
  c().SendBid(3);
  c().ThrowCard("5");
  c().SendTrump("1");
  c().LeaveTableButtonClicked();
  c().syncTarsutable("nothing");
  // Gives work put off to a later frame, such as the redraw asked for by syncTarsutable, the
  // chance to run without a table.
  fixture_.tick();
  EXPECT_EQ(c().getCurrentGame(), nullptr);
  EXPECT_EQ(c().getViewController(), nullptr);
}

TEST_F(AppControllerTest, RedrawComesOnALaterFrame) {
  c().playOffline();
  // Used only until the table is left; after that the screen is gone, so the last check asks the
  // controller again.
  TarsuViewController* view = c().getViewController();
  c().syncTarsutable("bid refused");
  // Still 1, since the call only asks for the redraw; the next tick carries it out.
  EXPECT_EQ(view->getTableShownCount(), 1);
  fixture_.tick();
  EXPECT_EQ(view->getTableShownCount(), 2);
  // The model is gone by the time the redraw runs: nothing happens.
  c().syncTarsutable("late");
  c().LeaveTableButtonClicked();
  fixture_.tick();
  EXPECT_EQ(c().getViewController(), nullptr);
}

TEST_F(AppControllerTest, LeavingTheOfflineTable) {
  c().playOffline();
  // Gets the game under way, so that it is left in the middle of play.
  fixture_.ticks(25);
  c().LeaveTableButtonClicked();
  EXPECT_FALSE(c().isPlayingOffline());
  EXPECT_EQ(c().getCurrentGame(), nullptr);
  EXPECT_EQ(c().getViewController(), nullptr);
  // Nothing is compared afterwards: these ticks would run anything still scheduled against the
  // game and screen that are gone.
  fixture_.ticks(30);
}

TEST_F(AppControllerTest, BackgroundSavesOnlyTheOfflineTableOnScreen) {
  c().applicationDidEnterBackground();
  EXPECT_TRUE(c().IsApplicationRunningInBackground());
  // No offline table is on screen, so going to the background sets the flag but writes no file.
  EXPECT_FALSE(saveFileExists());
  c().applicationWillEnterForeground();

  c().playOffline();
  fixture_.ticks(3);
  c().applicationDidEnterBackground();
  EXPECT_TRUE(saveFileExists());
  EXPECT_TRUE(vistrel::Director::getInstance()->isPaused());
  // No step runs in the background.
  const int steps = dynamic_cast<Generator*>(c().getCurrentGame())->getStepCount();
  // The director is paused, so even 30 ticks must leave the step count as it was.
  fixture_.ticks(30);
  EXPECT_EQ(dynamic_cast<Generator*>(c().getCurrentGame())->getStepCount(), steps);
  c().applicationWillEnterForeground();
  EXPECT_FALSE(vistrel::Director::getInstance()->isPaused());
  // Once for the start of the game and once for the return to the foreground.
  EXPECT_EQ(c().getViewController()->getTableShownCount(), 2);  // shown again
  // The wait that ended meanwhile ends at the next ticks.
  fixture_.ticks(2);
  EXPECT_GT(dynamic_cast<Generator*>(c().getCurrentGame())->getStepCount(), steps);
}

}  // namespace

namespace {

TEST(AppControllerLaunchTest, DesignResolutionPolicy) {
  const std::vector<std::pair<vistrel::Size, vistrel::ResolutionPolicy>> cases = {
      {vistrel::Size(1440, 960), vistrel::ResolutionPolicy::FIXED_HEIGHT},  // exactly 1.5
      {vistrel::Size(1280, 960), vistrel::ResolutionPolicy::FIXED_WIDTH},
      {vistrel::Size(2400, 1080), vistrel::ResolutionPolicy::FIXED_HEIGHT},
  };
  for (const auto& [frame, policy] : cases) {
    // Made anew for each case and declared before the controller, so the controller is destroyed
    // while its engine still exists.
    vistrel::testing::ScopedEngine engine(frame);
    AppController controller;
    controller.applicationDidFinishLaunching();
    vistrel::GLView* view = vistrel::Director::getInstance()->getOpenGLView();
    // The limit itself belongs to the wide side: 1440 / 960 is 1.5 and fixes the height, as does
    // 2400 / 1080 at about 2.22, while 1280 / 960 at about 1.33 fixes the width.
    EXPECT_EQ(view->getResolutionPolicy(), policy) << frame.width << "x" << frame.height;
    EXPECT_EQ(vistrel::Director::getInstance()->getAnimationInterval(), 1.0f / 60);
  }
}

}  // namespace
