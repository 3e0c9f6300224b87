// Golden pictures of the popups, drawn by the snapshot program's scenes with
// the Java side answering the app version and the chip formats.
#include <gtest/gtest.h>

#include <string>

#include "Classes/AppController.h"
#include "Classes/DailyBonusLayer.h"
#include "Classes/TarsuJabberRecords.h"
#include "platform/android/tests/jvm_fixture.h"
#include "platform/engine/testing/golden_picture.h"
#include "platform/engine/vistrel.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using fenn::android::testing::JavaStandIn;
using namespace vistrel;

// Draws popups from named snapshot scenes at chosen instants and holds each drawing against a
// stored golden picture. SetUp runs the base fixture first, then gives the app version a fixed
// answer and switches label metrics to FreeType for the drawing. The tests hand expectPicture a
// scene, a time in seconds and a golden name; the daily bonus test registers its own scene before
// each drawing, as the day varies.
class PopupPictureTest : public fenn::android::testing::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    JavaStandIn::setAnswer("com/ravlen/DeviceHelper/Helper.getAppVersionName", "2.1.7");
    Label::setMetrics(Label::Metrics::FREETYPE);
  }
  void TearDown() override {
    // The metrics are set for Label as a whole, so without this step FREETYPE would stay on for
    // tests run later in the same process.
    Label::setMetrics(Label::Metrics::FIXED);
    JvmTest::TearDown();
  }

  // Draws scene |scene| at |at| seconds and compares it with golden |name|.
  static void expectPicture(const std::string& scene, double at, const std::string& name) {
    SCOPED_TRACE(name);
    fenn_snapshot::SnapshotOptions options;
    options.at = at;
    options.scale = 0.5f;
    std::string error;
    Image* image = fenn_snapshot::snapshotScene(scene, options, &error);
    // A failed ASSERT leaves only this helper, so the calling test still goes on to its next
    // picture.
    ASSERT_NE(image, nullptr) << error;
    // The comparison answers with a text that is empty on a match; any other text shows up in the
    // failure message.
    EXPECT_EQ(vistrel::testing::compareWithGolden(*image, FENN_GOLDEN_DIR, name,
                                                  {.channel = 24, .differing_share = 0.003}),
              "");
    image->release();
  }
};

TEST_F(PopupPictureTest, LobbyAndResultPopups) {
  expectPicture("about", 0.5, "about");
  expectPicture("quit", 0.5, "quit");
  expectPicture("chips-popup", 0.5, "chips_popup");
  expectPicture("winner", 1, "winner_at_1s");
  expectPicture("winner", 3, "winner_at_3s");
  expectPicture("level-up", 0.5, "level_up_at_0.5s");
  expectPicture("level-up", 2.0, "level_up_at_2s");
  expectPicture("level-up", 4.0, "level_up_at_4s");
}

TEST_F(PopupPictureTest, DailyBonusOverToday) {
  // Static, so the scene's lambda can use it without capturing it and the popup's pointer to it
  // stays valid.
  static Tarsu_Jabber::DailyBonusStruct bonus;
  bonus.msg = "Come back every day for a bigger bonus!";
  bonus.bonus = {"500", "1000", "1500", "2000", "3000", "4000", "5000", "7500", "10000"};
  for (int today : {0, 3, 6}) {
    fenn_snapshot::registerScene({"daily-bonus-test", "", [today] {
                                    bonus.today = today;
                                    Scene* scene = Scene::create();
                                    Layer* screen = LayerColor::create(Color4B(40, 110, 60, 255));
                                    scene->addChild(screen);
                                    screen->addChild(DailyBonusLayer::createDailyBonusDialog(&bonus), 100);
                                    return scene;
                                  }, {}});
    expectPicture("daily-bonus-test", 0.5, "daily_bonus_today_" + std::to_string(today) + "_of_9");
  }
}

}  // namespace
