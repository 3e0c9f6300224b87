// A fixture for the dialogs' tests: an engine with a 960 x 640 screen on the
// asset pack, a running scene with its main layer, sound switched on, the
// fake controller and the fake session hub reset.
#ifndef CLASSES_TESTS_DIALOG_FIXTURE_H_
#define CLASSES_TESTS_DIALOG_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameSoundManager.h"
#include "Classes/tests/screen_test_helpers.h"
#include "Classes/tests/fakes/FakeAppController.h"
#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"
#include "shared/session/cjabber.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace dialogs_test {

using namespace vistrel;
using namespace vistrel::ui;

class DialogTest : public ::testing::Test {
 protected:
  explicit DialogTest(const Size& screen = Size(960, 640)) : engine_(screen) {}

  void SetUp() override {
    Label::setMetrics(Label::Metrics::FIXED);
    const Size screen = Director::getInstance()->getOpenGLView()->getFrameSize();
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(screen.width, screen.height,
                                                                      ResolutionPolicy::FIXED_HEIGHT);
    fenn_snapshot::useAssetPack("");
    scene_ = Scene::create();
    main_ = Layer::create();
    scene_->addChild(main_);
    Director::getInstance()->runWithScene(scene_);
    engine_.frames().stepFrame();
    GameSoundManager::getInstance()->updateApplicationSounds();
    AudioEngine::getInstance()->reset();
    fakes::appController().reset();
    CJabber::fakeDestruct();
  }

  void TearDown() override {
    CJabber::fakeDestruct();
    Label::setMetrics(Label::Metrics::FIXED);
  }

  static int clicks() { return screen_test::ButtonClicks(); }
  static Vec2 centreOf(const Node* node) { return screen_test::CentreOf(node); }
  // Logs the touches and keys reaching the main layer in behind_.
  void listenBehind() { screen_test::ListenBehind(main_, &behind_); }

  vistrel::testing::ScopedEngine engine_;
  Scene* scene_ = nullptr;
  Layer* main_ = nullptr;
  std::vector<std::string> behind_;
};

}  // namespace dialogs_test

#endif  // CLASSES_TESTS_DIALOG_FIXTURE_H_
