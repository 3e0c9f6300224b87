// The status dialog: its panel, spinner, "Cancel" as the session state says, and input.
#include <gtest/gtest.h>

#include "Classes/LoadingDialog.h"
#include "Classes/tests/dialog_fixture.h"

namespace dialogs_test {
namespace {

// Checks the status dialog through the node tree it builds and the way it reacts to time, touches,
// keys and session changes. A dialog hangs itself on the running scene's main layer when
// constructed, so the tests drop the result of new and look it up again by tag. Cancel depends on
// two things, the constructor's flag and the session state, which is read at construction and at
// each text change. The last tests cover how the dialog and its touch listeners go away, and a
// scene that has no main layer.
class LoadingDialogTest : public DialogTest {
 protected:
  LoadingDialog* status() const {
    return dynamic_cast<LoadingDialog*>(main_->getChildByTag(LoadingDialog::kDialogTag));
  }
  // Goes by position: the dialog's first child is the dimming layer, and that layer's first child
  // is the panel. Adding a child ahead of either breaks every test that uses this.
  static Node* panelOf(LoadingDialog* d) { return d->getChildren()[0]->getChildren()[0]; }
  static Node* cancelOf(LoadingDialog* d) { return panelOf(d)->getChildByTag(LoadingDialog::kCancelMenuTag); }
  // Counts over the whole dispatcher, not just the dialog, so a test needs a count from before or
  // a scene with no listeners of its own.
  static size_t touchListeners() {
    return Director::getInstance()->getEventDispatcher()->countListeners(EventListenerTouchOneByOne::kListenerID);
  }
  // Creates the fake session on first use; until then none exists, which the dialog treats as not
  // open. Of the states used here, 3 counts as open, 1 and 4 do not.
  void setSession(int state) { (CJabber::isJabberInitialised() ? CJabber::getInstance() : CJabber::fakeInit())->fakeSetState(state); }
};

TEST_F(LoadingDialogTest, Tree) {
  new LoadingDialog("Connecting to Tables ....", false);
  LoadingDialog* d = status();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->getLocalZOrder(), 3000);
  auto* dim = dynamic_cast<LayerColor*>(d->getChildren()[0]);
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->getColor(), Color3B(5, 33, 5));
  EXPECT_EQ(dim->getOpacity(), 180);
  auto* panel = dynamic_cast<Scale9Sprite*>(panelOf(d));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getImageName(), "HomeScreen/Pop-up.png");
  EXPECT_EQ(panel->getPosition(), Vec2(480, 320));
  const Size p = panel->getContentSize();
  ASSERT_EQ(panel->getChildren().size(), 3u);
  auto* turning = dynamic_cast<Sprite*>(panel->getChildren()[0]);
  auto* still = dynamic_cast<Sprite*>(panel->getChildren()[1]);
  EXPECT_EQ(turning->getImageName(), "icon1.png");
  EXPECT_EQ(still->getImageName(), "icon2.png");
  EXPECT_EQ(turning->getPosition(), Vec2(p.width / 2, p.height / 2));
  EXPECT_EQ(still->getPosition(), Vec2(p.width / 2, p.height / 2));
  auto* text = dynamic_cast<Label*>(panel->getChildren()[2]);
  EXPECT_EQ(text->getString(), "Connecting to Tables ....");
  EXPECT_EQ(text->getFontName(), "fonts/Lato-Medium.ttf");
  EXPECT_FLOAT_EQ(text->getFontSize(), 28);  // base 14 at 960 wide
  EXPECT_EQ(text->getAnchorPoint(), Vec2(0.5f, 1));
  EXPECT_EQ(text->getPosition(), Vec2(p.width / 2, 0.9f * p.height));
  EXPECT_FLOAT_EQ(text->getContentSize().width, 0.9f * p.width);
  EXPECT_EQ(text->getHorizontalAlignment(), TextHAlignment::CENTER);
  // No cancel button unless asked for.
  EXPECT_EQ(cancelOf(d), nullptr);

  // The spinner turns once a second; the cap stands still.
  engine_.frames().advanceSeconds(0.25);
  EXPECT_NEAR(turning->getRotation(), 90, 0.5);
  engine_.frames().advanceSeconds(1);
  // 1.25 seconds at 360 degrees a second make 450: the angle keeps growing and is not wrapped back
  // to 90.
  EXPECT_NEAR(turning->getRotation(), 450, 0.5);
  EXPECT_EQ(still->getRotation(), 0);
}

TEST(LoadingDialogPanel, SizesOfTheKnownScreens) {
  // 960 x 640: 320 clamped to 250; 480 x 320 is 160; 300 x 200 is raised to 160.
  const struct {
    Size screen;
    // The panel is 1.5 times as wide and 1.25 times as high as half the screen height held within
    // 160 to 250. For 960 x 640, 250 gives 375 x 312.5; for both smaller screens, 160 gives 240 x
    // 200.
    Size panel;
  } cases[] = {{Size(960, 640), Size(375, 312.5f)}, {Size(480, 320), Size(240, 200)}, {Size(300, 200), Size(240, 200)}};
  for (const auto& c : cases) {
    // A fresh engine for each case, so no screen size or scene carries over to the next.
    vistrel::testing::ScopedEngine engine(c.screen);
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(c.screen.width, c.screen.height,
                                                                      ResolutionPolicy::FIXED_HEIGHT);
    Scene* scene = Scene::create();
    scene->addChild(Layer::create());
    Director::getInstance()->runWithScene(scene);
    engine.frames().stepFrame();
    auto* d = new LoadingDialog("x", false);
    EXPECT_EQ(d->getChildren()[0]->getChildren()[0]->getContentSize(), c.panel);
  }
}

