// The table screen against the scripted game service on loopback: the trump
// chosen by a touch on the picker, another seat's choice seen as a notice,
// the way back after a stand-up, and the bid tapped on the picker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GamePlayLayer.h"
#include "Classes/MenuLayer.h"
#include "Classes/PopUpDialog.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/ScoreBoardLayer.h"
#include "Classes/SelectCall.h"
#include "Classes/GameScene.h"
#include "Classes/MainApp.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "Classes/tests/shown_items.h"
#include "Classes/tests/table_layers_support.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "Classes/tests/table_session_fixture.h"
#include "platform/engine/vistrel.h"
#include "shared/session/cjabber.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using namespace vistrel;
using namespace table_layers_test;
using vistrel::testing::tap;

constexpr char kTable[] = "table-7@tarsu.game.test";

// True when |sent| is exactly |head|, |idStem| and a number, then |tail|:
// a request whose id counts on from the task's name.
bool IsRequest(const std::string& sent, const std::string& head, const std::string& idStem,
               const std::string& tail) {
  const std::string start = head + idStem;
  // The length check keeps the start and the tail from overlapping, and keeps the subtraction in
  // the next step from going below zero.
  if (sent.rfind(start, 0) != 0 || sent.size() < start.size() + tail.size()) return false;
  const std::string digits = sent.substr(start.size(), sent.size() - start.size() - tail.size());
  // The test for empty is needed, because an empty string has no character outside the digits
  // either. An id that ends in 7 leaves "7" and passes; one without a number fails.
  return !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos &&
         sent.compare(sent.size() - tail.size(), tail.size(), tail) == 0;
}

// Plays the client against a scripted service. A test starts the service, logs in, joins a table,
// touches the real nodes and then waits both for the stanza the service received and for the item
// the service's answer puts on screen.
class TableScreenServiceTest : public table_test::TableSessionFixture<> {
 protected:
  void SetUp() override {
    // The base fixture is set up first, since the settings below act on the engine's Director and
    // its view.
    table_test::TableSessionFixture<>::SetUp();
    Label::setMetrics(Label::Metrics::FIXED);
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
    fenn_snapshot::useAssetPack("");
  }

  // Starts the service on the example scenario |name| and logs in as a guest.
  void StartAndLogIn(const std::string& name) {
    ASSERT_TRUE(service_.Start({fake_service::ScenarioPath(name)})) << service_.error();
    // The port is known once the service has started, and it must be in the connection settings
    // before the login opens a connection.
    MainApp::connection().serverPort = service_.port();
    LogIn();
  }
  void LogIn() {
    StartLogin();
    ASSERT_TRUE(RunUntil([] { return g_mainApp->getSessionHub()->IsLoggedIn(); }));
    // The hub reports the login before its follow-up is through. Waiting for this journal entry as
    // well keeps the rest of the login from mixing with a test's own steps.
    ASSERT_TRUE(RunUntil([] { return Journaled("deeplinks"); }));
  }

  GamePlayLayer* layer() const {
    TarsuViewController* view = controller_->getViewController();
    // Yields null as long as any link of the chain is missing, so it can be polled in RunUntil
    // before the table exists.
    return view && view->getGameScene() ? view->getGameScene()->getGamePlayLayer() : nullptr;
  }
  TarsuGame* copy() const {
    TarsuViewController* view = controller_->getViewController();
    return view ? view->getTarsuGame() : nullptr;
  }
  Node* background() const { return layer() ? layer()->getBackground() : nullptr; }
  // Searches all items recorded so far. An item shown earlier in the test keeps this true, so it
  // can't be used to wait for a second one of the same code.
  bool Shown(int code) const {
    for (int shown : items_.codes()) {
      if (shown == code) return true;
    }
    return false;
  }
  // The client's stanzas that carry |ns|.
  std::vector<std::string> Requests(const std::string& ns) {
    std::vector<std::string> found;
    for (const std::string& s : service_.ClientStanzas()) {
      // The quotes are part of the search, so a longer namespace that merely begins with |ns|
      // doesn't match. A stanza that repeats the namespace in its children is still listed once.
      if (s.find("\"" + ns + "\"") != std::string::npos) found.push_back(s);
    }
    return found;
  }
  // Waits for the table built from the service's snapshot and its first
  // item after it, |code|.
  void WaitForTableAnd(int code) {
    // Both conditions are needed: the layer shows that the table was built, the item that the
    // service's script has got as far as the test wants.
    ASSERT_TRUE(RunUntil([&] { return layer() != nullptr && Shown(code); }));
    // The dialog put up for joining is dropped here, before the tests tap on the table.
    DropStatusDialog();
  }

