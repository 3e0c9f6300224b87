// The about and quit popups: their build, what closes them and with what sound.
#include <gtest/gtest.h>

#include "Classes/AboutGameLayer.h"
#include "Classes/BackButtonPopup.h"
#include "Classes/tests/popup_fixture.h"
#include "shared/foundation/config.h"

namespace popups_test {
namespace {

using vistrel::testing::pressKey;
using vistrel::testing::tap;

using LobbyPopupTest = PopupTest;

// All numbers come from a 960 by 640 screen: 0.9 of the width is 864, 0.7 of the height is 448,
// and the centre is (480, 320).
TEST_F(LobbyPopupTest, AboutBuildsItsPanelHeaderBodyAndTexts) {
  AboutGameLayer* about = show(AboutGameLayer::createAboutLayer());
  Node* panel = about->getChildByTag(AboutGameLayer::kPanelTag);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getContentSize(), Size(864, 448));
  EXPECT_EQ(panel->getPosition(), Vec2(480, 320));
  // Header and body are told apart by index alone, so the count is asserted before the lookups. A
  // child added ahead of either would shift them here and in the tests below.
  ASSERT_EQ(panel->getChildrenCount(), 2u);
  Node* header = panel->getChildren()[0];
  Node* body = panel->getChildren()[1];
  // The header is 1.2 close buttons high (64 px) and meets the panel's top.
  EXPECT_EQ(header->getContentSize(), Size(0.7f * 864, 76.8f));
  // Half of 76.8 is 38.4, so the header's centre stands at y 409.6.
  EXPECT_FLOAT_EQ(header->getPositionY() + 38.4f, 448);
  auto* title = dynamic_cast<Label*>(header->getChildByTag(AboutGameLayer::kTitleTag));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "About Game");
  EXPECT_FLOAT_EQ(title->getFontSize(), 36);
  // The body takes what the header leaves: 448 - 76.8 = 371.2 high, centred at 185.6, so it runs
  // from the panel's bottom edge to the header's lower edge.
  EXPECT_EQ(body->getContentSize(), Size(0.7f * 864, 448 - 76.8f));
  EXPECT_FLOAT_EQ(body->getPositionY(), (448 - 76.8f) / 2);

  // The 64 px icon is scaled to 100 wide, with the bar beside it.
  Node* icon = body->getChildByTag(AboutGameLayer::kIconTag);
  ASSERT_NE(icon, nullptr);
  EXPECT_FLOAT_EQ(icon->getScale(), 100.0f / 64);
  EXPECT_EQ(icon->getPosition(), Vec2(80, 224));
  ASSERT_EQ(icon->getChildrenCount(), 1u);
  // The bar is the icon's child, so its size and position are in the icon's unscaled units. The
  // icon's factor of 1.5625 brings 4 by 128 out as 6.25 by 200 in the body.
  EXPECT_EQ(icon->getChildren()[0]->getContentSize(), Size(4, 128));
  EXPECT_EQ(icon->getChildren()[0]->getPosition(), Vec2(84, -32));

  // The cast yields null both for a missing tag and for a node that is no label; the asserts below
  // cover both before anything is read.
  auto* version = dynamic_cast<Label*>(body->getChildByTag(AboutGameLayer::kVersionTag));
  auto* account = dynamic_cast<Label*>(body->getChildByTag(AboutGameLayer::kAccountTag));
  ASSERT_NE(version, nullptr);
  ASSERT_NE(account, nullptr);
  // Without Java the version is the build's; without a login the id is empty.
  EXPECT_EQ(version->getString(), std::string("Version ") + ravlen::config::AppVersion());
  // Keeps the comparison above from passing with an empty version on both sides.
  EXPECT_NE(ravlen::config::AppVersion(), std::string());
  EXPECT_EQ(version->getAnchorPoint(), Vec2(0, 0.5f));
  EXPECT_EQ(version->getPosition(), Vec2(186, 224));
  EXPECT_EQ(account->getString(), "Your account id: ");
  EXPECT_EQ(account->getAnchorPoint(), Vec2(0, 1));
  // The version hangs from its left middle and the account from its top left, so the account
  // starts one full version height below the version's centre line.
  EXPECT_EQ(account->getPosition(), Vec2(186, 224 - version->getContentSize().height));
  // 604.8 of body width less 186 on the left and 10 on the right leaves 408.8 for the text to wrap
  // in.
  EXPECT_FLOAT_EQ(account->getDimensions().width, 0.7f * 864 - 186 - 10);
}

