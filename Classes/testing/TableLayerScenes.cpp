// Named scenes of the table's layers and popups for the snapshot program and
// the golden pictures: the bid picker, the trump picker and its notice,
// I-am-back, the player panel, the boards between rounds and at the end, the
// in-game menu with its exit question, the table information, the generic and
// status dialogs over the table, the not-your-turn bar and a chosen bid and trump.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/GamePlayLayer.h"
#include "Classes/GameScene.h"
#include "Classes/LoadingDialog.h"
#include "Classes/MainApp.h"
#include "Classes/MenuLayer.h"
#include "Classes/PlayerSprite.h"
#include "Classes/PopUpDialog.h"
#include "Classes/SelectCall.h"
#include "Classes/TarsuJabberRecords.h"
#include "Classes/TarsuViewController.h"
#include "platform/engine/director.h"
#include "platform/engine/glview.h"
#include "platform/engine/label.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/testing/engine_test_support.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using namespace vistrel;
using Tarsu_Jabber::SeatInfoStruct;
using Tarsu_Jabber::TableInfoStruct;

// Builds pictures of the table's layers from records made up here instead of a live session. A
// scene's builder fills a table record and hands it to Show, which creates the shared controller,
// gives it the record and polls until the table layer runs. Then the status dialog is dropped, the
// poll stops and the scene's own step opens its popup or presses its button. End removes the poll
// and the controller again.
constexpr char kMe[] = "me@game.test";
// Together with the controller's address this key names the poll's timer, so Show and End must use
// the same pair to stop it.
constexpr char kSetUp[] = "table-layer-set-up";

std::unique_ptr<AppController>& Controller() {
  static std::unique_ptr<AppController> controller;
  return controller;
}

// Gives null while the controller, its view or its game scene is missing, or while the scene isn't
// running yet. Show's poll takes that null as a sign to try again on the next frame.
GamePlayLayer* TableLayer() {
  TarsuViewController* view = Controller() ? Controller()->getViewController() : nullptr;
  GameScene* scene = view ? view->getGameScene() : nullptr;
  return scene && scene->isRunning() ? scene->getGamePlayLayer() : nullptr;
}

// A full online table of |type| in |state| for the player in seat 1.
TableInfoStruct* Table(const std::string& type, const std::string& state) {
  // Nothing in this file deletes the record: Show passes the bare pointer on to the controller and
  // doesn't touch it afterwards.
  auto* table = new TableInfoStruct();
  table->from = "table-3@tarsu.game.test";
  table->to = kMe;
  table->tablestate = state;
  table->type = type;
  table->boot_value = "500";
  table->penalty_chips = "250";
  table->win_pot = "2000";
  table->max_rounds = 5;
  table->maxplayers = "4";
  table->bid_type = "2";
  table->information =
      "Five rounds of thirteen tricks. Bid the tricks you will take: a bid made scores the bid and a tenth for "
      "each trick over it, a bid missed loses the bid. The best total after the last round takes the pot.";
  const char* names[] = {"You", "Arlo", "Bea", "Dov"};
  for (int index = 1; index <= 4; ++index) {
    auto seat = std::make_shared<SeatInfoStruct>();
    seat->index = index;
    seat->player = index == 1 ? std::string(kMe) : "player-" + std::to_string(index) + "@game.test";
    seat->name = names[index - 1];
    seat->money = index == 1 ? "12500" : "8000";
    seat->level = std::to_string(3 + index);
    seat->Winpercent = "58";
    seat->last5win = {"W", "L", "W", "-", "L"};
    table->seats.push_back(seat);
  }
  // The dealer of the round: the pot shows on the table-information plate.
  table->announcedealer.dealer = "player-4@game.test";
  return table;
}

// Deadlines in the records are absolute times in seconds, so the scenes add the wanted countdown
// to this: Now() + 12.4 ends 12.4 seconds after the call.
double Now() { return MainApp::GetUTCTimeIntervalSince1970(); }

// The thirteen cards dealt to the player.
const std::vector<std::string> kHand = {"40", "52", "45", "27", "36", "31", "14", "23", "18", "1", "13", "9", "3"};

// A table of |type| in |state| with the dealt hand of round 1.
TableInfoStruct* DealtTable(const std::string& type, const std::string& state) {
  TableInfoStruct* table = Table(type, state);
  table->hand.round_no = 1;
  table->hand.card_list = kHand;
  return table;
}