  ShownItems items_;
};

TEST_F(TableScreenServiceTest, TheSuitPressedOnThePickerIsTheTrumpRequest) {
  StartAndLogIn("table_trump_chooser.json");
  controller_->JoinTrumpVariationTable("500");
  WaitForTableAnd(ANIM_DEALER);
  ASSERT_NE(copy()->getDealerInfo(), nullptr);
  // The dealer's move drew the picker.
  Node* panel = background()->getChildByTag(table_tags::kTrumpPanel);
  ASSERT_NE(panel, nullptr);
  std::vector<Node*> buttons;
  for (Node* child : panel->getChildren()) {
    if (dynamic_cast<ui::Button*>(child)) buttons.push_back(child);
  }
  // Fatal, because the test goes on to index the list.
  ASSERT_EQ(buttons.size(), 4u);
  // Index 2 is the third button, and the request carries the same number: buttons map to trumps 0
  // to 3 in child order.
  tap(ScreenCentre(buttons[2]));
  ASSERT_TRUE(RunUntil([&] { return Requests("tarsu:iq:selecttrump").size() == 1; }));
  const std::string sent = Requests("tarsu:iq:selecttrump")[0];
  EXPECT_TRUE(IsRequest(sent, std::string("<iq type=\"set\" to=\"") + kTable + "\" id=\"",
                        "N12Tarsu_Jabber18TrumpSelectionTaskE",
                        "\"><query xmlns=\"tarsu:iq:selecttrump\"><trump>2</trump></query></iq>"))
      << sent;
  // The announcement reaches the table's copy of the model.
  ASSERT_TRUE(RunUntil([&] { return Shown(ANIM_TRUMP) && copy()->getTrumpCard() && *copy()->getTrumpCard() == "2"; }));
  EXPECT_EQ(service_.Stop(), 0);
}

