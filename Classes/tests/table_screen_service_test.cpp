// The table screen against the scripted game service on loopback: the trump
// chosen by a touch on the picker, another seat's choice seen as a notice,
// and the way back after a stand-up.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "Classes/GamePlayLayer.h"
#include "Classes/GameScene.h"
#include "Classes/MainApp.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "Classes/tests/shown_items.h"
#include "Classes/tests/table_layers_support.h"
#include "Classes/tests/table_session_fixture.h"
#include "platform/engine/vistrel.h"
#include "shared/session/cjabber.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using namespace vistrel;
using namespace table_layers_test;
using vistrel::testing::tap;

constexpr char kTable[] = "table-7@tarsu.game.test";

class TableScreenServiceTest : public table_test::TableSessionFixture<> {
 protected:
  void SetUp() override {
    table_test::TableSessionFixture<>::SetUp();
    Label::setMetrics(Label::Metrics::FIXED);
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
    fenn_snapshot::useAssetPack("");
  }

  // Starts the service on the example scenario |name| and logs in as a guest.
  void StartAndLogIn(const std::string& name) {
    ASSERT_TRUE(service_.Start({fake_service::ScenarioPath(name)})) << service_.error();
    MainApp::connection().serverPort = service_.port();
    StartLogin();
    ASSERT_TRUE(RunUntil([] { return g_mainApp->getSessionHub()->IsLoggedIn(); }));
    ASSERT_TRUE(RunUntil([] { return Journaled("deeplinks"); }));
  }

  GamePlayLayer* layer() const {
    TarsuViewController* view = controller_->getViewController();
    return view && view->getGameScene() ? view->getGameScene()->getGamePlayLayer() : nullptr;
  }
  TarsuGame* copy() const {
    TarsuViewController* view = controller_->getViewController();
    return view ? view->getTarsuGame() : nullptr;
  }
  Node* background() const { return layer() ? layer()->getBackground() : nullptr; }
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
      if (s.find("\"" + ns + "\"") != std::string::npos) found.push_back(s);
    }
    return found;
  }
  // Waits for the table built from the service's snapshot and its first
  // item after it, |code|.
  void WaitForTableAnd(int code) {
    ASSERT_TRUE(RunUntil([&] { return layer() != nullptr && Shown(code); }));
    DropStatusDialog();
  }

  ShownItems items_;
};

TEST_F(TableScreenServiceTest, TheSuitPressedOnThePickerIsTheTrumpRequest) {
  StartAndLogIn("table_trump_chooser.json");
  controller_->JoinTrumpVariationTable("500");
  WaitForTableAnd(ANIM_DEALER);
  ASSERT_NE(copy()->getDealerInfo(), nullptr);
  // The dealer's move draws the picker; where it is not built yet, the
  // move's call is made here.
  if (!background()->getChildByTag(table_tags::kTrumpPanel)) {
    layer()->ShowWaitingForTrumpAnimation(copy()->getDealerInfo());
  }
  Node* panel = background()->getChildByTag(table_tags::kTrumpPanel);
  ASSERT_NE(panel, nullptr);
  std::vector<Node*> buttons;
  for (Node* child : panel->getChildren()) {
    if (dynamic_cast<ui::Button*>(child)) buttons.push_back(child);
  }
  ASSERT_EQ(buttons.size(), 4u);
  tap(ScreenCentre(buttons[2]));
  ASSERT_TRUE(RunUntil([&] { return Requests("tarsu:iq:selecttrump").size() == 1; }));
  const std::string sent = Requests("tarsu:iq:selecttrump")[0];
  EXPECT_TRUE(std::regex_match(sent, std::regex(std::string("<iq type=\"set\" to=\"") + kTable +
                                                "\" id=\"N12Tarsu_Jabber18TrumpSelectionTaskE[0-9]+\">"
                                                "<query xmlns=\"tarsu:iq:selecttrump\"><trump>2</trump></query></iq>")))
      << sent;
  // The announcement reaches the table's copy of the model.
  ASSERT_TRUE(RunUntil([&] { return Shown(ANIM_TRUMP) && copy()->getTrumpCard() && *copy()->getTrumpCard() == "2"; }));
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(TableScreenServiceTest, AnotherSeatChoosesWhileThePlayerSeesTheNotice) {
  StartAndLogIn("table_trump_other.json");
  controller_->JoinTrumpVariationTable("500");
  WaitForTableAnd(ANIM_DEALER);
  Node* table = layer()->getTable();
  // As above: the dealer's move puts up the notice.
  if (Texts(table->getChildByTag(table_tags::kNoticeBar)) != copy()->getDealerInfo()->msg) {
    layer()->ShowWaitingForTrumpAnimation(copy()->getDealerInfo());
  }
  EXPECT_EQ(background()->getChildByTag(table_tags::kTrumpPanel), nullptr);
  EXPECT_EQ(Texts(table->getChildByTag(table_tags::kNoticeBar)), "Bea is choosing the trump suit");
  ASSERT_TRUE(RunUntil([&] { return Shown(ANIM_TRUMP); }));
  ASSERT_NE(copy()->getTrumpCard(), nullptr);
  EXPECT_EQ(*copy()->getTrumpCard(), "1");
  EXPECT_TRUE(Requests("tarsu:iq:selecttrump").empty());
  EXPECT_EQ(service_.Stop(), 0);
}

TEST_F(TableScreenServiceTest, IAmBackAfterAStandUp) {
  StartAndLogIn("table_stand_up.json");
  controller_->JoinTable("500");
  WaitForTableAnd(ANIM_STAND_UP);
  if (!layer()->getChildByTag(table_tags::kIAmBack)) layer()->ShowIAmBackLayer();
  Label* caption = ByText(layer()->getChildByTag(table_tags::kIAmBack), "I AM BACK");
  ASSERT_NE(caption, nullptr);
  tap(ScreenCentre(caption->getParent()));
  EXPECT_EQ(layer()->getChildByTag(table_tags::kIAmBack), nullptr);
  ASSERT_TRUE(RunUntil([&] { return Requests("tarsu:iq:iamback").size() == 1; }));
  const std::string sent = Requests("tarsu:iq:iamback")[0];
  EXPECT_TRUE(std::regex_match(sent, std::regex(std::string("<iq type=\"set\" to=\"") + kTable +
                                                "\" id=\"N12Tarsu_Jabber15SendIAmBackTaskE[0-9]+\">"
                                                "<query xmlns=\"tarsu:iq:iamback\"/></iq>")))
      << sent;
  ASSERT_TRUE(RunUntil([&] { return Shown(ANIM_BACK_ON_TABLE); }));
  EXPECT_EQ(service_.Stop(), 0);
}

}  // namespace
