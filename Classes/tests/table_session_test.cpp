// The controller's table requests and the table listeners on the hub's real
// XMPP thread, against the scripted game service on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/MainApp.h"
#include "Classes/PopUpDialog.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "Classes/testing/TableScreenDoubles.h"
#include "Classes/GameScene.h"
#include "Classes/tests/shown_items.h"
#include "Classes/tests/table_session_fixture.h"
#include "platform/android/log/PlatformLog.h"
#include "platform/engine/director.h"
#include "platform/engine/menu.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/log.h"
#include "shared/session/cjabber.h"
#include "tools/fake_service/cpp/fake_service_process.h"
#include "xmpp/xmppengine.h"

namespace {

using namespace Tarsu_Jabber;
using session_doubles::journal;

constexpr char kService[] = "tarsu.game.test";
constexpr char kTable[] = "table-1@tarsu.game.test";

// Answers the check for a running table, which is part of the login, with an empty payload.
// Scenario puts this rule into every script, because LogIn waits for that check to finish.
constexpr char kNoTable[] =
    R"({"ns": "game:iq:activetable", "type": "get", "do": [{"do": "reply", "payload": ""}]})";

// A rule answering every request in |ns| with |type|.
std::string Answer(const std::string& ns, const std::string& type, const std::string& payload = "") {
  // The rule has no "times", so it goes on answering; placed behind a rule with "times": 1 it
  // takes the second request and later ones. The payload is pasted in unescaped, so it must
  // already be valid inside a JSON string.
  return R"({"ns": ")" + ns + R"(", "do": [{"do": "reply", "type": ")" + type +
         R"(", "payload": ")" + payload + R"("}]})";
}

// Here |requests| is a list of rules separated by commas, without brackets, and may be empty.
// |extra| is appended after the closing bracket of the requests and must therefore begin with its
// own comma, as the "sessions" part does below.
std::string Scenario(const std::string& requests, const std::string& extra = "") {
  return R"({"name": "table", "service_jid": "tarsu.game.test",
             "login": {"domain": "guest.game.test"},
             "requests": [)" +
         std::string(kNoTable) + (requests.empty() ? "" : ", ") + requests + "]" + extra + "}";
}

// The tests act through the controller on the main thread and check both ends: the stanzas the
// service received, and what the controller, its model and its screens made of the answers.
class TableSessionTest : public table_test::TableSessionFixture<> {
 protected:
  // A guest login to the open session, through the running-table check.
  void LogIn() {
    // StartLogin creates the adapter only if there is none, so a test that has already started one
    // goes on with that same object.
    StartLogin();
    ASSERT_TRUE(RunUntil([] { return g_mainApp->getSessionHub()->IsLoggedIn(); }));
    // The running-table check found none: the login's flow is over.
    ASSERT_TRUE(RunUntil([] { return Journaled("deeplinks"); }));
  }

  // The client's stanzas that carry |ns|.
  std::vector<std::string> Requests(const std::string& ns) {
    std::vector<std::string> found;
    for (const std::string& s : service_.ClientStanzas()) {
      // The quotes belong to the search text, so that only the complete namespace matches and not
      // a longer one that begins with it. Stanzas of earlier steps stay in the list, so callers
      // compare with a count taken before or look at the last entry.
      if (s.find("\"" + ns + "\"") != std::string::npos) found.push_back(s);
    }
    return found;
  }

  // The controller at table |kTable|, seat 1, as after a snapshot push.
  void AtTable() {
    // The snapshot goes straight to the controller without passing through the service. The struct
    // is handed over as a raw pointer and is not deleted here.
    auto* s = new TableInfoStruct();
    s->from = kTable;
    s->to = g_mainApp->getSessionHub()->GetMyJid().BareJid().Str();
    s->tablestate = "0";
    for (int k = 1; k <= 4; ++k) {
      auto seat = std::make_shared<SeatInfoStruct>();
      seat->index = k;
      // Seat 1 gets our own bare address and the others become bot-2 to bot-4, so the model can
      // find the player by comparing with the snapshot's "to".
      seat->player = k == 1 ? s->to : "bot-" + std::to_string(k) + "@tarsu.game.test";
      s->seats.push_back(seat);
    }
    controller_->onTableInformationReceived(s);
  }
  // How often the table was shown, or 0 without a table view. Tests compare it before and after an
  // action to detect a redraw.
  int Shown() {
    return controller_->getViewController() ? controller_->getViewController()->getTableShownCount()
                                            : 0;
  }

