// An online game started by taps on the home screen against the scripted
// service's table: with the game-mode record the picker's "Play Now" joins
// with its stake, without it "PLAY NOW" joins at once, and a refused join's
// "OK" opens a fresh home screen. Each join is checked byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "Classes/AppController.h"
#include "Classes/MainApp.h"
#include "Classes/MainScene.h"
#include "Classes/SetBetLayer.h"
#include "Classes/TarsuViewController.h"
#include "Classes/testing/LobbyTaps.h"
#include "Classes/testing/OfflineGameRecorder.h"
#include "Classes/tests/table_session_fixture.h"
#include "platform/engine/director.h"
#include "platform/engine/settings_store.h"
#include "shared/session/cjabber.h"

namespace {

using lobby_testing::FindByTag;
using lobby_testing::FindLabel;
using lobby_testing::RunningScene;
using lobby_testing::TapCentre;
using offline_testing::OfflineGameRecorder;
using offline_testing::Policy;

// The trailing comma and space let this push be placed straight in front of kMoneyPush inside one
// JSON array. The two default values drive the tests: 500 is the stake the public and variation
// pickers send, 2000 the one the private picker sends. Neither is the first level of its list (100
// and 1000), so a picker that took the first level instead would be caught.
constexpr char kModesPush[] =
    R"({"do": "push", "ns": "tarsu:iq:gamemodeinfo", "id": "modes", "delay_ms": 10, "payload": )"
    R"("<public_rounds>1</public_rounds><variation_rounds>3</variation_rounds><public><default>500</default>)"
    R"(<level><boot>100</boot><winprice>360</winprice></level><level><boot>500</boot><winprice>1800</winprice></level>)"
    R"(<level><boot>1000</boot><winprice>3600</winprice></level><level><boot>5000</boot><winprice>18000</winprice></level>)"
    R"(</public><private><default>2000</default><level><boot>1000</boot><winprice>3600</winprice></level>)"
    R"(<level><boot>2000</boot><winprice>7200</winprice></level></private>"}, )";
// The last element of the array, so it ends without a comma. WaitForLobby waits for exactly this
// 10000; change both together.
constexpr char kMoneyPush[] =
    R"({"do": "push", "ns": "tarsu:iq:updatemoney", "id": "money", "delay_ms": 20, "payload": )"
    R"("<message>Initial money</message><money>10000</money><winpercent>40</winpercent>"})";

// Runs the real home screen against the scripted service. A test calls StartScenario, then
// WaitForLobby, taps its way into a join, and reads the service's record of client stanzas through
// ExpectJoins. Home() and Picker() look the nodes up afresh on each call, because a refusal or a
// tap may replace or remove them.
class HomeOnlineGameTest : public table_test::TableSessionFixture<> {
 protected:
  // The base class goes first, since the hooks below are set on its controller_.
  void SetUp() override {
    TableSessionFixture::SetUp();
    time_scale_ = kWholeGameTimeScale;
    // The real home screen and its hooks in place of the doubles.
    AppController::SessionHooks& s = controller_->sessionHooks();
    // The factory and the test for its product have to agree: isMainScene recognises a home screen
    // by its dynamic type, so both must name MainScene.
    s.createMainScene = [] { return MainScene::createScene(); };
    s.isMainScene = [](vistrel::Node* n) { return dynamic_cast<MainScene*>(n) != nullptr; };
    // These hooks are emptied before InstallControllerHooks runs; in the opposite order the
    // clearing would wipe out whichever of them it had just set.
    controller_->tableHooks().updateMainSceneChips = {};
    controller_->tableHooks().showInfoButton = {};
    controller_->linkHooks() = {};
    MainScene::InstallControllerHooks(controller_.get());
    vistrel::SettingsStore::getInstance()->setStringForKey("GuestLoginKey", "Player");
  }