// A hosted one-round table with bid and turn times no machine runs out of,
// that names its dealer or (|dealer| false) none.
std::string HostedTable(bool dealer) {
  // |dealer| fills in the one value that varies. The literal stops right before it, and the
  // closing braces that follow end the table and then the whole object. The player has 120 seconds
  // to bid and 60 to play, while the service's own steps take 50 ms.
  return std::string(R"({"name": "hosted", "service_jid": "tarsu.game.test",
  "login": {"domain": "guest.game.test"},
  "requests": [{"ns": "game:iq:activetable", "type": "get", "do": [{"do": "reply", "payload": ""}]}],
  "table": {"seed": 7, "jid": "table-7@tarsu.game.test", "rounds": 1, "start_ms": 200,
            "bid_ms": 120000, "turn_ms": 60000, "step_ms": 50, "announce_dealer": )") +
         (dealer ? "true" : "false") + "}}";
}

// The parameter says whether the service announces a dealer. The same expectations run for both
// values, so bidding must not depend on the dealer being named.
class HostedTableTest : public TableScreenServiceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HostedTableTest, TheBidTappedOnThePickerIsTheBidRequest) {
  StartService(HostedTable(GetParam()));
  LogIn();
  controller_->JoinTable("500");
  // Waits for the dealt hand and not for the dealer item, because one of the two variants names no
  // dealer.
  WaitForTableAnd(ANIM_DEAL_HAND);
  // The picker opens once the dealt hand is drawn.
  ASSERT_TRUE(RunUntil([&] { return layer()->getChildByTag(SelectCall::kTag) != nullptr; }));
  EXPECT_EQ(layer()->getHandCards().size(), 13u);
  auto* picker = static_cast<SelectCall*>(layer()->getChildByTag(SelectCall::kTag));
  Label* three = nullptr;
  // Looks through the picker's menus in order and keeps the first label that reads "3", so a later
  // menu with the same text can't replace it.
  for (Node* child : picker->getPickerBase()->getChildren()) {
    if (dynamic_cast<Menu*>(child) && !three) three = ByText(child, "3");
  }
  ASSERT_NE(three, nullptr);
  // The label is just the caption; its parent is the item that takes the touch.
  tap(ScreenCentre(three->getParent()));
  ASSERT_TRUE(RunUntil([&] { return Requests("tarsu:iq:bidvalue").size() == 1; }));
  const std::string sent = Requests("tarsu:iq:bidvalue")[0];
  EXPECT_TRUE(IsRequest(sent, std::string("<iq type=\"set\" to=\"") + kTable + "\" id=\"",
                        "N12Tarsu_Jabber16SendBetValueTaskE",
                        "\"><query xmlns=\"tarsu:iq:bidvalue\"><value xmlns=\"tarsu:iq:bidvalue\">3</value>"
                        "</query></iq>"))
      << sent;
  // The table's bids name it as the player's, and the picker goes with them.
  ASSERT_TRUE(RunUntil([&] { return Shown(ANIM_BIDS); }));
  ASSERT_NE(copy()->getBids(), nullptr);
  // Remains 0 if the bids have no row for seat 1, the player's own seat, and the comparison with 3
  // then fails.
  int mine = 0;
  for (const Tarsu_Jabber::SeatRow& seat : copy()->getBids()->seats) {
    if (seat->index == 1) mine = seat->bid;
  }
  EXPECT_EQ(mine, 3);
  EXPECT_EQ(layer()->getChildByTag(SelectCall::kTag), nullptr);
  // Counted again after the bids have arrived, so a second request sent in the meantime would be
  // noticed.
  EXPECT_EQ(Requests("tarsu:iq:bidvalue").size(), 1u);
  EXPECT_EQ(service_.Stop(), 0);
}

INSTANTIATE_TEST_SUITE_P(Dealer, HostedTableTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Becomes the suffix of the test's name: Named when the dealer is
                           // announced, Unnamed when not.
                           return info.param ? std::string("Named") : std::string("Unnamed");
                         });

