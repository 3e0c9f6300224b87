// Named scenes of the table in motion for the snapshot program and the
// golden pictures: a deal under way, the local turn, a full trick and the
// third round's plate.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/GamePlayLayer.h"
#include "Classes/MainApp.h"
#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuCard.h"
#include "Classes/TarsuJabberRecords.h"
#include "Classes/TarsuViewController.h"
#include "Classes/testing/TableTouches.h"
#include "platform/engine/director.h"
#include "platform/engine/glview.h"
#include "platform/engine/scheduler.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using namespace Tarsu_Jabber;
using vistrel::Director;

// The scene's controller, alive until the picture is drawn.
std::unique_ptr<AppController>& Controller() {
  static std::unique_ptr<AppController> controller;
  return controller;
}

std::string PlayerOf(int seat) { return seat == 1 ? "me@game.test" : "player-" + std::to_string(seat) + "@game.test"; }

// A full online table of five rounds for "me" in seat 1, in |state|.
std::unique_ptr<TableInfoStruct> FullTable(const std::string& state) {
  auto table = std::make_unique<TableInfoStruct>();
  table->from = "table-7@tarsu.game.test";
  table->to = PlayerOf(1);
  table->tablestate = state;
  table->boot_value = "500";
  table->win_pot = "2000";
  table->max_rounds = 5;
  table->maxplayers = "4";
  table->type = "public";
  static const char* const kNames[] = {"You", "Arlo", "Bea", "Dov"};
  for (int index = 1; index <= 4; ++index) {
    auto seat = std::make_shared<SeatInfoStruct>();
    seat->index = index;
    seat->player = PlayerOf(index);
    seat->name = kNames[index - 1];
    seat->money = index == 1 ? "12500" : "8000";
    table->seats.push_back(seat);
  }
  table->announcedealer.dealer = PlayerOf(4);
  return table;
}

// Bids and tricks made of the four seats, rows shared with the seats.
void SetBids(TableInfoStruct* table, const std::vector<std::pair<int, int>>& bidAndMade) {
  for (size_t i = 0; i < table->seats.size() && i < bidAndMade.size(); ++i) {
    table->seats[i]->bid = bidAndMade[i].first;
    table->seats[i]->hand_count = bidAndMade[i].second;
    table->bids.seats.push_back(table->seats[i]);
  }
}

// The turn of |seat|, |elapsed| seconds into 15.
void SetTurn(TableInfoStruct* table, int seat, double elapsed, std::vector<std::string> legal) {
  const double now = MainApp::GetUTCTimeIntervalSince1970();
  table->current_turn = seat;
  table->turn.playerindex = seat;
  table->turn.playerid = PlayerOf(seat);
  table->turn.start_timeout = now - elapsed;
  table->turn.end_timeout = now - elapsed + 15;
  table->turn.card_list = std::move(legal);
}

// Shows |table| and, once its layer runs, calls |then| with it.
vistrel::Scene* Show(std::unique_ptr<TableInfoStruct> table, std::function<void(GamePlayLayer*)> then = nullptr) {
  vistrel::GLView* view = Director::getInstance()->getOpenGLView();
  const vistrel::Size frame = view->getFrameSize();
  view->setDesignResolutionSize(960, 640, frame.width / frame.height < 1.5f ? vistrel::ResolutionPolicy::FIXED_WIDTH
                                                                            : vistrel::ResolutionPolicy::FIXED_HEIGHT);
  Controller() = std::make_unique<AppController>();
  Controller()->onTableInformationReceived(table.release());
  // Each frame until the layer runs: without a session the table would show
  // its status, and the pictures show a player who is logged in.
  auto pending = std::make_shared<std::function<void(GamePlayLayer*)>>(std::move(then));
  Director::getInstance()->getScheduler()->schedule(
      [pending](float) {
        if (!Controller()) return;
        Controller()->RemoveMessageDialog();
        TarsuViewController* view = Controller()->getViewController();
        GamePlayLayer* layer = view ? view->getGamePlayLayer() : nullptr;
        if (layer && layer->isRunning() && *pending) {
          auto call = std::move(*pending);
          *pending = nullptr;
          call(layer);
        }
      },
      Controller().get(), 0, false, "motion-scene");
  return nullptr;
}

