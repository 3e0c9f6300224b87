// Touches on menus and buttons: which taps activate an item, the pressed
// face, swallowing, and the widget touch events.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/testing/solid_texture.h"
#include "platform/engine/vistrel.h"

namespace vistrel {
namespace {

// A 40 x 20 opaque grey texture.
Texture2D* texture(uint8_t shade) { return testing::solidTexture(40, 20, Color4B(shade, shade, shade, 255)); }

// Each test sends simulated touches to a scene that is already running, then checks the counters
// and node state they leave. The node pointers hold no reference of their own: the scene tree
// keeps the nodes alive, so a test that takes one out must retain it to go on using it.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = Scene::create();
    Director::getInstance()->runWithScene(scene_);
    // Steps one frame so that the scene is running; the layer, and whatever a test adds to it
    // later, then enters as soon as it is added.
    engine_.frames().stepFrame();
    layer_ = Layer::create();
    scene_->addChild(layer_);
  }

  // A menu at the origin with one 40 x 20 item centred on (100, 100).
  MenuItemSprite* addItem() {
    item_ = MenuItemSprite::create(Sprite::createWithTexture(texture(200)), Sprite::createWithTexture(texture(90)),
                                   [this](Ref* sender) {
                                     EXPECT_EQ(sender, item_);
                                     ++activations_;
                                   });
    item_->setPosition(100, 100);
    menu_ = Menu::create(item_, nullptr);
    // With menu and layer both at the origin, item positions equal touch positions: the item
    // covers 80..120 x 90..110.
    menu_->setPosition(0, 0);
    layer_->addChild(menu_);
    return item_;
  }

  testing::ScopedEngine engine_{Size(960, 640)};
  Scene* scene_ = nullptr;
  Layer* layer_ = nullptr;
  Menu* menu_ = nullptr;
  MenuItemSprite* item_ = nullptr;
  int activations_ = 0;
};

TEST_F(InputTest, ATapOnAnItemActivatesItOnlyWhenItBeginsAndEndsOnIt) {
  addItem();
  testing::tap(Vec2(110, 105));
  EXPECT_EQ(activations_, 1);

  // Pressed, the selected face shows; ended off the item, nothing happens.
  testing::touchBegan(1, Vec2(95, 95));
  EXPECT_TRUE(item_->isSelected());
  EXPECT_TRUE(item_->getSelectedImage()->isVisible());
  EXPECT_FALSE(item_->getNormalImage()->isVisible());
  testing::touchMoved(1, Vec2(300, 300));
  EXPECT_FALSE(item_->isSelected());
  testing::touchEnded(1, Vec2(300, 300));
  EXPECT_EQ(activations_, 1);
  EXPECT_TRUE(item_->getNormalImage()->isVisible());

  // Begun off the item: nothing, even when it ends on it.
  testing::touchBegan(2, Vec2(10, 10));
  // The claim is settled when the touch begins, so an end at the item's centre cannot make up for
  // a start at (10, 10).
  testing::touchEnded(2, Vec2(100, 100));
  EXPECT_EQ(activations_, 1);
}

TEST_F(InputTest, HiddenDisabledOrStoppedMenusTakeNoTouch) {
  addItem();
  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<void()> reset;
  };
  // Each entry blocks the menu in one way and its reset undoes just that, so a case is tested
  // alone. A new entry needs a reset that fully restores the menu.
  const Case cases[] = {
      {"hidden ancestor", [&] { layer_->setVisible(false); }, [&] { layer_->setVisible(true); }},
      {"hidden item", [&] { item_->setVisible(false); }, [&] { item_->setVisible(true); }},
      {"disabled item", [&] { item_->setEnabled(false); }, [&] { item_->setEnabled(true); }},
      {"disabled menu", [&] { menu_->setEnabled(false); }, [&] { menu_->setEnabled(true); }},
      {"paused menu", [&] { menu_->pause(); }, [&] { menu_->resume(); }},
  };
  for (const Case& c : cases) {
    c.set();
    testing::tap(Vec2(100, 100));
    EXPECT_EQ(activations_, 0) << c.what;
    c.reset();
  }
  // Were a reset incomplete, this tap would fail too; it also shows that the zeros above came from
  // the blocks and not from a tap that misses.
  testing::tap(Vec2(100, 100));
  EXPECT_EQ(activations_, 1);
  // Removed from the scene, the menu takes nothing.
  menu_->retain();
  // The extra reference keeps the menu alive once its parent lets go; release() at the end gives
  // it back.
  menu_->removeFromParent();
  testing::tap(Vec2(100, 100));
  EXPECT_EQ(activations_, 1);
  menu_->release();
}

