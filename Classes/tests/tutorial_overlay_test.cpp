// The picture tutorial against the loopback peer: which pages are kept, the
// paging, the button pictures, and pages that go before their picture.
#include <gtest/gtest.h>

#include "Classes/TutorialHelper.h"
#include "Classes/TutorialOverlay.h"
#include "Classes/TutorialPage.h"
#include "Classes/tests/screen_test_helpers.h"
#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"
#include "shared/services/cache_files.h"
#include "shared/services/tests/web_test_support.h"
#include "shared/services/web_manager.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using namespace vistrel;

// Each test starts with a fresh running scene whose layer main_ is empty, and the overlay is the
// only child ever added to it. The static helpers find the overlay's nodes by name, so the names
// in those lookups are part of what is tested: renaming a node in the overlay breaks them.
class TutorialTest : public ravlen::testing::WebTest {
 protected:
  void SetUp() override {
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
    fenn_snapshot::useAssetPack("");
    scene_ = Scene::create();
    main_ = Layer::create();
    scene_->addChild(main_);
    Director::getInstance()->runWithScene(scene_);
    engine_.frames().stepFrame();
  }

  // Puts |bytes| in the web layer's memory cache under |url|, fresh for a day.
  static void warm(const std::string& url, const std::string& bytes) {
    // Built from the iterators and not from c_str(), so zero bytes inside a PNG don't cut the data
    // short.
    const std::vector<char> data(bytes.begin(), bytes.end());
    ravlen::WebManager::getInstance()->storeInMemoryCache(url, ravlen::CacheFiles::expiryAfter(86400), &data);
  }
  // The height stays 3 and only the width varies, so the content size of the shown node tells
  // which page is up: picture(20) appears as Size(20, 3).
  static std::string picture(int width) { return http_peer::PngPicture(width, 3); }

  TutorialOverlay* show(TutorialOverlay* overlay) {
    main_->addChild(overlay, 100);
    return overlay;
  }
  static Node* shade(TutorialOverlay* overlay) { return overlay->getChildByName("ShadedOverlay"); }
  // Goes through the shade without a check, so the overlay must have built its nodes first.
  // button() has the same precondition, but gives null when the menu bar is absent or the named
  // child is of another type.
  static Node* current(TutorialOverlay* overlay) { return shade(overlay)->getChildByName("CurrentBG"); }
  static MenuItemSprite* button(TutorialOverlay* overlay, const std::string& name) {
    Node* menu = shade(overlay)->getChildByName("ButtonMenuBar");
    return menu != nullptr ? dynamic_cast<MenuItemSprite*>(menu->getChildByName(name)) : nullptr;
  }
  // Relies on main_ holding nothing but the overlay: once that removes itself, no child is left.
  bool showing() const { return !main_->getChildren().empty(); }

  // Plain pointers, not retained by the fixture: main_ lives as a child of scene_, and scene_ as
  // the director's running scene.
  Scene* scene_ = nullptr;
  Layer* main_ = nullptr;
};

TEST_F(TutorialTest, PagesNotCachedAtSetTimeAreDroppedWarmedOnesKept) {
  const std::string warmed = peer_.Url("/tutorial/1.png");
  warm(warmed, picture(40));
  const std::string held = peer_.Url("/held/2.png");
  const std::string missing = peer_.Url("/status/404");
  TutorialOverlay* overlay = show(TutorialOverlay::createTutorialLayer());
  // One URL of each kind: an answer held back by the peer, bytes already in the memory cache, and
  // a 404. The warmed one is in the middle, so the check on pages()[0] also shows that the entry
  // before it is gone.
  overlay->setTutHelper(std::vector<std::string>{held, warmed, missing});
  ASSERT_NE(overlay->getPageSet(), nullptr);
  ASSERT_EQ(overlay->getPageSet()->pages().size(), 1u);
  EXPECT_EQ(overlay->getPageSet()->pages()[0]->getUrl(), warmed);
  // The dropped pages cancelled their requests: a held answer finds nobody.
  peer_.Release("/held/2.png");
  // Gives the released answer time to arrive. Without it the second count could pass before a late
  // page had any chance to come back.
  Settle();
  EXPECT_EQ(overlay->getPageSet()->pages().size(), 1u);
}

