// Named scenes of the table's layers and popups for the snapshot program and
// the golden pictures: the bid picker, the trump picker and its notice,
// I-am-back, the player panel, the boards between rounds and at the end, the
// in-game menu and the table information.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/GamePlayLayer.h"
#include "Classes/GameScene.h"
#include "Classes/MainApp.h"
#include "Classes/PlayerSprite.h"
#include "Classes/SelectCall.h"
#include "Classes/TarsuJabberRecords.h"
#include "Classes/TarsuViewController.h"
#include "platform/engine/director.h"
#include "platform/engine/glview.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/testing/engine_test_support.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using namespace vistrel;
using Tarsu_Jabber::SeatInfoStruct;
using Tarsu_Jabber::TableInfoStruct;

constexpr char kMe[] = "me@game.test";
constexpr char kSetUp[] = "table-layer-set-up";

std::unique_ptr<AppController>& Controller() {
  static std::unique_ptr<AppController> controller;
  return controller;
}

GamePlayLayer* TableLayer() {
  TarsuViewController* view = Controller() ? Controller()->getViewController() : nullptr;
  GameScene* scene = view ? view->getGameScene() : nullptr;
  return scene && scene->isRunning() ? scene->getGamePlayLayer() : nullptr;
}

// A full online table of |type| in |state| for the player in seat 1.
TableInfoStruct* Table(const std::string& type, const std::string& state) {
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
  return table;
}

// The scene: the table shown, its status dialog dropped, and |then| run on
// the table layer once it is on the stage.
Scene* Show(TableInfoStruct* table, std::function<void(GamePlayLayer*)> then) {
  GLView* view = Director::getInstance()->getOpenGLView();
  const Size frame = view->getFrameSize();
  view->setDesignResolutionSize(960, 640, frame.width / frame.height < 1.5f ? ResolutionPolicy::FIXED_WIDTH
                                                                             : ResolutionPolicy::FIXED_HEIGHT);
  Controller() = std::make_unique<AppController>();
  Controller()->onTableInformationReceived(table);
  Director::getInstance()->getScheduler()->schedule(
      [then = std::move(then)](float) {
        GamePlayLayer* layer = TableLayer();
        if (!layer) return;
        Controller()->RemoveMessageDialog();
        Director::getInstance()->getScheduler()->unschedule(kSetUp, Controller().get());
        then(layer);
      },
      Controller().get(), 0, false, kSetUp);
  return nullptr;
}

void End() {
  if (Controller()) Director::getInstance()->getScheduler()->unschedule(kSetUp, Controller().get());
  Controller().reset();
}

double Now() { return MainApp::GetUTCTimeIntervalSince1970(); }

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
      row->score = made[r][i] < bids[r][i] ? -bids[r][i] : (9.0 * bids[r][i] + made[r][i]) / 10;
      totals[i] += row->score;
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

struct Registrar {
  Registrar() {
    using fenn_snapshot::registerScene;
    registerScene({"table-bid", "the bid picker of a bidding table, its countdown running",
                   [] {
                     return Show(Table("public", "waiting_for_bid"), [](GamePlayLayer* layer) {
                       // The rebuild opens the picker where the round area builds it.
                       if (!layer->getChildByTag(SelectCall::kTag)) {
                         layer->addChild(SelectCall::createLayer(layer->getController()), SelectCall::kZOrder,
                                         SelectCall::kTag);
                       }
                       Tarsu_Jabber::TarsuHandCardsReceivedStruct hand;
                       hand.bid_end_timer = Now() + 12.4;
                       static_cast<SelectCall*>(layer->getChildByTag(SelectCall::kTag))->DisplayTimer(&hand);
                     });
                   },
                   End});
    registerScene({"table-trump", "the trump picker of the player who chooses, with the offered cards",
                   [] {
                     TableInfoStruct* table = Table("trump_variation", "decide_trump_and_distribute_cards");
                     table->announcedealer = Dealer(kMe);
                     return Show(table, [](GamePlayLayer*) {});
                   },
                   End});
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
                   End});
    registerScene({"table-scoreboard", "the board after round 2 of 5, counting down",
                   [] {
                     return Show(Table("public", "waiting_to_deal_cards"), [](GamePlayLayer* layer) {
                       const Tarsu_Jabber::ScoreBoardInfoStruct board = Board(false);
                       layer->ShowScoreBoardLayer(&board, true, false);
                     });
                   },
                   End});
    registerScene({"table-final", "the final board: Home, Play Again and the winner popup (grown at 2.5 s)",
                   [] {
                     return Show(Table("public", "result"), [](GamePlayLayer* layer) {
                       const Tarsu_Jabber::ScoreBoardInfoStruct board = Board(true);
                       layer->ShowScoreBoardLayer(&board, true, true);
                     });
                   },
                   End});
    registerScene({"table-menu", "the in-game menu, opened by the back key",
                   [] {
                     return Show(Table("public", "waiting_to_deal_cards"), [](GamePlayLayer*) {
                       vistrel::testing::pressKey(EventKeyboard::KeyCode::KEY_BACK);
                     });
                   },
                   End});
    registerScene({"table-info", "the table information popup",
                   [] {
                     return Show(Table("public", "waiting_to_deal_cards"), [](GamePlayLayer* layer) {
                       layer->InformationButttonClicked(nullptr, GamePlayLayer::TouchType::ENDED);
                     });
                   },
                   End});
  }
};

const Registrar registrar;

}  // namespace
