// Whole offline games through the controller, the model and the server,
// checked against the table's rules; and a game saved and resumed at every
// step.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "Classes/GameSoundManager.h"
#include "Classes/Generator.h"
#include "Classes/JsonReadAndWrite.h"
#include "Classes/TarsuJabberRecords.h"
#include "Classes/TarsuViewController.h"
#include "Classes/testing/OfflineGameRecorder.h"
#include "Classes/tests/offline_test_support.h"
#include "platform/engine/audio_engine.h"
#include "platform/engine/director.h"
#include "platform/engine/scheduler.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define FENN_SANITIZER_HEAP 1
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define FENN_SANITIZER_HEAP 1
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

namespace {

using offline_testing::CheckGame;
using offline_testing::GameEvent;
using offline_testing::LegalCards;
using offline_testing::OfflineGameRecorder;
using offline_testing::Policy;
using offline_testing::TrickWinner;

// The checker itself, on the cases of the rules.
TEST(RuleCheckerTest, LegalCardsAndWinners) {
  auto c = [](const char* name) { return std::stoi(offline_test::C(name)); };
  EXPECT_EQ(LegalCards({c("HK"), c("H3"), c("CA")}, {c("HQ")}), (std::vector<int>{c("HK")}));
  EXPECT_EQ(LegalCards({c("HK"), c("H3")}, {c("HQ"), c("HA")}),
            (std::vector<int>{c("HK"), c("H3")}));
  EXPECT_EQ(LegalCards({c("CA"), c("S2"), c("S9")}, {c("H5")}),
            (std::vector<int>{c("S2"), c("S9")}));
  EXPECT_EQ(TrickWinner({{1, c("H5")}, {2, c("HK")}, {3, c("S2")}, {4, c("HA")}}), 3);
  EXPECT_EQ(TrickWinner({{1, c("DQ")}, {2, c("DA")}, {3, c("CK")}, {4, c("DK")}}), 2);
}

// An online table's final board, recorded after the table is gone (the
// session ended before the screen showed it): the winners are the board's
// own seats, and the end is recorded once.
TEST(RecorderEndTest, TheFinalBoardEndsTheGameWithItsOwnSeats) {
  offline_test::OfflineFixture fixture;
  OfflineGameRecorder recorder(fixture.controller(), Policy::kPassive);
  ASSERT_EQ(fixture.controller().getCurrentGame(), nullptr);
  Tarsu_Jabber::ScoreBoardInfoStruct board;
  board.current_round = 2;
  for (const auto& [index, player] : {std::pair<int, const char*>{1, "me@game.test"}, {3, "bot-3@tarsu.game.test"}}) {
    auto row = std::make_shared<Tarsu_Jabber::SeatInfoStruct>();
    row->index = index;
    row->player = player;
    row->bid = 2;
    row->hand_count = index;
    board.rounds[2].push_back(row);
  }
  board.game_winners = {"bot-3@tarsu.game.test"};
  board.crown = "bot-3@tarsu.game.test";
  recorder.endWithBoard(board);
  recorder.endWithBoard(board);
  ASSERT_TRUE(recorder.ended());
  ASSERT_EQ(recorder.events().size(), 3u);
  EXPECT_EQ(recorder.events()[1].seat, 3);
  EXPECT_EQ(recorder.events()[1].made, 3);
  const GameEvent& end = recorder.events().back();
  EXPECT_EQ(end.kind, GameEvent::kEnd);
  EXPECT_EQ(end.winners, std::vector<int>{3});
  EXPECT_EQ(end.winner, 3);
}

struct GameCase {
  Policy policy;
  int64_t seed;
};

class FullGameTest : public ::testing::TestWithParam<GameCase> {};

TEST_P(FullGameTest, FollowsTheRules) {
  offline_test::OfflineFixture fixture;
  fixture.seed(GetParam().seed);
  OfflineGameRecorder recorder(fixture.controller(), GetParam().policy);
  fixture.controller().playOffline();
  const int ticks = fixture.playToEnd(recorder);
  ASSERT_EQ(fixture.controller().getCurrentGame(), nullptr) << "the game did not end";
  EXPECT_EQ(CheckGame(recorder.events(), GetParam().policy), "");
  // A passive player waits out every bid and turn.
  if (GetParam().policy == Policy::kPassive) {
    EXPECT_GT(ticks, 2 * (21 + 13 * 11));
  }
  EXPECT_FALSE(fixture.controller().isPlayingOffline());
}

INSTANTIATE_TEST_SUITE_P(Policies, FullGameTest,
                         ::testing::Values(GameCase{Policy::kPassive, 1},
                                           GameCase{Policy::kPassive, 77},
                                           GameCase{Policy::kFirstLegal, 1},
                                           GameCase{Policy::kFirstLegal, 5},
                                           GameCase{Policy::kFirstLegal, 31337}));

TEST(FullGameTest, SameSeedSameGame) {
  std::vector<std::string> first, second;
  for (auto* out : {&first, &second}) {
    offline_test::OfflineFixture fixture;
    fixture.seed(9);
    OfflineGameRecorder recorder(fixture.controller(), Policy::kFirstLegal);
    fixture.controller().playOffline();
    fixture.playToEnd(recorder);
    for (const GameEvent& e : recorder.events()) out->push_back(offline_testing::ToJson(e));
  }
  EXPECT_EQ(first, second);
  EXPECT_GT(first.size(), 100u);
}

// Plays a seeded game under |policy| to |steps| server steps, sends the app
// to the background (which saves it), then launches again from the saved
// file and plays to the end. Returns the events of both parts.
std::vector<GameEvent> SaveAndResume(Policy policy, int steps, bool* finished, bool* afterEnd) {
  std::vector<GameEvent> events;
  offline_test::OfflineFixture fixture;
  fixture.seed(4);
  {
    OfflineGameRecorder recorder(fixture.controller(), policy);
    fixture.controller().playOffline();
    while (auto* server = dynamic_cast<Generator*>(fixture.controller().getCurrentGame())) {
      if (server->getStepCount() >= steps) break;
      fixture.tick();
      recorder.act();
    }
    *finished = fixture.controller().getCurrentGame() == nullptr;
    if (!*finished) {
      // The screen lags behind the server by its holds: with the server
      // stopped it shows what was sent before the save.
      vistrel::Scheduler* scheduler = vistrel::Director::getInstance()->getScheduler();
      Generator* server = dynamic_cast<Generator*>(fixture.controller().getCurrentGame());
      scheduler->pauseTarget(server);
      for (int n = 0; fixture.controller().getViewController()->getQueuedCount() > 0 && n < 100; ++n) fixture.tick();
      scheduler->resumeTarget(server);
      fixture.controller().applicationDidEnterBackground();
    }
    events = recorder.events();
    *afterEnd = recorder.ended();
  }
  if (*finished) return events;
  EXPECT_TRUE(std::filesystem::exists(JsonReadAndWrite::getFilePath()));
  // The next launch: a new controller in the same writable directory.
  AppController& controller = fixture.relaunch();
  OfflineGameRecorder recorder(controller, policy);
  controller.applicationDidFinishLaunching();
  EXPECT_TRUE(controller.isPlayingOffline());
  EXPECT_EQ(controller.getMyId(), "1");
  recorder.startFromCurrentGame();
  fixture.playToEnd(recorder);
  EXPECT_EQ(controller.getCurrentGame(), nullptr);
  events.insert(events.end(), recorder.events().begin(), recorder.events().end());
  EXPECT_FALSE(std::filesystem::exists(JsonReadAndWrite::getFilePath()));
  return events;
}

// The bytes the program holds on the heap.
size_t HeapInUse() {
#ifdef FENN_SANITIZER_HEAP
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// Two hundred games in one process, as the desktop program plays them one
// after another: once the first games have filled what is kept (the audio
// engine's record among it), the heap stays where it was.
TEST(FullGameTest, MemoryStaysFlatOverTwoHundredGames) {
  offline_test::OfflineFixture fixture;
  GameSoundManager::getInstance()->updateApplicationSounds();  // on, as at the first launch
  size_t warmed_up = 0;
  for (int game = 0; game < 200; ++game) {
    fixture.seed(game);
    OfflineGameRecorder recorder(fixture.controller(), Policy::kFirstLegal);
    fixture.controller().playOffline();
    const int ticks = fixture.playToEnd(recorder);
    ASSERT_GT(ticks, 100) << "game " << game << " did not run";
    ASSERT_GT(recorder.events().size(), 100u) << "game " << game;
    ASSERT_EQ(fixture.controller().getCurrentGame(), nullptr) << "game " << game << " did not end";
    if (game == 19) warmed_up = HeapInUse();
  }
  // Each game used to add its sounds to the audio engine's record for good:
  // about 2 MB over the last 180 games.
  EXPECT_LT(HeapInUse(), warmed_up + (1u << 20));
  EXPECT_LE(vistrel::AudioEngine::getInstance()->getCalls().size(),
            vistrel::AudioEngine::kMaxRecordedCalls);
}

TEST(SaveAndResumeTest, AtEveryStep) {
  for (Policy policy : {Policy::kFirstLegal, Policy::kPassive}) {
    int checked = 0;
    for (int steps = 1;; ++steps) {
      SCOPED_TRACE("saved after step " + std::to_string(steps));
      bool finished = false;
      bool afterEnd = false;
      const std::vector<GameEvent> events = SaveAndResume(policy, steps, &finished, &afterEnd);
      if (finished) break;
      // A save taken after the final scoreboard holds no step: the next
      // launch starts a fresh game.
      if (afterEnd) continue;
      ASSERT_EQ(CheckGame(events, policy), "");
      ++checked;
    }
    // Two rounds of 13 tricks: well over two hundred steps.
    EXPECT_GT(checked, 200);
  }
}

}  // namespace