  ShownItems shown_;
};

// --- the listeners -------------------------------------------------------------

constexpr const char* kListenerOrder[] = {
    "tarsu:iq:tableinfo",          "tarsu:iq:broadcast:gamestart", "tarsu:iq:broadcast:turn",
    "tarsu:iq:updateseat",         "tarsu:iq:updatemoney",         "tarsu:iq:player_cards",
    "tarsu:iq:broadcast:move",     "tarsu:iq:broadcast:bid",       "tarsu:iq:broadcast:winner",
    "tarsu:iq:broadcast:leader",   "tarsu:iq:broadcast:challcolor", "tarsu:iq:standup",
    "tarsu:iq:announcedealer",     "tarsu:iq:broadcast:trumpcard", "tarsu:iq:gamemodeinfo",
    "tarsu:iq:userlevelup",        "tarsu:iq:dailybonus",          "tarsu:iq:gamestuff",
};

// The payload goes into a JSON string as it is, so it must not contain unescaped double quotes.
std::string Push(const std::string& ns, const std::string& payload) {
  return R"({"do": "push", "ns": ")" + ns + R"(", "payload": ")" + payload + R"("})";
}

TEST_F(TableSessionTest, EighteenListenersInOrderOnTheXmppThreadAtEachLogin) {
  // Every push is acknowledged once (the service counts a missing or second
  // answer as a violation) and reaches its handler. The two that the home
  // screen shows come before the table, which replaces the home screen.
  std::string pushes = Push("tarsu:iq:updatemoney", "<money>250</money><message>Initial money</message>") +
                       ", " + Push("tarsu:iq:gamestuff", "<gametutorialurl>https://t.test/</gametutorialurl>") +
                       ", " + Push("tarsu:iq:tableinfo", "<tablestate>0</tablestate>");
  // Starts at 1 because the snapshot, entry 0, is already in the script. Of the 17 remaining
  // entries two were placed first, so 15 are added here, which makes 18 pushes in all.
  for (size_t k = 1; k < 18; ++k) {
    const std::string ns = kListenerOrder[k];
    if (ns == "tarsu:iq:updatemoney" || ns == "tarsu:iq:gamestuff") continue;
    std::string payload;
    if (ns == "tarsu:iq:userlevelup") payload = "<newlevel>3</newlevel>";
    if (ns == "tarsu:iq:dailybonus") payload = "<today>2</today>";
    pushes += ", " + Push(ns, payload);
  }
  // The first session pushes all eighteen, the second a single money push with another amount, so
  // the two logins can be told apart by the chips.
  StartService(Scenario("", R"(, "sessions": [{"after_login": [)" + pushes +
                                R"(]}, {"after_login": [)" +
                                Push("tarsu:iq:updatemoney", "<money>300</money>") + "]}]"));
  // The observer is called on the XMPP thread while the test reads the vectors on its own, so both
  // sides take this lock.
  std::mutex lock;
  std::vector<std::string> made;
  std::vector<std::thread::id> threads;
  // Installed before the login, since the listeners are made in its course and the observer has to
  // see the first one.
  MainApp::setListenerObserver([&](const std::string& ns) {
    std::lock_guard<std::mutex> hold(lock);
    made.push_back(ns);
    threads.push_back(std::this_thread::get_id());
  });
  LogIn();
  ASSERT_TRUE(RunUntil([&] { return service_.Events("ack").size() >= 18; }));
  {
    std::lock_guard<std::mutex> hold(lock);
    ASSERT_EQ(made, std::vector<std::string>(std::begin(kListenerOrder), std::end(kListenerOrder)));
    // No listener may be made on the main thread, which is the one running this test.
    for (std::thread::id id : threads) EXPECT_NE(id, std::this_thread::get_id());
  }
  // The scripted snapshot names no sender, so the table's address comes out as that of the service
  // itself.
  EXPECT_EQ(controller_->getTableJid(), kService);
  ASSERT_NE(controller_->getViewController(), nullptr);
  // The table shows one item a second.
  ASSERT_TRUE(RunUntil([&] { return shown_.codes().size() >= 12; }));
  // Twelve of the eighteen pushes become items on the table. The other six, which are the
  // snapshot, money, game mode, level-up, daily bonus and game stuff, are checked through the
  // controller and the journal below.
  EXPECT_EQ(shown_.codes(),
            (std::vector<int>{ANIM_ROUND_START, ANIM_OTHER_TURN, ANIM_SEAT_UPDATE, ANIM_DEAL_HAND,
                              ANIM_CARD_PLAYED, ANIM_BIDS, ANIM_TRICK_WINNER, ANIM_SCOREBOARD,
                              ANIM_LEAD_SUIT, ANIM_STAND_UP, ANIM_DEALER, ANIM_TRUMP}));
  EXPECT_EQ(controller_->getMyChips(), 250);
  EXPECT_NE(controller_->getGameModeInfo(), nullptr);
  // The login's own entry is taken out because its place among the pushes depends on timing; the
  // order of the rest is fixed.
  std::erase(journal(), std::string("deeplinks"));
  EXPECT_EQ(journal(), (std::vector<std::string>{"chips 250", "info-button", "popup LevelUpdateLayer 3",
                                                 "popup DailyBonusLayer 2"}));

  // A second login makes a fresh set on the new client: one push, one handling.
  g_mainApp->DoLogoutMainApp(false);
  ASSERT_TRUE(RunUntil([] { return g_mainApp->getSessionHub()->IsLoggedIn(); }));
  // Only the second session pushes 300, so this wait proves that the new set of listeners is at
  // work.
  ASSERT_TRUE(RunUntil([&] { return controller_->getMyChips() == 300; }));
  // Leaves time for a second handling of the same push to show before the counts are taken.
  RunFor(100);
  // Eighteen acknowledgements from the first session and one from the second. A listener left over
  // from the first login would add to them.
  EXPECT_EQ(service_.Events("ack").size(), 19u);
  {
    std::lock_guard<std::mutex> hold(lock);
    // Two logins with eighteen listeners each.
    EXPECT_EQ(made.size(), 36u);
  }
  EXPECT_EQ(service_.Stop(), 0);
}