TEST_F(TableScreenServiceTest, AnotherSeatChoosesWhileThePlayerSeesTheNotice) {
  StartAndLogIn("table_trump_other.json");
  controller_->JoinTrumpVariationTable("500");
  // The table as the dealer's move left it, just before the choice shows:
  // looked at then, however soon the choice follows.
  std::string notice;
  // Starts as true, and the notice as empty, so that both checks fail if the observer never gets
  // to look at the table.
  bool picker = true;
  struct ObserverGuard {
    // The observer captures locals of this test by reference. Clearing it in a destructor also
    // covers the early return of a failed ASSERT, and since the guard is declared after those
    // locals, it runs before they are gone.
    ~ObserverGuard() { TarsuViewController::setBeforeArrivalObserver(nullptr); }
  } guard;
  TarsuViewController::setBeforeArrivalObserver([&](const TarsuAnimations& item) {
    // Passes over the items before the trump. At this moment the trump is about to be shown, so
    // the table still looks the way the dealer's move left it.
    if (item.getEvent() != ANIM_TRUMP || layer() == nullptr) return;
    notice = Texts(layer()->getTable()->getChildByTag(table_tags::kNoticeBar));
    picker = background()->getChildByTag(table_tags::kTrumpPanel) != nullptr;
  });
  WaitForTableAnd(ANIM_DEALER);
  ASSERT_TRUE(RunUntil([&] { return Shown(ANIM_TRUMP); }));
  // The dealer's move put up the notice and no picker.
  EXPECT_EQ(notice, "Bea is choosing the trump suit");
  EXPECT_FALSE(picker);
  ASSERT_NE(copy()->getTrumpCard(), nullptr);
  EXPECT_EQ(*copy()->getTrumpCard(), "1");
  // The trump "1" came from the service alone: this client saw the choice but sent no request for
  // it.
  EXPECT_TRUE(Requests("tarsu:iq:selecttrump").empty());
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(TableScreenServiceTest, IAmBackAfterAStandUp) {
  StartAndLogIn("table_stand_up.json");
  controller_->JoinTable("500");
  WaitForTableAnd(ANIM_STAND_UP);
  Label* caption = ByText(layer()->getChildByTag(table_tags::kIAmBack), "I AM BACK");
  ASSERT_NE(caption, nullptr);
  // The tap goes to the caption's parent, which is the button itself.
  tap(ScreenCentre(caption->getParent()));
  // The button disappears with the tap, before the service has answered. The item for being back
  // on the table follows later.
  EXPECT_EQ(layer()->getChildByTag(table_tags::kIAmBack), nullptr);
  ASSERT_TRUE(RunUntil([&] { return Requests("tarsu:iq:iamback").size() == 1; }));
  const std::string sent = Requests("tarsu:iq:iamback")[0];
  EXPECT_TRUE(IsRequest(sent, std::string("<iq type=\"set\" to=\"") + kTable + "\" id=\"",
                        "N12Tarsu_Jabber15SendIAmBackTaskE", "\"><query xmlns=\"tarsu:iq:iamback\"/></iq>"))
      << sent;
  ASSERT_TRUE(RunUntil([&] { return Shown(ANIM_BACK_ON_TABLE); }));
  EXPECT_EQ(service_.Stop(), 0);
}

// Joins that answer at once, without a table.
constexpr char kJoins[] = R"({"name": "joins", "service_jid": "tarsu.game.test",
  "login": {"domain": "guest.game.test"},
  "requests": [
    {"ns": "game:iq:activetable", "type": "get", "do": [{"do": "reply", "payload": ""}]},
    {"ns": "tarsu:iq:jointable", "do": [{"do": "reply", "payload": "<message>Joined</message>"}]},
    {"ns": "tarsu:iq:jointrumpvariation", "do": [{"do": "reply", "payload": "<message>Joined</message>"}]},
    {"ns": "tarsu:iq:joinprivatetable", "do": [{"do": "reply", "payload": "<message>Joined</message>"}]}
  ]})";

