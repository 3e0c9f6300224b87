// Event delivery: custom events, keys, and one-by-one touches with
// scene-graph and fixed priorities and swallowing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/tests/widget_fixture.h"

namespace vistrel {
namespace {

using KeyCode = EventKeyboard::KeyCode;

// Sends custom events, keys and touches through the director's dispatcher and checks which
// listeners hear them and in what order. Listeners append to the shared log_, so one list shows
// both. Negative fixed priorities come first, then the scene graph from the topmost node down,
// then positive priorities. A touch listener must claim a touch at its start to hear its end, and
// only a claimed touch can be swallowed. Several tests add or remove listeners while an event is
// being delivered, which must neither call a removed listener nor a new one too early.
class EventTest : public WidgetTest {
 protected:
  EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

  // A full-screen node at |z| in the layer whose touch listener logs |name|.
  EventListenerTouchOneByOne* addTouchNode(const std::string& name, int z, bool swallow,
                                           bool claim = true) {
    Node* node = Node::create();
    node->setContentSize(Director::getInstance()->getVisibleSize());
    layer_->addChild(node, z);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // The return value is the claim; after false this listener hears no end. The callback looks at
    // no position, so the node claims touches anywhere. name and claim are captured by value
    // because the callback outlives this function.
    listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
      log_.push_back(name + " began");
      return claim;
    };
    listener->onTouchEnded = [this, name](Touch*, Event*) { log_.push_back(name + " ended"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
  }
};

TEST_F(EventTest, CustomListenersMayBeRemovedDuringTheirOwnDispatch) {
  EventListenerCustom* second = nullptr;
  // The lambda captures both pointers by reference because neither has its value yet. They are
  // read only during dispatch, when both are set; a capture by value would copy them too soon.
  EventListenerCustom* first = dispatcher()->addCustomEventListener("Show", [&](EventCustom* e) {
    log_.push_back("first " + std::string(static_cast<const char*>(e->getUserData())));
    // The lambda is still running when its own listener is removed, so the dispatcher must keep
    // that listener until the call returns.
    dispatcher()->removeEventListener(first);  // itself
    dispatcher()->removeEventListener(second);  // one still to come
  });
  second = dispatcher()->addCustomEventListener("Show", [&](EventCustom*) { log_.push_back("second"); });
  dispatcher()->addCustomEventListener("Other", [&](EventCustom*) { log_.push_back("other"); });

  dispatcher()->dispatchCustomEvent("Show", const_cast<char*>("data"));
  // This event carries no user data, which the first listener would need to build its string; it
  // must be gone by now.
  dispatcher()->dispatchCustomEvent("Show");
  EXPECT_EQ((std::vector<std::string>{"first data"}), log_);
  EXPECT_EQ(dispatcher()->countListeners("Show"), 0u);
  EXPECT_EQ(dispatcher()->countListeners("Other"), 1u);
}

TEST_F(EventTest, RemovingAllListenersOfANameInsideOneStopsTheRest) {
  for (int i = 0; i < 3; ++i) {
    dispatcher()->addCustomEventListener("ShowMainScene", [this, i](EventCustom*) {
      log_.push_back("hook " + std::to_string(i));
      // Removes all three hooks, the running one included. Hooks 1 and 2 were already due for this
      // event and must still be skipped.
      dispatcher()->removeCustomEventListeners("ShowMainScene");
      // A listener added during dispatch waits for the next event.
      dispatcher()->addCustomEventListener("ShowMainScene", [this](EventCustom*) { log_.push_back("late"); });
    });
  }
  dispatcher()->dispatchCustomEvent("ShowMainScene");
  EXPECT_EQ((std::vector<std::string>{"hook 0"}), log_);
  dispatcher()->dispatchCustomEvent("ShowMainScene");
  EXPECT_EQ((std::vector<std::string>{"hook 0", "late"}), log_);
}

TEST_F(EventTest, FixedPrioritiesAroundTheSceneGraph) {
  // Priority 0 stands for the scene graph, so this helper attaches such a listener to the layer
  // instead of giving it a fixed priority.
  auto add = [this](const std::string& name, int priority) {
    auto* l = EventListenerCustom::create("e", [this, name](EventCustom*) { log_.push_back(name); });
    if (priority == 0) {
      dispatcher()->addEventListenerWithSceneGraphPriority(l, layer_);
    } else {
      dispatcher()->addEventListenerWithFixedPriority(l, priority);
    }
  };
  // Added in an order unlike the expected one, so the result can come only from the priorities.
  add("plus 2", 2);
  add("plus 1", 1);
  add("graph", 0);
  add("minus 1", -1);
  add("minus 5", -5);
  // 0 is reserved for the scene graph, so a fixed priority of 0 is refused and the listener never
  // appears in the log.
  EXPECT_FALSE(dispatcher()->addEventListenerWithFixedPriority(
      EventListenerCustom::create("e", [](EventCustom*) {}), 0));
  dispatcher()->dispatchCustomEvent("e");
  EXPECT_EQ((std::vector<std::string>{"minus 5", "minus 1", "graph", "plus 1", "plus 2"}), log_);
}

TEST_F(EventTest, KeyStopPropagationHidesTheKeyFromLowerListeners) {
  Node* dialog = Node::create();
  layer_->addChild(dialog, 5000);
  auto* screen_keys = EventListenerKeyboard::create();
  screen_keys->onKeyReleased = [this](KeyCode code, Event*) {
    log_.push_back("screen " + std::to_string(static_cast<int>(code)));
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(screen_keys, layer_);
  auto* dialog_keys = EventListenerKeyboard::create();
  dialog_keys->onKeyReleased = [this](KeyCode code, Event* event) {
    // Stops delivery to later listeners only; the rest of this callback still runs and logs.
    event->stopPropagation();
    log_.push_back("dialog " + std::to_string(static_cast<int>(code)));
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(dialog_keys, dialog);

  testing::pressKey(KeyCode::KEY_BACK);
  // With the dialog and its listener gone, the same key reaches the screen, so the stop applied to
  // that one event and not to later ones.
  dialog->removeFromParentAndCleanup(true);
  testing::pressKey(KeyCode::KEY_BACK);
  // The 6 is KEY_BACK as an integer.
  EXPECT_EQ((std::vector<std::string>{"dialog 6", "screen 6"}), log_);
}

TEST_F(EventTest, TopmostNodeTouchesFirstAndSwallowingStopsTheRest) {
  // Neither the order of adding nor its reverse matches the z order, so "high" can come first only
  // by its z of 10.
  addTouchNode("low", 1, false);
  addTouchNode("high", 10, true);
  addTouchNode("middle", 5, false);
  testing::tap(Vec2(100, 100));
  EXPECT_EQ((std::vector<std::string>{"high began", "high ended"}), log_);
}

TEST_F(EventTest, UnswallowedTouchReachesEveryClaimingListenerInOrder) {
  addTouchNode("low", 1, false);
  // Swallowing is on but the touch is declined, so it goes on to "low", and this listener gets no
  // end.
  addTouchNode("declines", 7, true, /*claim=*/false);
  addTouchNode("high", 10, false);
  testing::touchBegan(0, Vec2(10, 10));
  // The end lies far from the start. The listeners that claimed the touch hear it wherever it
  // ends.
  testing::touchEnded(0, Vec2(900, 10));
  EXPECT_EQ((std::vector<std::string>{"high began", "declines began", "low began", "high ended",
                                      "low ended"}),
            log_);
}

TEST_F(EventTest, DrawOrderDecidesNotRegistrationOrder) {
  // Children below z 0 are drawn before their parent, so the parent is on top.
  Node* back = Node::create();
  layer_->addChild(back, -1);
  auto* under = EventListenerTouchOneByOne::create();
  under->onTouchBegan = [this](Touch*, Event*) { log_.push_back("under"); return true; };
  dispatcher()->addEventListenerWithSceneGraphPriority(under, back);
  // Registered second but called first. It claims without swallowing, so the touch still reaches
  // the node below.
  auto* on_layer = EventListenerTouchOneByOne::create();
  on_layer->onTouchBegan = [this](Touch*, Event* e) {
    log_.push_back(e->getCurrentTarget() == layer_ ? "layer" : "?");
    return true;
  };
  dispatcher()->addEventListenerWithSceneGraphPriority(on_layer, layer_);
  testing::tap(Vec2(1, 1));
  EXPECT_EQ((std::vector<std::string>{"layer", "under"}), log_);
}

TEST_F(EventTest, SwallowingListenerTakesTheTouchOnlyAfterClaimingIt) {
  // A dialog's dim layer claims everything; a menu above it claims only its
  // own area.
  addTouchNode("dim", 2, true);
  Node* menu = Node::create();
  menu->setPosition(100, 100);
  menu->setContentSize(Size(50, 50));
  layer_->addChild(menu, 3);
  auto* buttons = EventListenerTouchOneByOne::create();
  buttons->setSwallowTouches(true);
  buttons->onTouchBegan = [this, menu](Touch* touch, Event*) {
    // A bounding box is in the parent's coordinates, so the touch is converted to the parent's
    // space, not the menu's own.
    const bool inside = menu->getBoundingBox().containsPoint(
        menu->getParent()->convertTouchToNodeSpace(touch));
    if (inside) log_.push_back("button began");
    return inside;
  };
  buttons->onTouchEnded = [this](Touch*, Event*) { log_.push_back("button ended"); };
  dispatcher()->addEventListenerWithSceneGraphPriority(buttons, menu);

  testing::tap(Vec2(120, 120));
  // Outside the menu, which declines the touch despite its swallow flag, so the dim layer gets it.
  testing::tap(Vec2(500, 500));
  EXPECT_EQ((std::vector<std::string>{"button began", "button ended", "dim began", "dim ended"}), log_);
}

TEST_F(EventTest, ListenerRemovedDuringItsTouchEndedIsNotCalledAgain) {
  auto* listener = addTouchNode("once", 1, true);
  // Replaces only the end callback; the start callback from addTouchNode still logs and claims.
  // The listener goes away during its own call, so the second tap must log nothing.
  listener->onTouchEnded = [this, listener](Touch*, Event*) {
    log_.push_back("ended");
    dispatcher()->removeEventListener(listener);
  };
  testing::tap(Vec2(5, 5));
  testing::tap(Vec2(5, 5));
  EXPECT_EQ((std::vector<std::string>{"once began", "ended"}), log_);
}

TEST_F(EventTest, ListenersFollowTheirNodesLife) {
  Node* node = Node::create();
  // The removals below drop the layer's reference, so the test holds its own until the end.
  node->retain();
  auto* listener = EventListenerCustom::create("e", [this](EventCustom*) { log_.push_back("heard"); });
  dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
  dispatcher()->dispatchCustomEvent("e");  // not running: paused
  layer_->addChild(node);
  dispatcher()->dispatchCustomEvent("e");
  node->pause();
  dispatcher()->dispatchCustomEvent("e");
  node->resume();
  // Without clean-up the listener stays registered but silent, and hears events again once the
  // node re-enters.
  layer_->removeChild(node, /*cleanup=*/false);
  layer_->addChild(node);
  dispatcher()->dispatchCustomEvent("e");
  layer_->removeChild(node, /*cleanup=*/true);
  EXPECT_EQ(dispatcher()->countListeners("e"), 0u);
  // Of the four dispatches, only the second and the last found the node running and not paused.
  EXPECT_EQ((std::vector<std::string>{"heard", "heard"}), log_);

  // A node deleted directly takes its listeners with it.
  Node* doomed = new Node();
  dispatcher()->addEventListenerWithSceneGraphPriority(
      EventListenerCustom::create("e", [](EventCustom*) {}), doomed);
  // Deleted without a release or a clean-up, so the destructor itself must unregister the
  // listener; otherwise the dispatcher would keep a pointer to a dead node.
  delete doomed;
  EXPECT_EQ(dispatcher()->countListeners("e"), 0u);
  node->release();
}

TEST_F(EventTest, ListenersOfADetachedSubtreeAreRemovedRecursively) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  layer_->addChild(parent);
  dispatcher()->addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), parent);
  dispatcher()->addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), child);
  dispatcher()->removeEventListenersForTarget(parent, /*recursive=*/true);
  // Touch listeners share one id, so this counts them for the whole dispatcher: zero means that
  // parent and child have both lost theirs.
  EXPECT_EQ(dispatcher()->countListeners(EventListenerTouchOneByOne::kListenerID), 0u);
}

}  // namespace
}  // namespace vistrel