// --- requests ----------------------------------------------------------------------

TEST_F(TableSessionTest, NothingIsSentWhileTheSessionIsNotOpen) {
  StartService(Scenario(""));
  // The adapter is made by hand because StartLogin would also log in, and the requests below have
  // to be made before that.
  g_mainApp = new MainApp();
  g_mainApp->StartApp();
  controller_->JoinTable("false");
  controller_->JoinTrumpVariationTable("100");
  controller_->JoinPrivateTable("100", "3");
  controller_->SendIAmBack(kTable);
  controller_->SendTrumpCard("2");
  controller_->SendBetValue("3");
  controller_->SendCardThrow("7");
  controller_->leaveTable();
  controller_->ShowMessageDialog("Connecting to Tables ....");
  RunFor(100);
  // No answer and no refusal: the caller's status dialog stays.
  EXPECT_EQ(session_doubles::statusText().rfind("Connecting to Tables ....", 0), 0u);
  EXPECT_EQ(session_doubles::popupTexts(AppController::kPopUpDialogTag), "");
  // Dropped, not kept for the next session.
  LogIn();
  // Gives a request that had been kept back time to go out on the open session.
  RunFor(200);
  // One namespace for each of the eight requests made above.
  for (const char* ns : {"tarsu:iq:jointable", "tarsu:iq:jointrumpvariation",
                         "tarsu:iq:joinprivatetable", "tarsu:iq:iamback", "tarsu:iq:selecttrump",
                         "tarsu:iq:bidvalue", "tarsu:iq:throwcard", "tarsu:iq:leavetable"}) {
    EXPECT_TRUE(Requests(ns).empty()) << ns;
  }
  EXPECT_EQ(service_.Stop(), 0);
}