// The first node under |root|, depth first, whose label child reads |text|.
Node* WithLabel(Node* root, const std::string& text) {
  // The result is the parent of the label, not the label itself, so a search for "3" gives the
  // button that carries that text. The match is exact: "13" doesn't count.
  for (Node* child : root->getChildren()) {
    if (auto* label = dynamic_cast<Label*>(child); label && label->getString() == text) return root;
    if (Node* found = WithLabel(child, text)) return found;
  }
  return nullptr;
}

// The first node under |root|, depth first, with |tag|.
Node* WithTag(Node* root, int tag) {
  // Unlike WithLabel this gives the matching node itself. The root's own tag isn't compared.
  for (Node* child : root->getChildren()) {
    if (child->getTag() == tag) return child;
    if (Node* found = WithTag(child, tag)) return found;
  }
  return nullptr;
}

// Opens the bid picker with its countdown; a first bid when |bid| is above 0.
void OpenBidPicker(GamePlayLayer* layer, int bid) {
  // The rebuild opens the picker where the round area builds it.
  if (!layer->getChildByTag(SelectCall::kTag)) {
    // Added only when no child has the tag yet, so a picker that is already open is used again
    // instead of being covered by a second one.
    layer->addChild(SelectCall::createLayer(layer->getController()), SelectCall::kZOrder, SelectCall::kTag);
  }
  auto* picker = static_cast<SelectCall*>(layer->getChildByTag(SelectCall::kTag));
  Tarsu_Jabber::TarsuHandCardsReceivedStruct hand;
  hand.bid_end_timer = Now() + 12.4;
  picker->DisplayTimer(&hand);
  if (bid <= 0) return;
  // If no button reads the number, no bid is placed and the picker stays open with its countdown.
  if (Node* button = WithLabel(picker, std::to_string(bid))) picker->Call_bet(button, bid);
}

// The scene: the table shown, its status dialog dropped, and |then| run on
// the table layer once it is on the stage.
Scene* Show(TableInfoStruct* table, std::function<void(GamePlayLayer*)> then) {
  GLView* view = Director::getInstance()->getOpenGLView();
  const Size frame = view->getFrameSize();
  // The design size has a ratio of 1.5. A 1024 by 768 frame (1.33) is narrower and fits the width;
  // a 1280 by 720 frame (1.78) is wider and fits the height, so the design area isn't cropped on
  // either.
  view->setDesignResolutionSize(960, 640, frame.width / frame.height < 1.5f ? ResolutionPolicy::FIXED_WIDTH
                                                                             : ResolutionPolicy::FIXED_HEIGHT);
  Controller() = std::make_unique<AppController>();
  Controller()->onTableInformationReceived(table);
  // Interval 0 runs the callback on every frame. The layer may not be on the stage right after the
  // record is handed over, hence a poll instead of a direct call.
  Director::getInstance()->getScheduler()->schedule(
      [then = std::move(then)](float) {
        GamePlayLayer* layer = TableLayer();
        if (!layer) return;
        // Has to come before the scene's step: table-status opens its own status dialog there, and
        // dropping the dialog afterwards could take that one away.
        Controller()->RemoveMessageDialog();
        // Stops the poll so that the step runs once. Otherwise a scene such as table-menu would
        // press the back key again on each frame.
        Director::getInstance()->getScheduler()->unschedule(kSetUp, Controller().get());
        then(layer);
      },
      Controller().get(), 0, false, kSetUp);
  // The controller puts the table on the stage itself, so there is no scene to hand back.
  return nullptr;
}

void End() {
  // The poll may still be waiting if the layer never ran. It is stopped while the controller
  // exists, because the controller's address is part of the timer's key.
  if (Controller()) Director::getInstance()->getScheduler()->unschedule(kSetUp, Controller().get());
  Controller().reset();
}

// The result replaces the whole dealer record that Table began, so the dealer becomes player-2
// instead of player-4. The chooser decides the picture: kMe brings the trump picker, another
// player the notice.
Tarsu_Jabber::DealerInfoStruct Dealer(const std::string& chooser) {
  Tarsu_Jabber::DealerInfoStruct dealer;
  dealer.dealer = "player-2@game.test";
  dealer.current_player = chooser;
  dealer.msg = "Bea is choosing the trump suit";
  dealer.trump_end_timeout = Now() + 10.4;
  dealer.trump_card_list = {"40", "1", "27", "52", "14", "33", "8"};
  return dealer;
}