TEST_F(InputTest, MenusSwallowWhatTheyClaimAndItemsMayRemoveTheirMenu) {
  addItem();
  int below = 0;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch*, Event*) {
    ++below;
    return true;
  };
  // Priority 10 puts this listener behind the menu, so below counts the touches that got past it:
  // none at (100, 100), one at (500, 500).
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 10);
  testing::tap(Vec2(100, 100));
  EXPECT_EQ(below, 0);
  testing::tap(Vec2(500, 500));
  EXPECT_EQ(below, 1);

  // The callback takes out the layer, and with it the menu and item still handling this touch, so
  // the engine must finish the dispatch without relying on the tree to hold them.
  item_->setCallback([this](Ref*) { layer_->removeFromParentAndCleanup(true); });
  testing::tap(Vec2(100, 100));
  EXPECT_EQ(scene_->getChildrenCount(), 1u);  // only the camera is left
}

TEST_F(InputTest, MenuItemLabelGrowsWhilePressed) {
  MenuItemLabel* item = MenuItemLabel::create(Label::createWithSystemFont("Go", "", 20), [this](Ref*) { ++activations_; });
  item->setPosition(200, 200);
  Menu* menu = Menu::create(item, nullptr);
  menu->setPosition(0, 0);
  layer_->addChild(menu);
  testing::touchBegan(3, Vec2(200, 200));
  EXPECT_FLOAT_EQ(item->getScale(), 1.1f);
  testing::touchEnded(3, Vec2(200, 200));
  EXPECT_FLOAT_EQ(item->getScale(), 1);
  EXPECT_EQ(activations_, 1);
}

TEST_F(InputTest, ButtonEventTypes) {
  ui::Button* button = ui::Button::create();
  button->setContentSize(Size(80, 40));
  button->setPosition(Vec2(300, 300));  // covers 260..340 x 280..320
  layer_->addChild(button);
  // Types are stored as ints so that a whole sequence can be compared: 0 is the press, 1 a move, 2
  // a lift on the button and 3 a lift off it.
  std::vector<int> events;
  button->addTouchEventListener([&](Ref* sender, ui::Widget::TouchEventType type) {
    EXPECT_EQ(sender, button);
    events.push_back(static_cast<int>(type));
  });
  int clicks = 0;
  button->addClickEventListener([&](Ref*) { ++clicks; });

  testing::touchBegan(1, Vec2(300, 300));
  EXPECT_TRUE(button->isHighlighted());
  // x = 500 lies beyond the right edge at 340: the highlight goes, yet the move is still reported,
  // and coming back to 310 lets the lift count as a click.
  testing::touchMoved(1, Vec2(500, 300));
  EXPECT_FALSE(button->isHighlighted());
  testing::touchMoved(1, Vec2(310, 300));
  testing::touchEnded(1, Vec2(310, 300));
  EXPECT_EQ(events, (std::vector<int>{0, 1, 1, 2}));
  EXPECT_EQ(clicks, 1);

  events.clear();
  testing::touchBegan(1, Vec2(300, 300));
  testing::touchEnded(1, Vec2(600, 600));  // lifted off it
  EXPECT_EQ(events, (std::vector<int>{0, 3}));
  EXPECT_EQ(clicks, 1);

  events.clear();
  testing::tap(Vec2(100, 100));  // outside
  button->setEnabled(false);
  testing::tap(Vec2(300, 300));
  button->setEnabled(true);
  button->setTouchEnabled(false);
  testing::tap(Vec2(300, 300));
  EXPECT_TRUE(events.empty());
}

TEST_F(InputTest, ButtonsSwallowUnlessToldAndMayRemoveThemselves) {
  ui::Button* button = ui::Button::create();
  button->setContentSize(Size(80, 40));
  button->setPosition(Vec2(300, 300));
  layer_->addChild(button);
  int below = 0;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch*, Event*) {
    ++below;
    return true;
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 10);
  testing::tap(Vec2(300, 300));
  EXPECT_EQ(below, 0);
  // Without swallowing, the same tap also reaches the listener behind, so below goes from 0 to 1.
  button->setSwallowTouches(false);
  testing::tap(Vec2(300, 300));
  EXPECT_EQ(below, 1);

  button->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType type) {
    // Removal happens inside the button's own callback, while its touch is still being handled.
    if (type == ui::Widget::TouchEventType::ENDED) button->removeFromParentAndCleanup(true);
  });
  testing::tap(Vec2(300, 300));
  EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace vistrel