// The in-table requests, each answered and then refused: an answer goes to
// the head of the model's queue and ends the pending request (but the
// leave's acceptance, which is no event); a refusal also redraws the table
// from the model.
TEST_F(TableSessionTest, InTableAnswersAndRefusals) {
  // One row for each request: |prepare| puts the model into the state in which the action is
  // possible, |act| triggers it through the controller or the model, and |form| is what the stanza
  // must contain.
  struct Case {
    const char* name;
    const char* ns;
    std::function<void(AppController*)> prepare;  // the model's state for the action
    std::function<void(AppController*)> act;
    const char* form;  // a part of the request
  };
  const auto hand = [](AppController* c) {
    auto* h = new TarsuHandCardsReceivedStruct();
    h->card_list = {"5", "7"};
    c->onTarsuHandCardsReceived(h);
  };
  // Player and index match seat 1 of AtTable, and the list holds the card that the case throws, so
  // the model takes the turn as ours and the card as playable.
  const auto myTurn = [](AppController* c) {
    auto* t = new TurnReceivedStruct();
    t->playerid = c->getMyId();
    t->playerindex = 1;
    t->card_list = {"7"};
    c->OnPlayerTurnReceived(t);
  };
  const auto dealer = [](AppController* c) { c->onDealerPlayerReceived(new DealerInfoStruct()); };
  const Case cases[] = {
      {"bid", "tarsu:iq:bidvalue", hand, [](AppController* c) { c->SendBid(3); },
       "<value xmlns=\"tarsu:iq:bidvalue\">3</value>"},
      {"card", "tarsu:iq:throwcard", myTurn, [](AppController* c) { c->ThrowCard("7"); },
       "<card>7</card>"},
      {"trump", "tarsu:iq:selecttrump", dealer, [](AppController* c) { c->SendTrump("2"); },
       "<trump>2</trump>"},
      {"leave", "tarsu:iq:leavetable", [](AppController*) {},
       [](AppController* c) { c->getCurrentGame()->LeaveTable(); }, "tarsu:iq:leavetable"},
  };
  std::string rules;
  // Each namespace gets an accepting rule good for one request, followed by a lasting refusal. The
  // loop below must therefore try "accepted" before "refused".
  for (const Case& k : cases) {
    rules += std::string(rules.empty() ? "" : ", ") + R"({"ns": ")" + k.ns +
             R"(", "times": 1, "do": [{"do": "reply"}]}, )" + Answer(k.ns, "error");
  }
  StartService(Scenario(rules));
  LogIn();
  for (const Case& k : cases) {
    for (const bool refused : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (refused ? " refused" : " accepted"));
      // Each pass starts from a new snapshot, so it does not build on the table its predecessor
      // left behind.
      AtTable();
      k.prepare(controller_.get());
      // Lets frames run before the counts are taken, so that what the snapshot and the preparation
      // put on screen is not mistaken for the effect of the answer.
      RunFor(20);
      const int shown = Shown();
      const size_t before = Requests(k.ns).size();
      k.act(controller_.get());
      // The request has to be pending as soon as the action returns, before the service has seen
      // anything.
      ASSERT_NE(controller_->getCurrentGame()->getPendingRequest(), 0);
      ASSERT_TRUE(RunUntil([&] { return Requests(k.ns).size() == before + 1; }));
      const std::string sent = Requests(k.ns).back();
      // In-table requests go to the table's own address, whereas the joins are sent to the
      // service.
      EXPECT_NE(sent.find(std::string("to=\"") + kTable + "\""), std::string::npos) << sent;
      EXPECT_NE(sent.find(k.form), std::string::npos) << sent;
      // An accepted leave is the one case in which the request stays pending after its answer.
      const bool waitsOn = !refused && std::string(k.name) == "leave";
      if (!waitsOn) {
        ASSERT_TRUE(
            RunUntil([&] { return controller_->getCurrentGame()->getPendingRequest() == 0; }));
      }
      // Further frames, so that a late redraw or a late change of the pending request would still
      // be noticed.
      RunFor(50);
      EXPECT_EQ(controller_->getCurrentGame()->getPendingRequest() != 0, waitsOn);
      // A refusal shows the table exactly once more; an acceptance leaves the count as it was.
      EXPECT_EQ(Shown(), refused ? shown + 1 : shown);
    }
  }
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(TableSessionTest, TheLeaveButtonSendsTheLeaveEvenWithARequestOut) {
  // The leave goes to the table while the bid is out; both are refused
  // after the table was left, which changes nothing.
  StartService(Scenario(
      R"({"ns": "tarsu:iq:bidvalue", "do": [{"do": "reply", "type": "error", "delay_ms": 200}]},
         {"ns": "tarsu:iq:leavetable", "do": [{"do": "reply", "type": "error", "delay_ms": 200}]})"));
  LogIn();
  AtTable();
  auto* h = new TarsuHandCardsReceivedStruct();
  h->card_list = {"5"};
  controller_->onTarsuHandCardsReceived(h);
  controller_->SendBid(4);
  controller_->LeaveTableButtonClicked();
  // Game and view are gone as soon as the button handler returns, while both answers are still 200
  // ms away.
  EXPECT_EQ(controller_->getCurrentGame(), nullptr);
  EXPECT_EQ(controller_->getViewController(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return Requests("tarsu:iq:leavetable").size() == 1; }));
  EXPECT_NE(Requests("tarsu:iq:leavetable")[0].find(std::string("to=\"") + kTable + "\""),
            std::string::npos);
  // Three matched rules: the running-table check of the login, the bid and the leave.
  ASSERT_TRUE(RunUntil([&] { return service_.Events("matched").size() >= 3; }));
  // Longer than the 200 ms by which the refusals are delayed, so both have arrived before the
  // state is checked again.
  RunFor(400);
  EXPECT_EQ(controller_->getCurrentGame(), nullptr);
  EXPECT_EQ(controller_->getViewController(), nullptr);
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(TableSessionTest, ALeftTableFeedsNothingToTheOfflineGame) {
  // The leave is refused once the player is offline, and the left table
  // goes on pushing its hand and turn.
  StartService(Scenario(
      R"({"ns": "tarsu:iq:leavetable", "do": [{"do": "reply", "type": "error", "delay_ms": 100},
          {"do": "push", "ns": "tarsu:iq:player_cards", "from": "table-1@tarsu.game.test",
           "id": "h-old", "ack": "error", "payload": "<card_list><card>5</card></card_list>"},
          {"do": "push", "ns": "tarsu:iq:broadcast:turn", "from": "table-1@tarsu.game.test",
           "id": "t-old", "ack": "error", "payload": "<playerid>1</playerid><playerindex>1</playerindex>"},
          {"do": "push", "ns": "tarsu:iq:updatemoney", "id": "m1", "payload": "<money>5</money>"}]})"));
  LogIn();
  AtTable();
  controller_->LeaveTableButtonClicked();
  controller_->playOffline();
  // Shorter than the 100 ms before the refusal, so the state recorded next is that of the offline
  // game before the left table interferes.
  RunFor(20);
  TarsuGame* offline = controller_->getCurrentGame();
  ASSERT_NE(offline, nullptr);
  const auto* hand = offline->getHandCards();
  // The cards are copied, not just the pointer, because the model may replace its hand; further
  // down the pointer is fetched again for the comparison.
  const std::vector<std::string> cards = hand ? hand->card_list : std::vector<std::string>();
  const int shown = Shown();
  // The money push behind them is taken: by then the others were judged.
  ASSERT_TRUE(RunUntil([&] { return controller_->getMyChips() == 5; }));
  // The 5 chips come from the last push of the script. It is sent in the service's name and not
  // the table's, and is still accepted while the player is offline.
  RunFor(50);
  EXPECT_EQ(controller_->getCurrentGame(), offline);
  hand = offline->getHandCards();
  EXPECT_EQ(hand ? hand->card_list : std::vector<std::string>(), cards);
  // The refused leave redraws nothing.
  EXPECT_EQ(Shown(), shown);
  // The left table's pushes were refused.
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(TableSessionTest, IAmBackGoesToTheGivenTableAndOnlyItsAcceptanceReachesTheModel) {
  StartService(Scenario(R"({"ns": "tarsu:iq:iamback", "times": 1, "do": [{"do": "reply"}]}, )" +
                        Answer("tarsu:iq:iamback", "error")));
  LogIn();
  AtTable();
  // Counts how often the return to the table was shown since the start of the test, over both
  // passes.
  auto backs = [&] {
    const std::vector<int>& codes = shown_.codes();
    return std::count(codes.begin(), codes.end(), ANIM_BACK_ON_TABLE);
  };
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "accepted");
    // The baseline is taken before sending, since the login has already matched a rule and the
    // second pass comes on top of the first.
    const size_t matched = service_.Events("matched").size();
    controller_->SendIAmBack(kTable);
    ASSERT_TRUE(RunUntil([&] { return service_.Events("matched").size() == matched + 1; }));
    const std::string sent = Requests("tarsu:iq:iamback").back();
    EXPECT_NE(sent.find(std::string("to=\"") + kTable + "\""), std::string::npos) << sent;
    if (!refused) {
      ASSERT_TRUE(RunUntil([&] { return backs() == 1; }));
    }
    RunFor(100);
    // The same number holds in both passes: the acceptance adds one, and the refusal must leave it
    // at one.
    EXPECT_EQ(backs(), 1);
  }
  EXPECT_EQ(service_.Stop(), 0);
}

