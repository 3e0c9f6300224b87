// Whole online games through the login adapter and the controller against the
// scripted service's table, each checked by the independent checker against
// the service's transcript; one session is dropped by the table mid-game and
// the game is rejoined and finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/MainApp.h"
#include "Classes/testing/OfflineGameRecorder.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "Classes/tests/table_session_fixture.h"
#include "platform/engine/director.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/session/cjabber.h"
#include "tools/fake_service/cpp/fake_service_process.h"

namespace {

using offline_testing::GameEvent;
using offline_testing::OfflineGameRecorder;
using offline_testing::Policy;

struct GameCase {
  const char* name;
  Policy policy;
  int turnMs;  // long when the player answers at once: a slow machine is not played for
  const char* drop;  // "[round, trick]" or ""
};

class OnlineGameTest
    : public table_test::TableSessionFixture<testing::TestWithParam<GameCase>> {};

TEST_P(OnlineGameTest, AWholeGameIsWhatTheServiceSent) {
  const GameCase& k = GetParam();
  time_scale_ = kWholeGameTimeScale;
  const std::string drop = *k.drop ? std::string(R"(, "drop_after_trick": )") + k.drop : "";
  StartService(R"({"name": "online", "service_jid": "tarsu.game.test",
      "login": {"domain": "guest.game.test"},
      "table": {"seed": 5, "rounds": 2, "start_ms": 200, "bid_ms": )" +
               std::to_string(2 * k.turnMs) + R"(, "turn_ms": )" + std::to_string(k.turnMs) +
               R"(, "step_ms": 20)" + drop + "}}");

  OfflineGameRecorder recorder(*controller_, k.policy);
  StartLogin();
  // The table screen shows the items at its own pace: some minutes of its
  // clock, a tenth of that in real time.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
  bool joined = false;
  while (!recorder.ended() && std::chrono::steady_clock::now() < deadline) {
    Frame();
    recorder.act();
    // Without a running table the login's check ends in the lobby.
    if (!joined && Journaled("deeplinks")) {
      joined = true;
      controller_->JoinTable("100");
    }
    // The dropped connection is noticed by the keep-alive: its time passes.
    if (!service_.Events("table-drop").empty() && service_.Events("login").size() < 2) {
      engine_.clock().AdvanceTimeMillis(500);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(recorder.ended()) << "events so far: " << recorder.events().size() << ", logins "
                                << service_.Events("login").size() << ", drops "
                                << service_.Events("table-drop").size();
  EXPECT_EQ(recorder.screenError(), "");
  const std::string events = ProcessTempPath("online_events.jsonl");
  {
    std::ofstream out(events);
    for (const GameEvent& e : recorder.events()) out << offline_testing::ToJson(e) << "\n";
  }
  const std::string policy = k.policy == Policy::kPassive ? "passive" : "first-legal";
  const std::string command = std::string(FENN_PYTHON) + " " + FENN_ONLINE_CHECKER +
                              " --events " + events + " --transcript " +
                              service_.transcript_path() + " --policy " + policy;
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::remove(events.c_str());
  const size_t logins = *k.drop ? 2 : 1;
  EXPECT_EQ(service_.Events("login").size(), logins);
  EXPECT_EQ(service_.Events("table-drop").size(), logins - 1);
  EXPECT_EQ(controller_->getTableJid(), "table-1@tarsu.game.test");
  EXPECT_EQ(service_.Stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Games, OnlineGameTest,
    testing::Values(GameCase{"Passive", Policy::kPassive, 150, ""},
                    GameCase{"FirstLegal", Policy::kFirstLegal, 60000, ""},
                    GameCase{"FirstLegalRejoined", Policy::kFirstLegal, 60000, "[1, 6]"},
                    GameCase{"PassiveRejoined", Policy::kPassive, 150, "[2, 13]"}),
    [](const testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

}  // namespace
