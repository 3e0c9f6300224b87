// A fixture for widget tests: a fresh engine running a scene with one layer,
// and nodes that log the touches they get.
#ifndef PLATFORM_ENGINE_TESTS_WIDGET_FIXTURE_H_
#define PLATFORM_ENGINE_TESTS_WIDGET_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"

namespace vistrel {

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = Scene::create();
    layer_ = Layer::create();
    scene_->addChild(layer_);
    Director::getInstance()->runWithScene(scene_);
    engine_.frames().stepFrame();
  }

  // A node of |size| at |at| in |parent| whose touch listener claims the
  // touches inside it and logs "<name> began", "ended" and "cancelled".
  Node* addLoggingNode(Node* parent, const Vec2& at, const Size& size, const std::string& name,
                       bool swallow = true) {
    Node* node = Node::create();
    node->setPosition(at);
    node->setContentSize(size);
    parent->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [this, node, name](Touch* touch, Event*) {
      const Vec2 p = node->convertToNodeSpace(touch->getLocation());
      if (!Rect(0, 0, node->getContentSize().width, node->getContentSize().height).containsPoint(p)) return false;
      log_.push_back(name + " began");
      return true;
    };
    listener->onTouchEnded = [this, name](Touch*, Event*) { log_.push_back(name + " ended"); };
    listener->onTouchCancelled = [this, name](Touch*, Event*) { log_.push_back(name + " cancelled"); };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return node;
  }

  testing::ScopedEngine engine_;
  Scene* scene_ = nullptr;
  Layer* layer_ = nullptr;
  std::vector<std::string> log_;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_TESTS_WIDGET_FIXTURE_H_
