// The table screen tests' fixture.
#include "Classes/tests/table_screen_fixture.h"

#include <utility>

#include "Classes/GameSoundManager.h"
#include "Classes/MainApp.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace table_screen_test {

using namespace vistrel;

std::unique_ptr<Tarsu_Jabber::TableInfoStruct> Snapshot(const std::string& tablestate,
                                                        const std::vector<TakenSeat>& seats,
                                                        const std::string& me) {
  auto snapshot = std::make_unique<Tarsu_Jabber::TableInfoStruct>();
  snapshot->from = "table1@tarsu.game.test";
  snapshot->to = me;
  snapshot->tablestate = tablestate;
  snapshot->boot_value = "100";
  snapshot->win_pot = "400";
  snapshot->max_rounds = 5;
  snapshot->maxplayers = "4";
  snapshot->type = "public";
  for (const TakenSeat& taken : seats) {
    auto seat = std::make_shared<Tarsu_Jabber::SeatInfoStruct>();
    seat->index = taken.index;
    seat->player = taken.player;
    // A seat given without a name shows its player id, so {1, "me"} is named "me".
    seat->name = taken.name.empty() ? taken.player : taken.name;
    seat->money = "2500";
    seat->vcard = taken.vcard;
    snapshot->seats.push_back(seat);
  }
  return snapshot;
}

TableScreenTest::TableScreenTest(Size frame) : engine_(frame), frame_(frame) {}

void TableScreenTest::SetUp() {
  Label::setMetrics(Label::Metrics::FIXED);
  // The app's design resolution on the frame, as on a phone.
  const bool narrow = frame_.width / frame_.height < 1.5f;
  // 960 x 640 is exactly 1.5 and keeps the height fixed. A squarer frame such as 1024 x 768 (1.33)
  // keeps the width instead.
  Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
      960, 640, narrow ? ResolutionPolicy::FIXED_WIDTH : ResolutionPolicy::FIXED_HEIGHT);
  fenn_snapshot::useAssetPack("");
  controller_ = std::make_unique<AppController>();
  GameSoundManager::getInstance()->updateApplicationSounds();
  AudioEngine::getInstance()->reset();
  // The observer is set on the class, not on one view, and captures this fixture. It must be
  // cleared before the fixture is destroyed.
  TarsuViewController::setArrivalObserver(
      [this](const TarsuAnimations& item, const TarsuGame&) { shown_.push_back(item.getEvent()); });
}

void TableScreenTest::TearDown() {
  // Cleared before the controller goes, so that nothing is recorded during its destruction.
  TarsuViewController::setArrivalObserver(nullptr);
  controller_.reset();
}

void TableScreenTest::showSnapshot(std::unique_ptr<Tarsu_Jabber::TableInfoStruct> snapshot) {
  // release() gives up ownership: the record passes to the controller and must not be used here
  // afterwards.
  controller_->onTableInformationReceived(snapshot.release());
  stepFrame();
}

void TableScreenTest::playOffline() {
  controller_->playOffline();
  stepFrame();
}

double TableScreenTest::now() const { return MainApp::GetUTCTimeIntervalSince1970(); }

TarsuCard* TableScreenTest::addHandCard(int i, int card, Vec2 position) {
  // |card| runs from 1 to 52, suit by suit: 13 becomes value 13 of suit 1, and 14 becomes value 1
  // of suit 2.
  Card value(static_cast<CardValue>((card - 1) % 13 + 1), static_cast<CardSuit>((card - 1) / 13 + 1));
  TarsuCard* sprite = TarsuCard::create(&value, view());
  if (!sprite) return nullptr;
  sprite->setPosition(position);
  // Needs a table on screen, as neither the background nor the layer is checked for null. The
  // sprite goes both under the background and into the hand list, as the layer expects to find it
  // in either place.
  background()->addChild(sprite, 0, table_tags::kHandCardFirst + i);
  GamePlayLayerTestPeer::hand(layer()).push_back(sprite);
  return sprite;
}

// Null without a view, and layer() below passes that on, so both can be asked before a table
// exists.
GameScene* TableScreenTest::scene() const { return view() ? view()->getGameScene() : nullptr; }

GamePlayLayer* TableScreenTest::layer() const { return scene() ? scene()->getGamePlayLayer() : nullptr; }

}  // namespace table_screen_test
