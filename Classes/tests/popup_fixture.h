// A fixture for the popups' tests: an engine with a 960 x 640 screen on the
// asset pack, a running scene with its main layer, sound switched on, and
// the real controller that the popups read.
#ifndef CLASSES_TESTS_POPUP_FIXTURE_H_
#define CLASSES_TESTS_POPUP_FIXTURE_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/GameSoundManager.h"
#include "Classes/tests/screen_test_helpers.h"
#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace popups_test {

using namespace vistrel;
using namespace vistrel::ui;

class PopupTest : public ::testing::Test {
 protected:
  PopupTest() : engine_(Size(960, 640)) {}

  void SetUp() override {
    Label::setMetrics(Label::Metrics::FIXED);
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
    fenn_snapshot::useAssetPack("");
    controller_ = std::make_unique<AppController>();
    scene_ = Scene::create();
    main_ = Layer::create();
    scene_->addChild(main_);
    Director::getInstance()->runWithScene(scene_);
    engine_.frames().stepFrame();
    GameSoundManager::getInstance()->updateApplicationSounds();
    AudioEngine::getInstance()->reset();
  }

  void TearDown() override {
    controller_.reset();
    Label::setMetrics(Label::Metrics::FIXED);
  }

  // Adds |popup| to the main layer and lets it enter.
  template <typename T>
  T* show(T* popup, int z = 100) {
    main_->addChild(popup, z);
    return popup;
  }

  static int clicks() { return screen_test::ButtonClicks(); }
  static Vec2 centreOf(const Node* node) { return screen_test::CentreOf(node); }
  // Logs the touches and keys reaching the main layer in behind_.
  void listenBehind() { screen_test::ListenBehind(main_, &behind_); }

  // Whether a node of |type| is a child of the main layer.
  bool showing(const std::string& type) const {
    for (Node* child : main_->getChildren()) {
      if (type == child->getTypeName()) return true;
    }
    return false;
  }

  // Every label text under |node| in tree order, joined by "|".
  static std::string texts(const Node* node) {
    std::vector<std::string> all;
    collect(node, &all);
    std::string out;
    for (size_t i = 0; i < all.size(); ++i) out += (i == 0 ? "" : "|") + all[i];
    return out;
  }

  // The first node under |root| (itself included) whose image is |image|.
  static Node* byImage(Node* root, const std::string& image) {
    if (auto* sprite = dynamic_cast<Sprite*>(root); sprite != nullptr && sprite->getImageName() == image) {
      return root;
    }
    for (Node* child : root->getChildren()) {
      if (Node* found = byImage(child, image)) return found;
    }
    return nullptr;
  }

  vistrel::testing::ScopedEngine engine_;
  std::unique_ptr<AppController> controller_;
  Scene* scene_ = nullptr;
  Layer* main_ = nullptr;
  std::vector<std::string> behind_;

 private:
  static void collect(const Node* node, std::vector<std::string>* out) {
    if (auto* label = dynamic_cast<const Label*>(node)) out->push_back(label->getString());
    for (const Node* child : node->getChildren()) collect(child, out);
  }
};

}  // namespace popups_test

#endif  // CLASSES_TESTS_POPUP_FIXTURE_H_
