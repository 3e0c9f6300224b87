// The controller's deep links without the Java side: the action table, the
// trusted pages of links from outside, the pending link and its 0.6 s run,
// and the web view's close sentinel.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/testing/LinkScreenDoubles.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "platform/android/log/PlatformLog.h"
#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"
#include "shared/foundation/device_helper.h"
#include "shared/foundation/log.h"

namespace {

using link_doubles::WebViewDouble;
using Link = std::map<std::string, std::string>;
using namespace vistrel;

// Gives each test a fresh engine and controller with "MainScene" running. A test passes a link in
// through process() and reads the outcome from the test doubles, the controller's list of opened
// URLs and its pending link.
class DeepLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller_ = std::make_unique<AppController>();
    link_doubles::Install(controller_.get());
    show("MainScene");
  }
  void TearDown() override {
    // The controller goes first, while engine_ still stands; the member's own destructor then
    // finds nothing left to do.
    controller_.reset();
    // The log is a singleton that outlives the test, so a mask widened by one test has to be
    // narrowed again for the next.
    ravlen::Log::getInstance()->setLogMask(ravlen::Log::LOG_LEVEL_ERROR);
  }

  // Runs a scene whose main layer is the named screen ("" for none).
  void show(const std::string& screen) {
    link_doubles::ShowScreen(screen);
    // The new scene needs a frame to become the running one; until then webView() would look at
    // the screen before it.
    engine_.frames().stepFrame();
  }
  // The web view on the running screen's main layer, or null.
  static WebViewDouble* webView() {
    Node* layer = RunningMainLayer();
    // The cast gives null both when no child has the tag and when the child is of another type, so
    // a non-null result proves the double was made.
    return layer != nullptr ? dynamic_cast<WebViewDouble*>(layer->getChildByTag(AppController::kWebViewTag))
                            : nullptr;
  }
  std::vector<std::string> opened() const { return controller_->getOpenedURLs(); }
  // Hands |link| over from the Java side and processes it.
  bool process(const Link& link) {
    controller_->setDeepLinkValue(link);
    controller_->processDeepLinkURL(false);
    // True means the link was consumed, not that it did anything: an unknown key also leaves
    // nothing pending.
    return controller_->getPendingDeepLink().empty();
  }
  bool scheduled() {
    return Director::getInstance()->getScheduler()->isScheduled(&AppController::processDeepLinks,
                                                                controller_.get());
  }

  // Declared before controller_, so it is built earlier and destroyed later than the controller
  // that uses it.
  vistrel::testing::ScopedEngine engine_{Size(960, 640)};
  std::unique_ptr<AppController> controller_;
};

const std::string kPage = "https%3A%2F%2Ffenn.example%2Fnews%3Fa%3D1";

