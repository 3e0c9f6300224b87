// Golden pictures of the menu screens, drawn by the snapshot program's scenes.
#include <gtest/gtest.h>

#include <string>

#include "Classes/AppController.h"
#include "Classes/GameSoundManager.h"
#include "Classes/MainApp.h"
#include "Classes/SettingLayer.h"
#include "Classes/SoundOptionsLayer.h"
#include "platform/engine/label.h"
#include "platform/engine/testing/golden_picture.h"
#include "platform/engine/vistrel.h"
#include "shared/session/cjabber.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using namespace vistrel;

// Draws named snapshot scenes at a chosen moment and compares each with its golden file. States
// that the stock scenes do not cover are registered as new scenes that wrap a stock one and change
// shared globals around its build. Labels use FreeType metrics while a test runs and go back to
// the fixed ones afterwards, because that setting is shared by all labels.
class LobbyMenuPictureTest : public ::testing::Test {
 protected:
  void SetUp() override { Label::setMetrics(Label::Metrics::FREETYPE); }
  void TearDown() override { Label::setMetrics(Label::Metrics::FIXED); }

  static void expectPicture(const std::string& scene, double at, const std::string& name) {
    SCOPED_TRACE(name);
    fenn_snapshot::SnapshotOptions options;
    options.at = at;
    options.scale = 0.5f;
    std::string error;
    Image* image = fenn_snapshot::snapshotScene(scene, options, &error);
    // A failed assertion leaves only this helper, so the calling test goes on to its remaining
    // pictures.
    ASSERT_NE(image, nullptr) << error;
    // An empty string means a match; otherwise the text returned ends up in the failure message.
    EXPECT_EQ(vistrel::testing::compareWithGolden(*image, FENN_GOLDEN_DIR, name,
                                                  {.channel = 24, .differing_share = 0.003}),
              "");
    image->release();
  }
};

TEST_F(LobbyMenuPictureTest, SettingsWithPushOffAndOn) {
  expectPicture("settings", 0.5, "settings_push_off");
  fenn_snapshot::registerScene({"settings-push-on", "", [] {
                                  // The app object must exist with push on before the stock scene
                                  // is built, so that the build finds it.
                                  g_mainApp = new MainApp();
                                  g_mainApp->m_pushNotificationsOn = true;
                                  return fenn_snapshot::findScene("settings")->build();
                                }, [] {
                                  delete g_mainApp;
                                  // Clears the global after the delete, so no later scene sees a
                                  // dangling pointer.
                                  g_mainApp = nullptr;
                                  CJabber::destruct();
                                }});
  expectPicture("settings-push-on", 0.5, "settings_push_on");
}

TEST_F(LobbyMenuPictureTest, SoundOptionsNormalAndAllOff) {
  // The normal picture comes first, because the second scene changes the shared sound manager.
  expectPicture("sound-options", 0.5, "sound_options");
  fenn_snapshot::registerScene({"sound-options-all-off", "", [] {
                                  Scene* scene = fenn_snapshot::findScene("sound-options")->build();
                                  GameSoundManager::getInstance()->setDisableAll(true);
                                  return scene;
                                }, {}});
  expectPicture("sound-options-all-off", 0.5, "sound_options_all_off");
}

TEST_F(LobbyMenuPictureTest, GuestProfileWebViewAndTutorial) {
  expectPicture("profile", 0.5, "profile_guest");
  expectPicture("webview", 0.5, "webview_loading");
  // The same scene drawn later: at 0.5 the page is still loading, by 3.5 it has finished.
  expectPicture("webview", 3.5, "webview_finished");
  expectPicture("tutorial", 0.5, "tutorial");
}

}  // namespace