// AccountText is called directly with no popup shown, so the id's length alone decides. 25
// characters stay on the caption's line, 26 put a line break after the caption's trailing blank.
TEST_F(LobbyPopupTest, AccountIdGetsALineOfItsOwnFrom26Characters) {
  const std::string id25(25, 'a');
  const std::string id26(26, 'b');
  EXPECT_EQ(AboutGameLayer::AccountText(""), "Your account id: ");
  EXPECT_EQ(AboutGameLayer::AccountText(id25), "Your account id: " + id25);
  EXPECT_EQ(AboutGameLayer::AccountText(id26), "Your account id: \n" + id26);
}

TEST_F(LobbyPopupTest, AboutClosesOutsideItsBodyWithTheClickAndOnBackWithout) {
  // Set up before the popup, so that behind_ covers both showings below.
  listenBehind();
  AboutGameLayer* about = show(AboutGameLayer::createAboutLayer());
  Node* panel = about->getChildByTag(AboutGameLayer::kPanelTag);
  Node* header = panel->getChildren()[0];
  Node* body = panel->getChildren()[1];
  tap(centreOf(body));
  EXPECT_TRUE(showing("AboutGameLayer"));
  EXPECT_EQ(clicks(), 0);
  // The header is outside the body.
  tap(centreOf(header));
  EXPECT_FALSE(showing("AboutGameLayer"));
  EXPECT_EQ(clicks(), 1);

  // The tap closed the first popup, so the keys get a new one. The menu key must leave it open;
  // the back key closes it and the count stays at the header tap's 1.
  show(AboutGameLayer::createAboutLayer());
  pressKey(EventKeyboard::KeyCode::KEY_MENU);
  EXPECT_TRUE(showing("AboutGameLayer"));
  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_FALSE(showing("AboutGameLayer"));
  EXPECT_EQ(clicks(), 1);
  // No touch or key reached the screen behind while it was shown.
  EXPECT_TRUE(behind_.empty());
  engine_.frames().stepFrame();
}

// The popup's touch listener, found through a touch on |at|; the caller
// holds a reference to it.
EventListenerTouchOneByOne* HeldTouchListener(const Vec2& at) {
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  // The probe starts with the one reference that new gives, and keeps it until the cancel has been
  // dispatched.
  auto* probe = new Touch(90, at);
  EventTouch began(EventTouch::EventCode::BEGAN, {probe});
  dispatcher->dispatchEvent(&began);
  // Owners are read while the touch is still open. None or several give null, which the caller's
  // assert reports.
  const std::vector<EventListenerTouchOneByOne*> owners = dispatcher->getTouchOwners(probe);
  EventListenerTouchOneByOne* listener = owners.size() == 1 ? owners[0] : nullptr;
  if (listener != nullptr) listener->retain();
  // The cancel closes the touch, so that no listener still owns the probe when it is released.
  EventTouch cancelled(EventTouch::EventCode::CANCELLED, {probe});
  dispatcher->dispatchEvent(&cancelled);
  probe->release();
  return listener;
}