  // Builds the service's script as JSON text. Without game modes after_login is an array holding
  // the money push alone; with them the modes push comes first. A refusal adds refuse_join inside
  // the table object, before the final two braces close the table and the script.
  void StartScenario(bool gameModes, bool refuse) {
    std::string afterLogin = std::string("[") + (gameModes ? kModesPush : "") + kMoneyPush + "]";
    StartService(std::string(R"({"name": "home", "service_jid": "tarsu.game.test",
        "login": {"domain": "guest.game.test"}, "after_login": )") +
                 afterLogin + R"(, "table": {"seed": 7, "rounds": 1, "start_ms": 200, "bid_ms": 300,
        "turn_ms": 150, "step_ms": 20)" +
                 (refuse ? R"(, "refuse_join": "Not enough chips")" : "") + "}}");
    // The service has been started by now, so it is there when the login below reaches out to it.
    g_mainApp = new MainApp();
    g_mainApp->StartApp();
    // The guest login shows the home screen, whose entry starts the login.
    controller_->doGuestLogin();
  }

  // The home screen is the last child of the running scene. The result is null when that child is
  // of another type, for instance while a table is shown; the scene itself must have at least one
  // child.
  MainScene* Home() const { return dynamic_cast<MainScene*>(RunningScene()->getChildren().back()); }

  // Waits for the lobby: the login's table check is over and the pushes came.
  void WaitForLobby(bool gameModes) {
    ASSERT_TRUE(RunUntil([&] {
      // The chips reach 10000 only through the money push. The record is waited for only when the
      // script pushes it, as otherwise the wait could not end.
      return Journaled("deeplinks") && controller_->getMyChips() == 10000 &&
             (!gameModes || controller_->getGameModeInfo() != nullptr);
    }));
    ASSERT_NE(Home(), nullptr);
  }

  // Gives the one expected text when the status dialog on the home screen holds it, and an empty
  // string both for no dialog and for a dialog with another text. Home() must not be null.
  std::string StatusText() const {
    vistrel::Node* dialog = Home()->getChildByTag(AppController::kStatusDialogTag);
    vistrel::Node* label = dialog != nullptr ? FindLabel(dialog, "Connecting to Tables ....") : nullptr;
    return label != nullptr ? "Connecting to Tables ...." : "";
  }

  // The client's join stanzas of |ns|, each checked against its exact form
  // with the boot values |boots| in order.
  void ExpectJoins(const std::string& ns, const std::vector<std::string>& boots) {
    // The quotes around the namespace are part of the search, so a longer namespace that merely
    // begins with |ns| is not counted.
    std::vector<std::string> joins;
    for (const std::string& s : service_.ClientStanzas()) {
      if (s.find("\"" + ns + "\"") != std::string::npos) joins.push_back(s);
    }
    // Catches a join sent twice as well as a missing one, and keeps boots[i] within range in the
    // loop below.
    ASSERT_EQ(joins.size(), boots.size()) << ns;
    for (size_t i = 0; i < joins.size(); ++i) {
      // The client picks the id, so it is read from the stanza and put into the expected text. The
      // searched piece is 5 characters long: found at 10, with the closing quote at 18, the id
      // starts at 15 and has 18 - 10 - 5 = 3 characters.
      const size_t from = joins[i].find(" id=\"");
      ASSERT_NE(from, std::string::npos);
      const std::string id = joins[i].substr(from + 5, joins[i].find('"', from + 5) - from - 5);
      EXPECT_EQ(joins[i], R"(<iq type="set" to="tarsu.game.test" id=")" + id + R"("><query xmlns=")" + ns +
                              R"("><bet_value xmlns=")" + ns + R"(">)" + boots[i] + R"(</bet_value><message xmlns=")" +
                              ns + R"("/></query></iq>)");
    }
  }
  void ExpectOneJoin(const std::string& boot) { ExpectJoins("tarsu:iq:jointable", {boot}); }

  // The picker over the home screen, or null.
  SetBetLayer* Picker() const {
    // Looks by type among the direct children only. Tests also use the null result as proof that a
    // picker has closed or never opened.
    for (vistrel::Node* child : Home()->getChildren()) {
      if (auto* picker = dynamic_cast<SetBetLayer*>(child)) return picker;
    }
    return nullptr;
  }

  // Waits for the refusal's popup and takes it away.
  void DismissRefusal() {
    // Tries the scene's own children first and then the whole tree, as the popup may hang on the
    // home screen instead.
    auto popup = [] {
      vistrel::Node* on = RunningScene()->getChildByTag(AppController::kPopUpDialogTag);
      return on != nullptr ? on : lobby_testing::FindByTag(RunningScene(), AppController::kPopUpDialogTag);
    };
    ASSERT_TRUE(RunUntil([&] { return popup() != nullptr; }));
    // Removed without pressing "OK", which would open a fresh home screen. The present one stays,
    // and the test can tap its next button.
    popup()->removeFromParent();
  }

  // Plays the table to its end as a passive player, checked by the checker.
  void PlayToTheEnd(OfflineGameRecorder& recorder) {
    // The table screen shows the items at its own pace: some minutes of its
    // clock, a tenth of that in real time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    // Each round advances one frame and then lets the recorder act on the new state. The deadline
    // ends a game that hangs; the assertion after the loop then reports how many events had come.
    while (!recorder.ended() && std::chrono::steady_clock::now() < deadline) {
      Frame();
      recorder.act();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(recorder.ended()) << recorder.events().size() << " events";
    ASSERT_NE(controller_->getViewController(), nullptr);
    EXPECT_GE(controller_->getViewController()->getTableShownCount(), 1);
    const std::string events = ProcessTempPath("home_online_events.jsonl");
    {
      // The inner block closes the stream, so the whole file is written before the checker opens
      // it.
      std::ofstream out(events);
      for (const auto& e : recorder.events()) out << offline_testing::ToJson(e) << "\n";
    }
    // The checker compares the recorded events with the service's transcript. The policy named
    // here must match the Policy::kPassive given to the recorder.
    const std::string command = std::string(FENN_PYTHON) + " " + FENN_ONLINE_CHECKER + " --events " + events +
                                " --transcript " + service_.transcript_path() + " --policy passive";
    // Not a fatal assertion, so the events file is removed even when the checker objects.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::remove(events.c_str());
  }
};