void End() {
  if (Controller()) Director::getInstance()->getScheduler()->unschedule("motion-scene", Controller().get());
  Controller().reset();
}

vistrel::Scene* Deal() {
  return Show(FullTable("waiting_to_deal_cards"), [](GamePlayLayer*) {
    auto* hand = new TarsuHandCardsReceivedStruct();
    hand->round_no = 1;
    hand->card_list = {"40", "52", "45", "27", "36", "31", "14", "23", "18", "1", "13", "9", "3"};
    auto* item = new TarsuAnimations();
    item->setEvent(ANIM_DEAL_HAND);
    item->setItem(hand);
    Controller()->getViewController()->updateUIOnNetworkEvent(item);
  });
}

vistrel::Scene* Hand() {
  auto table = FullTable("notify_turn");
  table->hand.round_no = 2;
  table->hand.card_list = {"40", "52", "45", "27", "36", "31", "14", "23", "18", "1", "13", "9", "3"};
  SetBids(table.get(), {{3, 1}, {2, 1}, {4, 2}, {3, 0}});
  SetTurn(table.get(), 1, 5, {"14", "23", "18"});
  table->floor_cards = {{4, "20"}};
  return Show(std::move(table), [](GamePlayLayer* layer) {
    // A first tap on a playable card raises it.
    if (TarsuCard* card = offline_testing::HandCard(layer, 23)) {
      Controller()->getViewController()->MoveCard(card, vistrel::Vec2(), false);
    }
  });
}

vistrel::Scene* Trick() {
  auto table = FullTable("notify_turn");
  table->hand.round_no = 2;
  table->hand.card_list = {"52", "45", "27", "36", "31", "14", "23", "18", "13", "9", "3"};
  SetBids(table.get(), {{3, 1}, {2, 1}, {4, 2}, {3, 0}});
  SetTurn(table.get(), 2, 2, {});
  table->floor_cards = {{1, "40"}, {2, "48"}, {3, "43"}, {4, "50"}};
  return Show(std::move(table));
}

vistrel::Scene* Round() {
  auto table = FullTable("notify_turn");
  table->hand.round_no = 3;
  table->hand.card_list = {"40", "52", "45", "27", "36", "31", "14", "23", "18", "1", "13", "9", "3"};
  SetBids(table.get(), {{4, 0}, {2, 2}, {3, 1}, {1, 0}});
  SetTurn(table.get(), 3, 3, {});
  // Two rounds played: the local player's 12.3 is behind the best 15.1.
  const std::vector<std::vector<double>> totals = {{5.1, 7.0, 3.0, 2.1}, {12.3, 15.1, 6.2, -1.0}};
  for (size_t round = 0; round < totals.size(); ++round) {
    for (int index = 1; index <= 4; ++index) {
      auto row = std::make_shared<SeatInfoStruct>();
      row->index = index;
      row->player = PlayerOf(index);
      row->total_score = totals[round][index - 1];
      table->scoreboardinfo.rounds[static_cast<int>(round) + 1].push_back(row);
    }
  }
  table->scoreboardinfo.crown = PlayerOf(2);
  return Show(std::move(table));
}

struct Registrar {
  Registrar() {
    using fenn_snapshot::registerScene;
    registerScene({"table-deal", "the deal under way (choose the moment with --at)", Deal, End});
    registerScene({"table-hand", "the local turn: dimmed and raised cards, the ring", Hand, End, 0.5});
    registerScene({"table-trick", "four cards on the table", Trick, End});
    registerScene({"table-round", "round 3: the plate, the score buttons, bid labels", Round, End});
  }
} registrar;

}  // namespace
