// A fixture for the lobby's menu screens: an engine with a 960 x 640 frame
// on the asset pack (labels at 2 x their nominal size), the real controller
// with the session doubles and a web view double on its hooks, a running
// scene whose main layer is the home screen's, and sound switched on.
#ifndef CLASSES_TESTS_LOBBY_MENU_FIXTURE_H_
#define CLASSES_TESTS_LOBBY_MENU_FIXTURE_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/GameSoundManager.h"
#include "Classes/LobbyMenuSupport.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "Classes/tests/screen_test_helpers.h"
#include "platform/engine/http_client.h"
#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"
#include "shared/services/o_http_client.h"
#include "shared/services/web_manager.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace lobby_menu_test {

using namespace vistrel;
using namespace vistrel::ui;
using session_doubles::journal;

class LobbyMenuTest : public ::testing::Test {
 protected:
  explicit LobbyMenuTest(const Size& frame = Size(960, 640)) : engine_(frame) {}

  void SetUp() override {
    Label::setMetrics(Label::Metrics::FIXED);
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
    fenn_snapshot::useAssetPack("");
    controller_ = std::make_unique<AppController>();
    session_doubles::Install(controller_.get());
    controller_->sessionHooks().facebookLogin = [](const std::string& permissions, std::function<void(bool)>) {
      journal().push_back("fb-login " + permissions);
    };
    AppController::LinkHooks& links = controller_->linkHooks();
    links.createWebView = [] { return Node::create(); };
    links.setWebViewURL = [](Node*, const std::string& url) { journal().push_back("web " + url); };
    links.setWebViewTitle = [](Node*, const std::string& title) { journal().push_back("title " + title); };
    scene_ = Scene::create();
    // The home screen's double: the rate-us prompt shows only over it.
    main_ = session_doubles::ScreenDouble::create("MainScene", "");
    scene_->addChild(main_);
    Director::getInstance()->runWithScene(scene_);
    engine_.frames().stepFrame();
    GameSoundManager::getInstance()->updateApplicationSounds();
    AudioEngine::getInstance()->reset();
    journal().clear();
  }

  void TearDown() override {
    controller_.reset();
    journal().clear();
    // Pictures asked for on the way leave the web layer on this engine's
    // files: it goes with the engine, the queue thread first.
    ravlen::OHttpClient::destroyInstance();
    vistrel::network::HttpClient::destroyInstance();
    ravlen::WebManager::destroyInstance();
  }

  template <typename T>
  T* show(T* layer, int z = 100) {
    main_->addChild(layer, z);
    return layer;
  }

  bool showing(const std::string& type) const { return findType(main_, type) != nullptr; }
  static Node* findType(Node* root, const std::string& type) {
    if (type == root->getTypeName()) return root;
    for (Node* child : root->getChildren()) {
      if (Node* found = findType(child, type)) return found;
    }
    return nullptr;
  }
  static Vec2 centreOf(const Node* node) { return screen_test::CentreOf(node); }
  static int clicks() { return screen_test::ButtonClicks(); }
  static std::string textOf(const Node* node) {
    auto* label = dynamic_cast<const Label*>(node);
    return label != nullptr ? label->getString() : "<no label>";
  }
  void advance(double seconds) { engine_.frames().advanceSeconds(seconds); }
  void frame() { engine_.frames().stepFrame(); }

  vistrel::testing::ScopedEngine engine_;
  std::unique_ptr<AppController> controller_;
  Scene* scene_ = nullptr;
  Layer* main_ = nullptr;
};

}  // namespace lobby_menu_test

#endif  // CLASSES_TESTS_LOBBY_MENU_FIXTURE_H_