TEST_F(HomeOnlineGameTest, PickerPlayNowJoinsWithTheDefaultStakeAndPlays) {
  OfflineGameRecorder recorder(*controller_, Policy::kPassive);
  StartScenario(true, false);
  WaitForLobby(true);
  ASSERT_TRUE(TapCentre(FindByTag(Home(), MainScene::kPlayNowTag)));
  Frame();
  SetBetLayer* picker = Picker();
  ASSERT_NE(picker, nullptr);
  // The default from the public part of the record, not its lowest level of 100.
  EXPECT_EQ(picker->getBoot(), 500);
  ASSERT_TRUE(TapCentre(FindByTag(picker, SetBetLayer::kPlayNowTag)));
  EXPECT_EQ(StatusText(), "Connecting to Tables ....");
  PlayToTheEnd(recorder);
  // Counted after the game is over, so a second join sent at any time during play would show up
  // too.
  ExpectOneJoin("500");
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(HomeOnlineGameTest, WithoutTheRecordPlayNowJoinsAtOnce) {
  OfflineGameRecorder recorder(*controller_, Policy::kPassive);
  StartScenario(false, false);
  WaitForLobby(false);
  ASSERT_TRUE(TapCentre(FindByTag(Home(), MainScene::kPlayNowTag)));
  EXPECT_EQ(StatusText(), "Connecting to Tables ....");
  EXPECT_TRUE(Journaled("event Play Public Table"));
  PlayToTheEnd(recorder);
  // With no record there is no stake to choose, and the join carries the word "false" in place of
  // a number.
  ExpectOneJoin("false");
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(HomeOnlineGameTest, RefusedJoinsOkOpensAFreshHomeScreen) {
  StartScenario(true, true);
  WaitForLobby(true);
  // Kept only to tell the old home screen from the new one by address after "OK".
  MainScene* first = Home();
  ASSERT_TRUE(TapCentre(FindByTag(first, MainScene::kPlayNowTag)));
  Frame();
  ASSERT_TRUE(TapCentre(FindByTag(first, SetBetLayer::kPlayNowTag)));
  // The popup is accepted on the scene or on the home screen.
  ASSERT_TRUE(RunUntil([&] { return RunningScene()->getChildByTag(AppController::kPopUpDialogTag) != nullptr ||
                                    first->getChildByTag(AppController::kPopUpDialogTag) != nullptr; }));
  // The status dialog is gone; the popup says why.
  EXPECT_EQ(first->getChildByTag(AppController::kStatusDialogTag), nullptr);
  vistrel::Node* ok = FindLabel(RunningScene(), "OK");
  ASSERT_NE(ok, nullptr);
  ASSERT_TRUE(TapCentre(ok));
  // Home() may be null while the scenes change, so the wait asks for a home screen that is there
  // and is not the first one.
  ASSERT_TRUE(RunUntil([&] { return Home() != nullptr && Home() != first; }));
  // A refused join must not leave a table screen behind.
  EXPECT_EQ(controller_->getViewController(), nullptr);
  ExpectOneJoin("500");
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(HomeOnlineGameTest, PlayNowByModeSendsItsJoin) {
  StartScenario(true, true);
  WaitForLobby(true);
  // Both modes run on the same home screen, one refusal after the other. The expected mode shows
  // that each button opens the picker for its own kind of table.
  struct Case {
    int tag;
    int mode;
  } cases[] = {{MainScene::kPlayVariationTag, 1}, {MainScene::kPlayNowTag, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    ASSERT_TRUE(TapCentre(FindByTag(Home(), c.tag)));
    ASSERT_NE(Picker(), nullptr);
    EXPECT_EQ(Picker()->getMode(), c.mode);
    ASSERT_TRUE(TapCentre(FindByTag(Picker(), SetBetLayer::kPlayNowTag)));
    // The picker closes within the tap itself; no frame is run in between.
    EXPECT_EQ(Picker(), nullptr);
    DismissRefusal();
  }
  // The variation join uses the public default of 500 as well.
  ExpectJoins("tarsu:iq:jointrumpvariation", {"500"});
  ExpectJoins("tarsu:iq:jointable", {"500"});
  // The private picker, which only createBetPopup opens, sends its own
  // default stake and the rounds; its refusal shows no popup.
  Home()->createBetPopup(3);
  Frame();
  ASSERT_NE(Picker(), nullptr);
  ASSERT_TRUE(TapCentre(FindByTag(Picker(), SetBetLayer::kPlayNowTag)));
  const std::string ns = "tarsu:iq:joinprivatetable";
  auto privateJoins = [&] {
    std::vector<std::string> joins;
    for (const std::string& s : service_.ClientStanzas()) {
      if (s.find("\"" + ns + "\"") != std::string::npos) joins.push_back(s);
    }
    return joins;
  };
  // With no popup to wait for, the stanza's arrival at the service shows that the tap sent it.
  ASSERT_TRUE(RunUntil([&] { return !privateJoins().empty(); }));
  const std::string join = privateJoins().front();
  const std::string x = R"(xmlns=")" + ns + R"(")";
  // Only the query is compared, so the id does not matter. Its order differs from the public join:
  // the empty message comes first, then the private default of 2000, then the rounds.
  EXPECT_NE(join.find("<query " + x + "><message " + x + "/><bet_value " + x + ">2000</bet_value><round " + x +
                      ">3</round></query>"),
            std::string::npos)
      << join;
  // The status dialog going away is the visible sign of this refusal. It is awaited before the
  // next button is tapped.
  ASSERT_TRUE(RunUntil([&] { return Home()->getChildByTag(AppController::kStatusDialogTag) == nullptr; }));
  // Offline never asks the service.
  ASSERT_TRUE(TapCentre(FindByTag(Home(), MainScene::kPlayOfflineTag)));
  EXPECT_TRUE(controller_->isPlayingOffline());
  // Still the one public join from the loop above, so the offline tap has added none.
  ExpectJoins("tarsu:iq:jointable", {"500"});
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(HomeOnlineGameTest, QuickJoinsWithoutTheRecordByTag) {
  StartScenario(false, true);
  WaitForLobby(false);
  // With no record the tag alone decides the namespace: each button sends its own join at once and
  // no picker appears.
  for (int tag : {MainScene::kPlayVariationTag, MainScene::kPlayNowTag}) {
    SCOPED_TRACE(tag);
    ASSERT_TRUE(TapCentre(FindByTag(Home(), tag)));
    EXPECT_EQ(Picker(), nullptr);
    DismissRefusal();
  }
  ExpectJoins("tarsu:iq:jointrumpvariation", {"false"});
  ExpectJoins("tarsu:iq:jointable", {"false"});
  EXPECT_EQ(service_.Stop(), 0);
}

}  // namespace