TEST_F(TutorialTest, ThreePagesAndAThirdNextCloses) {
  std::vector<std::string> urls;
  for (int i = 1; i <= 3; ++i) {
    urls.push_back(peer_.Url("/tutorial/" + std::to_string(i) + ".png"));
    warm(urls.back(), picture(10 * i));
  }
  TutorialOverlay* overlay = TutorialOverlay::createTutorialLayer();
  overlay->setTutHelper(urls);
  show(overlay);
  ASSERT_NE(shade(overlay), nullptr);
  EXPECT_EQ(shade(overlay)->getLocalZOrder(), 500);
  EXPECT_EQ(current(overlay)->getContentSize(), Size(10, 3));
  const Size v = Director::getInstance()->getVisibleSize();
  EXPECT_EQ(current(overlay)->getPosition(), Vec2(v.width / 2, v.height / 2));
  // Page and menu bar are both children of the shade, so 800 against 1000 puts the buttons above
  // the picture.
  EXPECT_EQ(current(overlay)->getLocalZOrder(), 800);
  EXPECT_EQ(shade(overlay)->getChildByName("ButtonMenuBar")->getLocalZOrder(), 1000);
  // Called directly, without a touch. The widths run 10, 20, 30, and the overlay has to survive
  // the step onto the last page.
  overlay->OnButtonOnePressed(nullptr);
  EXPECT_EQ(current(overlay)->getContentSize(), Size(20, 3));
  overlay->OnButtonOnePressed(nullptr);
  EXPECT_EQ(current(overlay)->getContentSize(), Size(30, 3));
  EXPECT_TRUE(showing());
  // The third "next", by a touch on the button: the overlay goes from its own handler.
  vistrel::testing::tap(screen_test::CentreOf(button(overlay, "NxtBtn")));
  EXPECT_FALSE(showing());
}

TEST_F(TutorialTest, NoPageLeftShowsAnEmptyPageAndNextCloses) {
  TutorialOverlay* overlay = TutorialOverlay::createTutorialLayer();
  // Nothing is cached for this URL, so the set ends up without pages. The page node and both
  // buttons must exist all the same, or the player could not leave.
  overlay->setTutHelper(std::vector<std::string>{peer_.Url("/status/404")});
  show(overlay);
  ASSERT_NE(current(overlay), nullptr);
  EXPECT_EQ(current(overlay)->getContentSize(), Size(0, 0));
  ASSERT_NE(button(overlay, "NxtBtn"), nullptr);
  ASSERT_NE(button(overlay, "ExitBtn"), nullptr);
  overlay->OnButtonOnePressed(nullptr);
  EXPECT_FALSE(showing());
}