// Precedence belongs to the controller's action table, not to the map: "open_webview_inside" sorts
// before "open_webview_outside", yet with both present the outside one acts, and alone.
TEST_F(DeepLinkTest, TheFirstActionKeyPresentActs) {
  struct Case {
    const char* what;
    const char* screen;
    Link link;
    std::string page;  // the web view's URL, "" for none
    std::vector<std::string> joins;
    std::vector<std::string> urls;
  };
  // The '+' row pins down the decoding: a bare '+' turns into a blank while %2B turns into '+', so
  // "a+b%2Bc" becomes "a b+c". The values "true" and "" open no page.
  const Case cases[] = {
      {"inside before play", "MainScene", {{"open_webview_inside", kPage}, {"play_public", "1"}},
       "https://fenn.example/news?a=1", {}, {}},
      {"inside on the table", "GameScene", {{"open_webview_inside", kPage}}, "https://fenn.example/news?a=1", {}, {}},
      {"inside nowhere", "LoginScene", {{"open_webview_inside", kPage}}, "", {}, {}},
      {"inside '+' is a blank", "MainScene", {{"open_webview_inside", "https://fenn.example/a+b%2Bc"}},
       "https://fenn.example/a b+c", {}, {}},
      {"inside true", "MainScene", {{"open_webview_inside", "true"}}, "", {}, {}},
      {"inside empty", "MainScene", {{"open_webview_inside", ""}}, "", {}, {}},
      {"outside before inside", "MainScene", {{"open_webview_outside", kPage}, {"open_webview_inside", kPage}},
       "", {}, {"https://fenn.example/news?a=1"}},
      {"outside true", "MainScene", {{"open_webview_outside", "true"}}, "", {}, {}},
      {"play on home", "MainScene", {{"play_public", ""}}, "", {"MainScene"}, {}},
      {"play on the table", "GameScene", {{"play_public", ""}}, "", {}, {}},
      {"unknown key", "MainScene", {{"open_chat", "x"}}, "", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    show(c.screen);
    // The joins are recorded outside the controller, so they would carry over from one row to the
    // next.
    link_doubles::quickJoins().clear();
    // One controller serves all rows and its list of opened URLs keeps growing. Remembering the
    // size lets a row compare only what it added, so the URL from "outside before inside" does not
    // count against the rows after it.
    const size_t before = opened().size();
    // Every row expects the link to be consumed, even where the screen or the value gives it
    // nothing to do. A link left pending would act again at a later scheduling point.
    EXPECT_TRUE(process(c.link));
    WebViewDouble* view = webView();
    if (c.page.empty()) {
      EXPECT_EQ(view, nullptr);
    } else {
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(view->getLocalZOrder(), 2212);
      // Order matters here: the double logs its calls, and the URL has to be set before the title.
      EXPECT_EQ(view->calls, (std::vector<std::string>{"url " + c.page, "title Dravosk"}));
    }
    EXPECT_EQ(link_doubles::quickJoins(), c.joins);
    // opened() returns a new vector on each call, so a local copy is needed for begin() and end()
    // to belong to the same one.
    const std::vector<std::string> urls = opened();
    EXPECT_EQ(std::vector<std::string>(urls.begin() + before, urls.end()), c.urls);
  }
}

TEST_F(DeepLinkTest, AnEmptyLinkIsConsumedAndTheShopWaitsForOffers) {
  EXPECT_TRUE(controller_->processReceivedUrlWithActionKeyAndCallbackTypeAndInvokeType({}, "", 3, false));
  // No offers: the link stays pending across scheduling points.
  EXPECT_FALSE(process({{"open_product_store", ""}, {"play_public", ""}}));
  controller_->processDeepLinkURL(false);
  // The shop key holds back the whole link: play_public, further down the table, must not act in
  // its place, which the empty join list confirms.
  EXPECT_EQ(controller_->getPendingDeepLink().count("open_product_store"), 1u);
  EXPECT_TRUE(link_doubles::quickJoins().empty());
  // A later link replaces it.
  controller_->setDeepLinkValue({{"play_public", ""}});
  // The new map takes the place of the old one and is not merged into it, so open_product_store is
  // gone.
  EXPECT_EQ(controller_->getPendingDeepLink(), (Link{{"play_public", ""}}));

  auto offers = std::make_unique<AppController::StoreOffers>();
  offers->products = {"chips_1"};
  controller_->setStoreOffers(std::move(offers));
  // The same key that waited above is consumed at once now that offers with a product are there.
  EXPECT_TRUE(process({{"open_product_store", ""}}));
  EXPECT_NE(RunningMainLayer()->getChildByTag(AppController::kShopTag), nullptr);
}

TEST_F(DeepLinkTest, PagesFromOutsideOpenOnlyWhenHttpsOnATrustedHost) {
  // Refusals are looked for in the log below, so warnings must pass the mask as well as errors.
  ravlen::Log::getInstance()->setLogMask(ravlen::Log::LOG_LEVEL_ERROR | ravlen::Log::LOG_LEVEL_WARNING);
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://fenn.example/x", true},
      {"https://www.facebook.com/fenn", true},
      {"https://fenn.example:8443/x", true},
      {"http://fenn.example/x", false},
      {"https://evil.example/x", false},
      {"https://fenn.example@evil.example/x", false},
      {"https://fenn.example.evil.example/x", false},
      {"glimvane://table/7", false},
      {"javascript:alert(1)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    for (const char* key : {"open_webview_inside", "open_webview_outside"}) {
      SCOPED_TRACE(key);
      show("MainScene");
      fenn::android::PlatformLog::clear();
      const size_t before = opened().size();
      EXPECT_TRUE(process({{key, c.url}}));
      // An inside page shows up as a web view and an outside page as a new opened URL; taking
      // either lets one check serve both keys.
      const bool opened_page = webView() != nullptr || opened().size() > before;
      EXPECT_EQ(opened_page, c.opens);
      // A refusal is logged by its key, never with the link.
      bool logged = false;
      for (const auto& entry : fenn::android::PlatformLog::entries()) {
        EXPECT_EQ(entry.text.find("example"), std::string::npos) << entry.text;
        // Collected over all entries, since the key may stand in any one of them.
        logged |= entry.text.find(key) != std::string::npos;
      }
      EXPECT_EQ(logged, !c.opens);
    }
  }
}