TEST_F(LobbyPopupTest, AboutGivesUpItsTouchListenerOnEveryWayOut) {
  struct Case {
    const char* how;
    std::function<void(AboutGameLayer* about)> close;
  };
  // The tap at (5, 5) misses the panel, whose left edge is at 480 - 432 = 48 and whose bottom edge
  // is at 320 - 224 = 96.
  const Case cases[] = {
      {"outside", [](AboutGameLayer*) { tap(Vec2(5, 5)); }},
      {"back", [](AboutGameLayer*) { pressKey(EventKeyboard::KeyCode::KEY_BACK); }},
      {"parent", [](AboutGameLayer* about) { about->removeFromParentAndCleanup(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    AboutGameLayer* about = show(AboutGameLayer::createAboutLayer());
    Node* body = about->getChildByTag(AboutGameLayer::kPanelTag)->getChildren()[1];
    EventListenerTouchOneByOne* listener = HeldTouchListener(centreOf(body));
    ASSERT_NE(listener, nullptr);
    // Held here too, so that only the way out, not its end, can let go.
    about->retain();
    c.close(about);
    // The count is read after a frame, so that a reference dropped only at the frame's end is not
    // taken for one still held.
    engine_.frames().stepFrame();
    // The 1 is the reference taken by HeldTouchListener. A higher count means that something else
    // still holds the listener after the close.
    EXPECT_EQ(listener->getReferenceCount(), 1u);
    about->release();
    listener->release();
  }
}

TEST_F(LobbyPopupTest, QuitBuildsItsQuestionAndButtons) {
  BackButtonPopup* quit = show(BackButtonPopup::createLayer(), 95);
  Node* panel = quit->getChildByTag(BackButtonPopup::kPanelTag);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getContentSize(), Size(480, 256));
  EXPECT_EQ(panel->getPosition(), Vec2(480, 320));
  EXPECT_EQ(texts(panel), "Are you sure you want to quit the Game?|Yes|No");
  auto* question = dynamic_cast<Label*>(panel->getChildren()[0]);
  ASSERT_NE(question, nullptr);
  // The question sits at half the panel's width and 0.6 of its 256 height; the buttons below sit
  // at 0.2 of it, a quarter and three quarters across.
  EXPECT_EQ(question->getPosition(), Vec2(240, 153.6f));
  EXPECT_FLOAT_EQ(question->getFontSize(), 24);
  auto* menu = dynamic_cast<Menu*>(panel->getChildren()[1]);
  ASSERT_NE(menu, nullptr);
  // With the menu at the panel's origin, the item positions below read as panel coordinates.
  EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
  ASSERT_EQ(menu->getChildrenCount(), 2u);
  EXPECT_EQ(menu->getChildren()[0]->getPosition(), Vec2(120, 51.2f));
  EXPECT_EQ(menu->getChildren()[1]->getPosition(), Vec2(360, 51.2f));
  EXPECT_NE(byImage(menu->getChildren()[0], "HomeScreen/Button_1.png"), nullptr);
  EXPECT_NE(byImage(menu->getChildren()[1], "HomeScreen/Button_2.png"), nullptr);
}

TEST_F(LobbyPopupTest, QuitClosesOnNoOutsideAndBackEachWithTheClick) {
  listenBehind();
  struct Case {
    const char* how;
    std::function<void(Node* panel)> act;
  };
  // "No" is the second item of the menu, which is the panel's second child. The point (20, 20)
  // lies outside, since the panel starts at x 240 and y 192.
  const Case cases[] = {
      {"No", [](Node* panel) { tap(centreOf(panel->getChildren()[1]->getChildren()[1])); }},
      {"outside", [](Node*) { tap(Vec2(20, 20)); }},
      {"back", [](Node*) { pressKey(EventKeyboard::KeyCode::KEY_BACK); }},
  };
  int expectedClicks = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    BackButtonPopup* quit = show(BackButtonPopup::createLayer(), 95);
    Node* panel = quit->getChildByTag(BackButtonPopup::kPanelTag);
    tap(centreOf(panel->getChildren()[0]));  // on the question: stays
    EXPECT_TRUE(showing("BackButtonPopup"));
    c.act(panel);
    EXPECT_FALSE(showing("BackButtonPopup"));
    // One more click is expected per round. The earlier tap on the question must stay silent, or
    // the count would run ahead.
    EXPECT_EQ(clicks(), ++expectedClicks);
    engine_.frames().stepFrame();
  }
  // The back key closed the popup and reached no screen: none opened another.
  EXPECT_TRUE(behind_.empty());
  // These ways out close the popup only; ending the director is left to the Yes button.
  EXPECT_FALSE(Director::getInstance()->isEnded());
}

TEST_F(LobbyPopupTest, QuitYesEndsTheDirectorWithTheClick) {
  BackButtonPopup* quit = show(BackButtonPopup::createLayer(), 95);
  // Panel, then its second child the menu, then the first item: the same order the build test
  // checks.
  Node* yes = quit->getChildByTag(BackButtonPopup::kPanelTag)->getChildren()[1]->getChildren()[0];
  tap(centreOf(yes));
  EXPECT_EQ(clicks(), 1);
  // The director ends on its next frame.
  engine_.frames().stepFrame();
  EXPECT_TRUE(Director::getInstance()->isEnded());
}

}  // namespace
}  // namespace popups_test