// Returns null when no layer is running, when no dialog is open, or when the child with that tag
// is of another type, so tests can use it as a wait condition.
PopUpDialog* OpenPopup() {
  vistrel::Node* layer = RunningMainLayer();
  return layer ? dynamic_cast<PopUpDialog*>(layer->getChildByTag(AppController::kPopUpDialogTag))
               : nullptr;
}

void TapPositive(PopUpDialog* d) {
  // The panel is on the dialog's dimming layer.
  vistrel::Node* panel = nullptr;
  // The panel is a grandchild of the dialog, so each direct child is asked for it and the first
  // match is kept.
  for (vistrel::Node* child : d->getChildren()) {
    if (!panel) panel = child->getChildByTag(PopUpDialog::kPanelTag);
  }
  ASSERT_NE(panel, nullptr);
  vistrel::Node* row = panel->getChildByTag(PopUpDialog::kButtonRowTag);
  ASSERT_NE(row, nullptr);
  vistrel::Node* button = row->getChildByTag(PopUpDialog::kPositiveTag);
  ASSERT_NE(button, nullptr);
  const vistrel::Rect box = button->getBoundingBox();
  // The bounding box is in the coordinates of the button's parent, so it is the parent that
  // converts the middle of the box into the world position to tap.
  vistrel::testing::tap(
      button->getParent()->convertToWorldSpace(vistrel::Vec2(box.getMidX(), box.getMidY())));
}