TEST_F(LoadingDialogTest, CancelFollowsTheSessionState) {
  // No hub: the session counts as not open.
  new LoadingDialog("a", true);
  LoadingDialog* d = status();
  Node* cancel = cancelOf(d);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->getLocalZOrder(), 1000);
  auto* item = dynamic_cast<MenuItemSprite*>(cancel->getChildren()[0]);
  auto* text = dynamic_cast<Label*>(item->getNormalImage());
  EXPECT_EQ(text->getString(), "Cancel");
  EXPECT_EQ(text->getFontName(), "fonts/Lato-Heavy.ttf");
  EXPECT_FLOAT_EQ(text->getFontSize(), 20);
  EXPECT_EQ(text->getTextColor(), Color4B(100, 149, 237, 255));
  EXPECT_EQ(item->getSelectedImage(), nullptr);
  const Size p = panelOf(d)->getContentSize();
  const Size c = item->getContentSize();
  // The offset follows the item's own size: a 90 x 30 item would sit 60 from the panel's right
  // edge and 20 above its bottom.
  EXPECT_EQ(item->getPosition(), Vec2(p.width - c.width / 1.5f, c.height / 1.5f));
  // Goes before the next dialog is made, since both carry the same tag and the lookup must find
  // the new one.
  d->removeDialog();

  // Open at construction: none; a change while open keeps none; closed adds it;
  // open again hides it; closed shows it again.
  setSession(3);
  new LoadingDialog("b", true);
  d = status();
  EXPECT_EQ(cancelOf(d), nullptr);
  d->setMessage("c");
  EXPECT_EQ(cancelOf(d), nullptr);
  setSession(1);
  EXPECT_EQ(cancelOf(d), nullptr);  // only a text change looks again
  d->setMessage("d");
  ASSERT_NE(cancelOf(d), nullptr);
  EXPECT_TRUE(cancelOf(d)->isVisible());
  setSession(3);
  d->setMessage("e");
  EXPECT_FALSE(cancelOf(d)->isVisible());
  setSession(4);
  d->setMessage("f");
  EXPECT_TRUE(cancelOf(d)->isVisible());
  // The menu is added after the text, so the label keeps index 2 even once Cancel exists.
  EXPECT_EQ(dynamic_cast<Label*>(panelOf(d)->getChildren()[2])->getString(), "f");
  size_t menus = 0;
  // Each match adds 1. After hiding and showing there is still a single menu, so it is reused
  // rather than added again.
  for (Node* child : panelOf(d)->getChildren()) menus += child->getTag() == LoadingDialog::kCancelMenuTag;
  EXPECT_EQ(menus, 1u);
}

TEST_F(LoadingDialogTest, CancelLogsOutSilentlyAndStays) {
  listenBehind();
  new LoadingDialog("a", true);
  vistrel::testing::tap(centreOf(cancelOf(status())->getChildren()[0]));
  EXPECT_EQ(fakes::appController().calls, std::vector<std::string>{"dologout"});
  EXPECT_EQ(clicks(), 0);
  EXPECT_NE(status(), nullptr);
  // Elsewhere a touch is swallowed; the back key does nothing and reaches nothing.
  vistrel::testing::tap(Vec2(10, 10));
  // The middle of the panel, where (10, 10) above hit the dimmed area outside it; both must be
  // swallowed.
  vistrel::testing::tap(Vec2(480, 320));
  vistrel::testing::pressKey(EventKeyboard::KeyCode::KEY_BACK);
  vistrel::testing::pressKey(EventKeyboard::KeyCode::KEY_MENU);
  EXPECT_TRUE(behind_.empty());
  EXPECT_NE(status(), nullptr);
  // The one call is the logout from the Cancel tap, so neither the other touches nor the keys
  // added a second.
  EXPECT_EQ(fakes::appController().calls.size(), 1u);
}

TEST_F(LoadingDialogTest, RemoveDialogLeavesNoListener) {
  const size_t before = touchListeners();
  new LoadingDialog("a", true);
  // Only asks for more than before, so the test does not depend on how many listeners the dialog
  // and its menu use.
  EXPECT_GT(touchListeners(), before);
  status()->removeDialog();
  EXPECT_EQ(status(), nullptr);
  EXPECT_EQ(touchListeners(), before);
}

TEST_F(LoadingDialogTest, ADialogThatLeavesWithItsSceneReleasesItsListener) {
  new LoadingDialog("a", true);
  Scene* next = Scene::create();
  next->addChild(Layer::create());
  // Nobody calls removeDialog here; the dialog has to go down with the old scene.
  Director::getInstance()->replaceScene(next);
  engine_.frames().stepFrames(2);
  // Index 1 is the added layer, as a scene starts with one child of its own. The dialog must not
  // follow to the new main layer.
  EXPECT_EQ(next->getChildren()[1]->getChildByTag(LoadingDialog::kDialogTag), nullptr);
  // Only the new scene's own listeners remain (none); the sanitizer build
  // checks that the old dialog and its listener were freed.
  EXPECT_EQ(touchListeners(), 0u);
}

TEST_F(LoadingDialogTest, WithoutAMainLayerNothingIsShown) {
  Scene* bare = Scene::create();
  Director::getInstance()->replaceScene(bare);
  engine_.frames().stepFrame();
  new LoadingDialog("a", true);
  // The one child is the scene's own, so the dialog attached itself to nothing.
  EXPECT_EQ(bare->getChildren().size(), 1u);
  // Has no check of its own; it shows that a frame still runs after a dialog that found no place.
  engine_.frames().stepFrame();
}

}  // namespace
}  // namespace dialogs_test