TEST_F(TableScreenServiceTest, PlayAgainJoinsATableOfTheKindJustPlayed) {
  struct Case {
    const char* type;
    const char* publicBoot;
    const char* privateBoot;
    const char* ns;
    const char* query;  // the join's query as sent
  };
  // The type of the table just played selects both the request and its boot. A public table
  // without a default boot sends "false". The trump variation takes the public boot, 1000. The
  // private table takes its own, 2000 and not 1000, and adds its 3 rounds.
  const Case cases[] = {
      {"public", "", "", "tarsu:iq:jointable",
       "<query xmlns=\"tarsu:iq:jointable\"><bet_value xmlns=\"tarsu:iq:jointable\">false</bet_value>"
       "<message xmlns=\"tarsu:iq:jointable\"/></query>"},
      {"trump_variation", "1000", "", "tarsu:iq:jointrumpvariation",
       "<query xmlns=\"tarsu:iq:jointrumpvariation\"><bet_value xmlns=\"tarsu:iq:jointrumpvariation\">1000"
       "</bet_value><message xmlns=\"tarsu:iq:jointrumpvariation\"/></query>"},
      {"private", "1000", "2000", "tarsu:iq:joinprivatetable",
       "<query xmlns=\"tarsu:iq:joinprivatetable\"><message xmlns=\"tarsu:iq:joinprivatetable\"/>"
       "<bet_value xmlns=\"tarsu:iq:joinprivatetable\">2000</bet_value>"
       "<round xmlns=\"tarsu:iq:joinprivatetable\">3</round></query>"},
  };
  // One service and one login serve all the cases; the stanzas pile up from case to case.
  StartService(kJoins);
  LogIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto* modes = new Tarsu_Jabber::GameModeInfoStruct();
    modes->public_table.default_boot = c.publicBoot;
    modes->private_table.default_boot = c.privateBoot;
    modes->private_table.variation_rounds = 3;
    // Sent before the table, so that the boots of this case are in place when the button is
    // pressed.
    controller_->onGameModeInfoReceived(modes);
    auto* snapshot = new Tarsu_Jabber::TableInfoStruct();
    snapshot->from = kTable;
    // Addressed to the bare id of the logged-in player, without the resource.
    snapshot->to = g_mainApp->getSessionHub()->GetMyJid().BareJid().Str();
    snapshot->type = c.type;
    snapshot->max_rounds = 2;
    controller_->onTableInformationReceived(snapshot);
    ASSERT_TRUE(RunUntil([&] { return layer() != nullptr; }));
    DropStatusDialog();
    Tarsu_Jabber::ScoreBoardInfoStruct board;
    auto row = std::make_shared<Tarsu_Jabber::SeatInfoStruct>();
    row->index = 1;
    board.rounds[2] = {row};
    // Round 2 equals the snapshot's max_rounds, so this is the scoreboard of the last round.
    board.current_round = 2;
    layer()->ShowScoreBoardLayer(&board, false, false);
    Node* again = ByImage(layer()->getChildByTag(ScoreBoardLayer::kTag), "ResultScreen/PlayAgain.png");
    ASSERT_NE(again, nullptr);
    tap(ScreenCentre(again));
    // Both checks come right after the tap: the old table is dropped and the status is up before
    // the service has replied to the join.
    EXPECT_EQ(controller_->getCurrentGame(), nullptr);
    EXPECT_EQ(session_doubles::statusText(), "Connecting To Tables");
    ASSERT_TRUE(RunUntil([&] { return Requests(c.ns).size() == 1; }));
    // A count of 1 works although earlier requests are still listed, as the cases use different
    // namespaces. Only the query is compared, because the id changes.
    EXPECT_NE(Requests(c.ns)[0].find(c.query), std::string::npos) << Requests(c.ns)[0];
  }
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(TableScreenServiceTest, LeavingTheOfflineTableWhileLoggedInGoesHome) {
  StartService(kJoins);
  LogIn();
  controller_->playOffline();
  ASSERT_TRUE(RunUntil([&] { return layer() != nullptr; }));
  // Opens the menu by calling the button's handler with the end of a touch, without a real tap.
  layer()->MenuButtonPressed(nullptr, GamePlayLayer::TouchType::ENDED);
  MenuLayer* menu = nullptr;
  for (Node* child : layer()->getChildren()) {
    if (auto* found = dynamic_cast<MenuLayer*>(child)) menu = found;
  }
  ASSERT_NE(menu, nullptr);
  menu->BackButtonClicked(nullptr, MenuLayer::kExitEntry);
  // The question hangs on the running main layer, not on the table layer or the menu.
  auto* dialog = dynamic_cast<PopUpDialog*>(RunningMainLayer()->getChildByTag(MenuLayer::kExitDialogTag));
  ASSERT_NE(dialog, nullptr);
  // Cleared just before the answer, so the journal compared below holds what pressing yes caused
  // and nothing from the offline table.
  session_doubles::journal().clear();
  Node* yes = nullptr;
  // A lambda can't refer to itself by name, so it is handed to itself as |self| to walk the tree.
  // Both the tag and the type must match, which rules out another kind of node that carries the
  // same tag.
  const auto find = [&yes](const auto& self, Node* node) -> void {
    if (node->getTag() == PopUpDialog::kPositiveTag && dynamic_cast<MenuItem*>(node)) yes = node;
    for (Node* child : node->getChildren()) self(self, child);
  };
  find(find, dialog);
  ASSERT_NE(yes, nullptr);
  tap(ScreenCentre(yes));
  // Yes leads straight to the main scene. With the session logged in, no other journalled step may
  // come before or after it.
  EXPECT_EQ(session_doubles::journal(), (std::vector<std::string>{"scene MainScene"}));
  EXPECT_FALSE(controller_->isPlayingOffline());
  EXPECT_EQ(controller_->getCurrentGame(), nullptr);
  EXPECT_EQ(service_.Stop(), 0);
}

}  // namespace