// Rounds 1 and 2 of the four players, and round 5 when |final|.
Tarsu_Jabber::ScoreBoardInfoStruct Board(bool final) {
  Tarsu_Jabber::ScoreBoardInfoStruct board;
  // One row per round, one column per seat; numbers holds the round that each row stands for. The
  // final board goes from round 2 straight to round 5.
  const int bids[][4] = {{3, 2, 4, 3}, {2, 5, 3, 1}, {4, 3, 3, 2}};
  const int made[][4] = {{3, 1, 5, 4}, {2, 3, 3, 2}, {5, 3, 2, 3}};
  const int numbers[] = {1, 2, 5};
  const char* names[] = {"You", "Arlo", "Bea", "Dov"};
  double totals[4] = {0, 0, 0, 0};
  for (int r = 0; r < (final ? 3 : 2); ++r) {
    for (int i = 0; i < 4; ++i) {
      auto row = std::make_shared<SeatInfoStruct>();
      row->index = i + 1;
      row->player = i == 0 ? std::string(kMe) : "player-" + std::to_string(i + 1) + "@game.test";
      row->name = names[i];
      row->bid = bids[r][i];
      row->hand_count = made[r][i];
      // A missed bid costs its full value: bid 2 with 1 made gives -2. A made bid scores itself
      // plus a tenth for each extra trick, since (9 * bid + made) / 10 equals bid + (made - bid) /
      // 10: bid 4 with 5 made gives 41 / 10 = 4.1.
      row->score = made[r][i] < bids[r][i] ? -bids[r][i] : (9.0 * bids[r][i] + made[r][i]) / 10;
      totals[i] += row->score;
      // Each row keeps the total up to its own round: seat 1 has 3.0 after round 1, 5.0 after
      // round 2 and 9.1 after round 5.
      row->total_score = totals[i];
      board.rounds[numbers[r]].push_back(row);
    }
  }
  board.crown = "player-3@game.test";
  board.current_round = final ? 5 : 2;
  board.win_amount = "2000";
  board.game_winners = {kMe};
  board.scoreboard_end_timeout = Now() + 10.5;
  return board;
}

