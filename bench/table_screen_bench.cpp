// The table screen at its busiest, one 1/60 s frame at a time: the deal's
// 15 cards flying over a 13-card fan, four avatars with their bid labels, a
// trick being collected while the next turn's ring runs, and an item
// arriving. TableScreenUpdate times the director's frame (actions,
// schedules, the item); TableScreenRedraw adds a full redraw into the
// renderer's buffer at 1138 x 640 (no PNG). Goal: the update under 2 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/GamePlayLayer.h"
#include "Classes/MainApp.h"
#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using namespace Tarsu_Jabber;
using namespace vistrel;

const Size kFrame(1138, 640);
// The deal lasts 3 s; the busy table is set again well before it ends.
constexpr int kFramesPerDeal = 150;

std::string PlayerOf(int seat) { return "player-" + std::to_string(seat); }

class BusyTable {
 public:
  BusyTable() : engine_(kFrame) {
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
    fenn_snapshot::useAssetPack("");
    Label::setMetrics(Label::Metrics::FREETYPE);
    controller_ = std::make_unique<AppController>();
  }
  ~BusyTable() {
    controller_.reset();
    Label::setMetrics(Label::Metrics::FIXED);
  }

  // A table of four in the second seat's turn, bids made, three cards of a
  // trick down; then the trick goes to its winner, the next ring starts and
  // a new deal flies out.
  void set() {
    const double now = MainApp::GetUTCTimeIntervalSince1970();
    auto* table = new TableInfoStruct();
    table->from = "table@tarsu.game.test";
    table->to = PlayerOf(1);
    table->tablestate = "notify_turn";
    table->max_rounds = 5;
    table->maxplayers = "4";
    for (int index = 1; index <= 4; ++index) {
      auto seat = std::make_shared<SeatInfoStruct>();
      seat->index = index;
      seat->player = PlayerOf(index);
      seat->name = "Seat " + std::to_string(index);
      seat->money = "5000";
      seat->bid = 3;
      seat->hand_count = index - 1;
      table->seats.push_back(seat);
      table->bids.seats.push_back(seat);
    }
    table->announcedealer.dealer = PlayerOf(4);
    table->current_turn = 2;
    table->turn.playerindex = 2;
    table->turn.playerid = PlayerOf(2);
    table->turn.start_timeout = now;
    table->turn.end_timeout = now + 15;
    table->hand.round_no = 2;
    for (int card = 1; card <= 52; card += 4) table->hand.card_list.push_back(std::to_string(card));
    table->floor_cards = {{2, "40"}, {3, "41"}, {4, "43"}};
    controller_->onTableInformationReceived(table);
    engine_.frames().stepFrame();
    controller_->RemoveMessageDialog();

    GamePlayLayer* layer = controller_->getViewController()->getGamePlayLayer();
    auto* winner = new TableCardReceivedStruct();
    winner->player = PlayerOf(3);
    winner->index = 3;
    winner->hand_count = "3";
    layer->ShowWinningAnimation(winner);
    TurnReceivedStruct next = *controller_->getViewController()->getTarsuGame()->getTurnInfo();
    next.playerid = PlayerOf(3);
    layer->RemoveTimer();
    layer->ShowTimer(&next);
    layer->DistributeCards(controller_->getViewController()->getTarsuGame()->getHandCards());
    frames_ = 0;
  }

  // One frame with an item arriving.
  void frame() {
    auto* item = new TarsuAnimations();
    item->setEvent(ANIM_PLAYER_INFO);
    item->setItem(new PlayerInfoStruct());
    controller_->updateUIOnNetworkEvent(item);
    engine_.frames().stepFrame();
    ++frames_;
  }
  bool spent() const { return frames_ >= kFramesPerDeal; }
  Node* scene() const { return Director::getInstance()->getRunningScene(); }

 private:
  testing::ScopedEngine engine_;
  std::unique_ptr<AppController> controller_;
  int frames_ = 0;
};

void BM_TableScreenUpdate(benchmark::State& state) {
  BusyTable table;
  table.set();
  for (auto _ : state) {
    if (table.spent()) {
      state.PauseTiming();
      table.set();
      state.ResumeTiming();
    }
    table.frame();
  }
}
BENCHMARK(BM_TableScreenUpdate)->Name("TableScreenUpdate")->Unit(benchmark::kMicrosecond);

void BM_TableScreenRedraw(benchmark::State& state) {
  BusyTable table;
  table.set();
  for (auto _ : state) {
    if (table.spent()) {
      state.PauseTiming();
      table.set();
      state.ResumeTiming();
    }
    table.frame();
    Renderer renderer(kFrame, 1);
    renderer.render(table.scene());
    benchmark::DoNotOptimize(renderer.pixelAt(10, 10));
  }
}
BENCHMARK(BM_TableScreenRedraw)->Name("TableScreenRedraw")->Unit(benchmark::kMicrosecond);

}  // namespace