TEST_F(TableSessionTest, JoinsAcceptedAndRefused) {
  const std::string text =
      "Ravlen Pellvarn|Sorry, you cannot sit at this table\n because you have don't have enough "
      "chips.";
  // |popup| is the full text expected on refusal, its parts joined by "|". The public join offers
  // an OK button besides the X, the trump variation only the X, and the private join shows no
  // dialog.
  struct Case {
    const char* ns;
    std::function<void(AppController*)> join;
    const char* form;
    std::string popup;  // "" for none
  };
  const Case cases[] = {
      {"tarsu:iq:jointable", [](AppController* c) { c->JoinTable("false"); },
       "<bet_value xmlns=\"tarsu:iq:jointable\">false</bet_value>", text + "|X|OK"},
      {"tarsu:iq:jointrumpvariation", [](AppController* c) { c->JoinTrumpVariationTable("500"); },
       "<bet_value xmlns=\"tarsu:iq:jointrumpvariation\">500</bet_value>", text + "|X"},
      {"tarsu:iq:joinprivatetable", [](AppController* c) { c->JoinPrivateTable("200", "3"); },
       "<round xmlns=\"tarsu:iq:joinprivatetable\">3</round>", ""},
  };
  std::string rules;
  // As in the in-table test, the first request of each kind is accepted and the later ones are
  // refused.
  for (const Case& k : cases) {
    rules += std::string(rules.empty() ? "" : ", ") + R"({"ns": ")" + k.ns +
             R"(", "times": 1, "do": [{"do": "reply", "payload": "<message>Joined</message>"}]}, )" +
             Answer(k.ns, "error");
  }
  StartService(Scenario(rules));
  LogIn();
  for (const Case& k : cases) {
    for (const bool refused : {false, true}) {
      SCOPED_TRACE(std::string(k.ns) + (refused ? " refused" : " accepted"));
      // A dialog left by the previous refusal would be read as this pass's result, so it is
      // removed first.
      if (PopUpDialog* open = OpenPopup()) open->removeFromParent();
      controller_->playOffline();
      Frame();
      controller_->ShowMessageDialog("Connecting to Tables ....");
      const size_t before = Requests(k.ns).size();
      k.join(controller_.get());
      // The join ends the offline mode at once, without waiting for the service's answer.
      EXPECT_FALSE(controller_->isPlayingOffline());
      ASSERT_TRUE(RunUntil([&] { return Requests(k.ns).size() == before + 1; }));
      const std::string sent = Requests(k.ns).back();
      EXPECT_NE(sent.find(std::string("to=\"") + kService + "\""), std::string::npos) << sent;
      EXPECT_NE(sent.find(k.form), std::string::npos) << sent;
      RunFor(100);
      // Accepted: the caller's status dialog waits for the table.
      EXPECT_EQ(session_doubles::statusText().empty(), refused);
      EXPECT_EQ(session_doubles::popupTexts(AppController::kPopUpDialogTag),
                refused ? k.popup : "");
      // The offline table, on display when the join was asked, stays.
      EXPECT_NE(dynamic_cast<GameScene*>(RunningMainLayer()), nullptr);
    }
  }
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(TableSessionTest, ThePublicRefusalsOkOpensAFreshHomeScreenAndOtherwiseOnlyCloses) {
  StartService(Scenario(Answer("tarsu:iq:jointable", "error")));
  LogIn();
  // The layer's address stands for the screen: the same pointer means the home screen stayed,
  // another one means it was replaced.
  vistrel::Node* home = RunningMainLayer();
  // The back key, then a touch outside: the dialog closes, the screen stays.
  for (int way = 0; way < 2; ++way) {
    controller_->JoinTable("100");
    ASSERT_TRUE(RunUntil([] { return OpenPopup() != nullptr; }));
    if (way == 0) {
      vistrel::testing::pressKey(vistrel::EventKeyboard::KeyCode::KEY_BACK);
    } else {
      // A point close to the corner of the screen, outside the dialog's panel.
      vistrel::testing::tap(vistrel::Vec2(5, 5));
    }
    ASSERT_TRUE(RunUntil([] { return OpenPopup() == nullptr; }));
    EXPECT_EQ(RunningMainLayer(), home);
  }
  journal().clear();
  controller_->JoinTable("100");
  ASSERT_TRUE(RunUntil([] { return OpenPopup() != nullptr; }));
  TapPositive(OpenPopup());
  // Unlike the two ways of closing tried above, the OK button must bring up a different layer,
  // which is again the main scene.
  ASSERT_TRUE(RunUntil([&] { return RunningMainLayer() != home; }));
  EXPECT_EQ(session_doubles::screenName(), "MainScene");
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(TableSessionTest, TheLeaderboardKeepsTheLastAnswerAndLogsEachOutcome) {
  // Attributes use single quotes because the row is pasted into a JSON string, where a double
  // quote would end it.
  const std::string row = "<leader rank='1'><user>u1</user><name>First</name></leader>";
  StartService(Scenario(
      R"({"ns": "tarsu:iq:fbleaderboard", "times": 1, "do": [{"do": "reply", "payload": ")" + row +
      R"("}]}, {"ns": "tarsu:iq:fbleaderboard", "times": 1, "do": [{"do": "reply", "payload": "<leader rank='1'><user>u2</user></leader>"}]}, )" +
      Answer("tarsu:iq:fbleaderboard", "error")));
  fenn::android::PlatformLog::clear();
  // The outcomes are counted through log entries, so tracing is switched on for this test and the
  // previous mask is put back at the end.
  ravlen::Log* log = ravlen::Log::getInstance();
  const unsigned mask = log->getLogMask();
  log->setLogMask(mask | ravlen::Log::LOG_LEVEL_TRACE);
  // The login asks once.
  LogIn();
  // The login's own request uses up the first rule, which leaves "u2" for the next request and the
  // refusal for the one after.
  ASSERT_TRUE(RunUntil([&] { return controller_->getLeaderBoard() != nullptr; }));
  ASSERT_EQ(controller_->getLeaderBoard()->leader.size(), 1u);
  EXPECT_EQ(controller_->getLeaderBoard()->leader[0].user, "u1");
  controller_->SendLeaderBoardRequest();
  ASSERT_TRUE(RunUntil([&] { return controller_->getLeaderBoard()->leader[0].user == "u2"; }));
  // Still a single row: the new answer replaced the stored one and was not added to it.
  EXPECT_EQ(controller_->getLeaderBoard()->leader.size(), 1u);
  // One entry for each of the two accepted answers.
  EXPECT_EQ(fenn::android::PlatformLog::entriesWithTag("Tag1").size(), 2u);
  // A refusal keeps the stored answer.
  controller_->SendLeaderBoardRequest();
  // The refusal changes nothing in the controller that could be waited for, so its log entry
  // serves as the signal.
  ASSERT_TRUE(RunUntil(
      [] { return fenn::android::PlatformLog::entriesWithTag("Tag2").size() == 1; }));
  EXPECT_EQ(controller_->getLeaderBoard()->leader[0].user, "u2");
  log->setLogMask(mask);
  EXPECT_EQ(service_.Stop(), 0);
}

}  // namespace