TEST_F(TutorialTest, ButtonPictures) {
  struct Case {
    const char* next;
    const char* exit;
    const char* shownNext;
    const char* shownExit;
  };
  // The names count as a pair: if either is empty, both buttons keep their defaults, even when the
  // other names a real picture. A name that can't be found falls back for its own button only, as
  // in the last case.
  const Case cases[] = {
      {"", "", TutorialOverlay::kDefaultNext, TutorialOverlay::kDefaultExit},
      {"SettingsScreen/Star.png", "", TutorialOverlay::kDefaultNext, TutorialOverlay::kDefaultExit},
      {"", "SettingsScreen/Star.png", TutorialOverlay::kDefaultNext, TutorialOverlay::kDefaultExit},
      {"SettingsScreen/Star.png", "SplashScreen/Fb.png", "SettingsScreen/Star.png", "SplashScreen/Fb.png"},
      {"no/such.png", "SplashScreen/Fb.png", TutorialOverlay::kDefaultNext, "SplashScreen/Fb.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.next) + "," + c.exit);
    TutorialOverlay* overlay = TutorialOverlay::createTutorialLayer();
    overlay->setBtnImgs(std::string(c.next), std::string(c.exit));
    show(overlay);
    auto* next = dynamic_cast<Sprite*>(button(overlay, "NxtBtn")->getNormalImage());
    auto* exit = dynamic_cast<Sprite*>(button(overlay, "ExitBtn")->getNormalImage());
    ASSERT_NE(next, nullptr);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(next->getImageName(), c.shownNext);
    EXPECT_EQ(exit->getImageName(), c.shownExit);
    EXPECT_EQ(button(overlay, "NxtBtn")->getSelectedImage()->getOpacity(), 100);
    // Also clears main_ for the next round; an overlay left behind would make showing() true
    // there.
    overlay->OnButtonTwoPressed(nullptr);
    EXPECT_FALSE(showing());
  }
}

TEST_F(TutorialTest, BytesThatDoNotDecodeGiveAnEmptyPageAndTheDefaultButtons) {
  const std::string url = peer_.Url("/not-a-picture.png");
  warm(url, "not a picture at all");
  TutorialOverlay* overlay = TutorialOverlay::createTutorialLayer();
  overlay->setTutHelper(std::vector<std::string>{url});
  // The page is kept although its bytes are no picture: being cached decides that, not decoding.
  ASSERT_EQ(overlay->getPageSet()->pages().size(), 1u);
  const unsigned char junk[] = "junk";
  // An unsigned char array doesn't convert to std::string, so this reaches a different overload
  // from the one ButtonPictures uses.
  overlay->setBtnImgs(junk, junk);
  show(overlay);
  ASSERT_NE(current(overlay), nullptr);
  EXPECT_EQ(current(overlay)->getContentSize(), Size(0, 0));
  auto* next = dynamic_cast<Sprite*>(button(overlay, "NxtBtn")->getNormalImage());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->getImageName(), TutorialOverlay::kDefaultNext);
}

TEST_F(TutorialTest, APageFetchedLaterAndAPageDeletedWhileItsURLIsHeld) {
  // Fetched: the picture arrives after the page was made.
  TutorialPage fetched(peer_.Url("/picture.png"));
  EXPECT_FALSE(fetched.hasPicture());
  ASSERT_TRUE(Drain([&] { return fetched.hasPicture(); }));
  // A 404 leaves the page without one.
  auto missing = std::make_unique<TutorialPage>(peer_.Url("/status/404"));
  // The count proves only that the peer saw the request. Settle() then lets the 404 reach the
  // page, so that the negative check means something.
  ASSERT_TRUE(Drain([&] { return peer_.RequestCount("/status/404") == 1; }));
  Settle();
  EXPECT_FALSE(missing->hasPicture());
  // Deleted while held: the answer finds no page.
  auto held = std::make_unique<TutorialPage>(peer_.Url("/held/page.png"));
  // The request must be at the peer before the page is deleted, and the release must come after;
  // in any other order the answer would not meet a deleted page.
  ASSERT_TRUE(peer_.WaitForHeld("/held/page.png", 1));
  held.reset();
  peer_.Release("/held/page.png");
  Settle();
  // Copies carry the bytes.
  TutorialPage copy(&fetched);
  EXPECT_EQ(*copy.getBytes(), *fetched.getBytes());
}

TEST_F(TutorialTest, TheExitDeletesThePageSet) {
  const std::string url = peer_.Url("/tutorial/1.png");
  warm(url, picture(8));
  // The test owns this set on its stack. The overlay works on page objects of its own, as the
  // pointer comparison below shows, so deleting its set leaves this one intact.
  TutorialHelper pages(std::vector<std::string>{url});
  pages.setButtonPictures({'a'}, {'b'});
  TutorialOverlay* overlay = TutorialOverlay::createTutorialLayer();
  overlay->setTutHelper(&pages);
  ASSERT_EQ(overlay->getPageSet()->pages().size(), 1u);
  ASSERT_NE(overlay->getPageSet()->getNextButton(), nullptr);
  EXPECT_NE(overlay->getPageSet()->pages()[0].get(), pages.pages()[0].get());
  // Closing takes the overlay off main_, which could free it. This extra reference keeps it
  // readable for the two checks after closeTutorial(), and release() at the end balances it.
  overlay->retain();
  show(overlay);
  overlay->closeTutorial();
  EXPECT_EQ(overlay->getPageSet(), nullptr);
  EXPECT_EQ(overlay->getPageCounter(), 0);
  overlay->release();
}

}  // namespace
