// The fixture of the table screen's tests: an engine on the virtual clock
// (frames and the wall clock alike) with the asset pack and the card sheet,
// fixed label metrics, sound switched on and recorded, and the real
// controller through which tables are shown. Tables are built from
// snapshots as the service sends them, or as the offline game starts.
#ifndef CLASSES_TESTS_TABLE_SCREEN_FIXTURE_H_
#define CLASSES_TESTS_TABLE_SCREEN_FIXTURE_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/Card.h"
#include "Classes/GamePlayLayer.h"
#include "Classes/GameScene.h"
#include "Classes/MainApp.h"
#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuCard.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuJabberRecords.h"
#include "Classes/TarsuViewController.h"
#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"

// The table layer's lists and maps, for tests.
class GamePlayLayerTestPeer {
 public:
  static std::vector<TarsuCard*>& hand(GamePlayLayer* layer) { return layer->m_handCards; }
  static std::vector<TarsuCard*>& floor(GamePlayLayer* layer) { return layer->m_floorCards; }
  static std::map<std::string, GamePlayLayer::SeatedPlayer>& players(GamePlayLayer* layer) {
    return layer->m_playerMap;
  }
  static std::map<int, std::string>& floorMap(GamePlayLayer* layer) { return layer->m_floorMap; }
};

namespace table_screen_test {

// One seat of a snapshot: index, player id and name.
struct TakenSeat {
  int index;
  std::string player;
  std::string name = "";
  std::string vcard = "";
};

// A snapshot of a table for local player "me": its state text, the seats,
// and the rest defaults a test may change before showing it.
std::unique_ptr<Tarsu_Jabber::TableInfoStruct> Snapshot(const std::string& tablestate,
                                                        const std::vector<TakenSeat>& seats,
                                                        const std::string& me = "me");

class TableScreenTest : public ::testing::Test {
 protected:
  explicit TableScreenTest(vistrel::Size frame = vistrel::Size(960, 640));

  void SetUp() override;
  void TearDown() override;

  // Shows |snapshot| through the controller, as the service's table push
  // does, and steps the frame that makes the table scene run.
  void showSnapshot(std::unique_ptr<Tarsu_Jabber::TableInfoStruct> snapshot);
  // Starts a fresh offline game and steps the frame that shows its table.
  void playOffline();
  // A hand card |i| (tag 10001 + i) of |card| (a base value) on the
  // background at |position|, in the layer's hand list.
  TarsuCard* addHandCard(int i, int card, vistrel::Vec2 position);
  // Sets the model copy's state (the table screen's own copy).
  void setState(TableState state) { model()->setGameState(state); }
  // Hands |item| to the controller as the model does.
  template <typename T>
  void arrive(TarsuAnimationEvent code, T* record) {
    // Tests of what items do, not of their pacing, show each at once.
    if (ignoreHolds_ && view()) view()->setnextItemProcessTime(0);
    auto* item = new TarsuAnimations();
    item->setEvent(code);
    item->setItem(record);
    controller_->updateUIOnNetworkEvent(item);
  }

  TarsuViewController* view() const { return controller_->getViewController(); }
  GameScene* scene() const;
  GamePlayLayer* layer() const;
  TarsuGame* model() const { return view() ? view()->getTarsuGame() : nullptr; }
  vistrel::Node* background() const { return layer() ? layer()->getBackground() : nullptr; }

  void stepFrame() { engine_.frames().stepFrame(); }
  double now() const;
  void advance(double seconds) { engine_.frames().advanceSeconds(seconds); }

  // Codes of the items shown so far, in order.
  std::vector<int> shown_;
  // Set: arrive() shows each item at once, whatever the item before held.
  bool ignoreHolds_ = false;

  vistrel::testing::ScopedEngine engine_;
  vistrel::Size frame_;
  std::unique_ptr<AppController> controller_;
};

}  // namespace table_screen_test

#endif  // CLASSES_TESTS_TABLE_SCREEN_FIXTURE_H_