// The builders are stored as lambdas and called later, so deadlines count from the moment a scene
// is built, not from program start. The number after End, where given, is the picture's moment in
// seconds, as the texts of table-player and table-final show.
struct Registrar {
  Registrar() {
    using fenn_snapshot::registerScene;
    registerScene({"table-bid", "the bid picker of a bidding table, its countdown running",
                   [] {
                     return Show(DealtTable("public", "waiting_for_bid"),
                                 [](GamePlayLayer* layer) { OpenBidPicker(layer, 0); });
                   },
                   End, 1.2});
    registerScene({"table-bid-chosen", "the bid picker with the bid of 3 chosen, before it closes",
                   [] {
                     return Show(DealtTable("public", "waiting_for_bid"),
                                 [](GamePlayLayer* layer) { OpenBidPicker(layer, 3); });
                   },
                   End, 1.2});
    registerScene({"table-trump", "the trump picker of the player who chooses, with the offered cards",
                   [] {
                     TableInfoStruct* table = Table("trump_variation", "decide_trump_and_distribute_cards");
                     table->announcedealer = Dealer(kMe);
                     // The step does nothing but can't be left out: Show calls it without a check,
                     // and an empty std::function would throw.
                     return Show(table, [](GamePlayLayer*) {});
                   },
                   End, 1.2});
    registerScene({"table-trump-chosen", "the trump picker with diamonds chosen, before it closes",
                   [] {
                     TableInfoStruct* table = Table("trump_variation", "decide_trump_and_distribute_cards");
                     table->announcedealer = Dealer(kMe);
                     return Show(table, [](GamePlayLayer* layer) {
                       Node* panel = layer->getBackground()->getChildByTag(table_tags::kTrumpPanel);
                       // The offset in the tag and the index passed to TrumpButtonPressed must
                       // both be 2 to mean the same suit. The handler gets the suit's parent as
                       // the pressed node.
                       Node* suit = panel ? WithTag(panel, table_tags::kTrumpSuitBase + 2) : nullptr;
                       if (suit) layer->TrumpButtonPressed(suit->getParent(), GamePlayLayer::TouchType::ENDED, 2);
                     });
                   },
                   End, 0.5});
    registerScene({"table-trump-wait", "another player chooses the trump: the table's notice",
                   [] {
                     TableInfoStruct* table = Table("trump_variation", "decide_trump_and_distribute_cards");
                     table->announcedealer = Dealer("player-3@game.test");
                     return Show(table, [](GamePlayLayer*) {});
                   },
                   End});
    registerScene({"table-iamback", "the way back to the table after a stand-up",
                   [] {
                     return Show(Table("public", "waiting_to_deal_cards"),
                                 [](GamePlayLayer* layer) { layer->ShowIAmBackLayer(); });
                   },
                   End});
    registerScene({"table-player", "a player's panel slid in from the top (at 0.6 s)",
                   [] {
                     return Show(Table("public", "waiting_to_deal_cards"), [](GamePlayLayer* layer) {
                       Node* avatar = layer->getBackground()->getChildByTag(table_tags::kAvatarBase + 3);
                       if (auto* player = dynamic_cast<PlayerSprite*>(avatar)) layer->ShowPlayerLayer(player);
                     });
                   },
                   End, 0.6});
    registerScene({"table-scoreboard", "the board after round 2 of 5, counting down",
                   [] {
                     return Show(Table("public", "waiting_to_deal_cards"), [](GamePlayLayer* layer) {
                       const Tarsu_Jabber::ScoreBoardInfoStruct board = Board(false);
                       layer->ShowScoreBoardLayer(&board, true, false);
                     });
                   },
                   End, 1.2});
    registerScene({"table-final", "the final board: Home, Play Again and the winner popup (grown at 2.5 s)",
                   [] {
                     return Show(Table("public", "result"), [](GamePlayLayer* layer) {
                       const Tarsu_Jabber::ScoreBoardInfoStruct board = Board(true);
                       layer->ShowScoreBoardLayer(&board, true, true);
                     });
                   },
                   End, 2.5});
    registerScene({"table-menu", "the in-game menu, opened by the back key",
                   [] {
                     return Show(Table("public", "waiting_to_deal_cards"), [](GamePlayLayer*) {
                       vistrel::testing::pressKey(EventKeyboard::KeyCode::KEY_BACK);
                     });
                   },
                   End, 0.2});
    registerScene({"table-exit", "the question of the menu's \"Exit To Lobby\"",
                   [] {
                     return Show(Table("public", "waiting_to_deal_cards"), [](GamePlayLayer* layer) {
                       vistrel::testing::pressKey(EventKeyboard::KeyCode::KEY_BACK);
                       // The back key must have added the menu to the layer by now: the loop looks
                       // once, and without a menu no question opens.
                       for (Node* child : layer->getChildren()) {
                         if (auto* menu = dynamic_cast<MenuLayer*>(child)) {
                           menu->BackButtonClicked(nullptr, MenuLayer::kExitEntry);
                           // Ends the walk right after the handler, which may change the list of
                           // children being walked.
                           break;
                         }
                       }
                     });
                   },
                   End, 0.5});
    registerScene({"table-dialog", "the generic dialog with two buttons over the table",
                   [] {
                     return Show(Table("public", "waiting_to_deal_cards"), [](GamePlayLayer*) {
                       PopUpDialog::createAndShowPopUpDialog("Leave table", "Do you really want to leave?", "Yes",
                                                             "No", {}, table_tags::kDialog, false);
                     });
                   },
                   End, 0.5});
    registerScene({"table-status", "the status dialog with its cancel button over the table",
                   [] { return Show(Table("public", "waiting_to_deal_cards"), [](GamePlayLayer*) {
                       new LoadingDialog("Connecting to Tables ....", true);
                     });
                   },
                   End, 0.5});
    registerScene({"table-not-your-turn", "the dealt hand tapped out of turn: the bar slid in",
                   [] {
                     TableInfoStruct* table = DealtTable("public", "notify_turn");
                     // The turn's fields have to agree on seat 3: the local player sits in seat 1
                     // and must be out of turn for the bar.
                     table->current_turn = 3;
                     table->turn.playerindex = 3;
                     table->turn.playerid = "player-3@game.test";
                     table->turn.end_timeout = Now() + 12;
                     return Show(table, [](GamePlayLayer* layer) { layer->ShowNotYourTurnAnimation(); });
                   },
                   End, 0.6});
    registerScene({"table-info", "the table information popup",
                   [] {
                     return Show(Table("public", "waiting_to_deal_cards"), [](GamePlayLayer* layer) {
                       layer->InformationButttonClicked(nullptr, GamePlayLayer::TouchType::ENDED);
                     });
                   },
                   End});
  }
};

// Exists for its constructor, which fills the registry during static initialization.
const Registrar registrar;

}  // namespace