TEST_F(DeepLinkTest, AJavaLinkWaitsForTheScheduledRunOnceAfterSixTenths) {
  // The Java side's delivery reaches the controller on the main thread.
  ravlen::DeviceHelper::getInstance()->onMessageFromIntentRecieved({{"play_public", ""}});
  // Delivery only stores the link. Even 120 frames, well past the delay, must not run it until
  // something schedules the run.
  engine_.frames().stepFrames(120);
  EXPECT_EQ(controller_->getPendingDeepLink(), (Link{{"play_public", ""}}));
  EXPECT_TRUE(link_doubles::quickJoins().empty());

  controller_->scheduleDeeplinkCallings();
  engine_.frames().stepFrames(30);
  // Scheduling again starts the 0.6 s afresh.
  controller_->scheduleDeeplinkCallings();
  // At 60 frames a second 0.6 s is 36 frames. After 30 frames the wait restarts, so 35 more are
  // one short and the next frame runs the link; had the first wait gone on, the link would have
  // run 6 frames into these 35.
  engine_.frames().stepFrames(35);
  EXPECT_TRUE(link_doubles::quickJoins().empty());
  engine_.frames().stepFrame();
  EXPECT_EQ(link_doubles::quickJoins(), (std::vector<std::string>{"MainScene"}));
  EXPECT_TRUE(controller_->getPendingDeepLink().empty());
  EXPECT_FALSE(scheduled());
  controller_->setDeepLinkValue({{"play_public", ""}});
  // The run happens once per scheduling: a new link without a new schedule stays untouched, so the
  // join count remains 1.
  engine_.frames().stepFrames(120);
  EXPECT_EQ(link_doubles::quickJoins().size(), 1u);
}

TEST_F(DeepLinkTest, TheRunWaitsWhileTheDirectorIsPaused) {
  controller_->setDeepLinkValue({{"play_public", ""}});
  controller_->scheduleDeeplinkCallings();
  Director::getInstance()->pause();
  engine_.frames().stepFrames(120);
  EXPECT_TRUE(link_doubles::quickJoins().empty());
  Director::getInstance()->resume();
  // Frames stepped during the pause do not count towards the delay; 40 frames after it cover the
  // full 36 with a few to spare.
  engine_.frames().stepFrames(40);
  EXPECT_EQ(link_doubles::quickJoins().size(), 1u);
}

TEST_F(DeepLinkTest, TheCloseSentinelAnywhereAndDeepLinksEndTheWebView) {
  EXPECT_TRUE(controller_->isDeepLinkOrFinishUrlString("http://close.webview"));
  EXPECT_TRUE(controller_->isDeepLinkOrFinishUrlString("https://fenn.example/?next=http://close.webview/x"));
  EXPECT_FALSE(scheduled());
  EXPECT_FALSE(controller_->isDeepLinkOrFinishUrlString("https://fenn.example/page"));
  EXPECT_FALSE(controller_->isDeepLinkOrFinishUrlString("https://close.webview"));
  EXPECT_FALSE(scheduled());
  for (const char* link : {"glimvane://shop", "intent://x#Intent;end"}) {
    SCOPED_TRACE(link);
    EXPECT_TRUE(controller_->isDeepLinkOrFinishUrlString(link));
    EXPECT_TRUE(scheduled());
    // Processing directly also cancels the scheduled run, so the second link starts with nothing
    // scheduled and its own check means something.
    controller_->processDeepLinkURL(false);
    EXPECT_FALSE(scheduled());
  }
}

TEST_F(DeepLinkTest, ThePushLaunchRecordIsReplacedByEachLaunch) {
  EXPECT_TRUE(controller_->getPushLaunchRecord().empty());
  controller_->onLaunchedFromPush("a", "b", "c");
  controller_->onLaunchedFromPush("d", "e", "f");
  // The second launch overwrites all three values and appends none; they keep the order of the
  // arguments.
  EXPECT_EQ(controller_->getPushLaunchRecord(), (std::vector<std::string>{"d", "e", "f"}));
}

}  // namespace
