// The in-app web view on the scripted platform web view: its nodes, pages
// that finish, fail or navigate on to the close sentinel or a deep link,
// the title, and every way it closes. The should-start-loading callback
// runs on the view's own page thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "Classes/WebViewLayer.h"
#include "Classes/tests/lobby_menu_fixture.h"
#include "platform/android/log/PlatformLog.h"

namespace lobby_menu_test {
namespace {

using vistrel::testing::pressKey;
using vistrel::testing::settleWebViews;
using vistrel::testing::tap;
using Outcome = vistrel::ui::WebPage::Outcome;

// Runs the web view layer against scripted pages and checks where each leads: the page stays, the
// layer closes, or a deep link is passed on to the controller. The script gives each URL a delay,
// an outcome and, for a navigation, the next URL. A test sets a URL, calls settle() so that the
// page threads get their answers, and advances the virtual clock past any delay. Tests that look
// at a page after its layer has closed retain it first. Deep links are counted in the fixture's
// journal, and refusals are read from the platform log.
constexpr const char* kTrusted = "https://www.fenn.example/help.html";
// A host that is not trusted. Its query gives the log check something that must not appear in the
// line.
constexpr const char* kThirdParty = "https://pages.other.example/offer?id=7";
constexpr const char* kDeepLink = "glimvane://open?play_public=true";

class WebViewLayerTest : public LobbyMenuTest {
 protected:
  void SetUp() override {
    LobbyMenuTest::SetUp();
    // The log is shared by the whole process, and lines left by an earlier test would upset the
    // count of exactly one refusal.
    fenn::android::PlatformLog::clear();
  }
  void TearDown() override {
    // The script is static and would otherwise carry over into the next test.
    WebView::setPages({});
    LobbyMenuTest::TearDown();
  }

  WebViewLayer* open() { return show(WebViewLayer::createWebView(), AppController::kInternalWebViewZ); }
  // Frames until the page threads are answered and their answers handled.
  void settle(int frames = 3) {
    // Each round waits for the page threads and then runs a frame, which handles what they posted.
    // That frame can start a navigation with a question of its own, hence several rounds and a
    // last wait after them. A failed assertion here leaves only settle(), not the test that called
    // it.
    for (int i = 0; i < frames; ++i) {
      ASSERT_TRUE(settleWebViews());
      frame();
    }
    ASSERT_TRUE(settleWebViews());
  }
  static std::string sentinel() { return WebViewLayer::closeSentinel(); }
  int deepLinksScheduled() const { return static_cast<int>(std::count(journal().begin(), journal().end(), "deeplinks")); }
  static std::vector<std::string> errorLines() {
    std::vector<std::string> out;
    for (const auto& entry : fenn::android::PlatformLog::entriesWithTag("Webview")) out.push_back(entry.text);
    return out;
  }
};

TEST_F(WebViewLayerTest, BuildsTheDimmingHeaderTitleIndicatorAndPage) {
  // The listener has to be in place before open(), because the event is sent while the layer is
  // being shown.
  void* announced = nullptr;
  Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      "ShowWebViewLayer", [&announced](EventCustom* event) { announced = event->getUserData(); });
  WebViewLayer* view = open();
  EXPECT_EQ(announced, view);
  // The listener holds a reference to the local |announced|, so it must not outlive this test.
  Director::getInstance()->getEventDispatcher()->removeCustomEventListeners("ShowWebViewLayer");
  Node* dim = view->getChildByTag(WebViewLayer::kDimTag);
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->getContentSize(), Size(960, 640));
  EXPECT_EQ(dim->getOpacity(), 180);
  Node* header = view->getChildByTag(WebViewLayer::kHeaderTag);
  ASSERT_NE(header, nullptr);
  Node* base = header->getChildByTag(WebViewLayer::kTitleBaseTag);
  ASSERT_NE(base, nullptr);
  auto* title = dynamic_cast<Label*>(base->getChildByTag(WebViewLayer::kTitleTag));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "Web view");
  EXPECT_FLOAT_EQ(title->getFontSize(), 60);
  EXPECT_EQ(title->getTextColor(), Color4B(55, 0, 5, 255));
  const float headerHeight = title->getContentSize().height + 20;
  EXPECT_EQ(header->getContentSize(), Size(960, headerHeight));
  EXPECT_EQ(header->getPosition(), Vec2(0, 640 - headerHeight));
  // The default title gets 20 points of extra width; one set through setTitleToWebView gets 40, as
  // a later test checks.
  EXPECT_EQ(base->getContentSize(), Size(title->getContentSize().width + 20, headerHeight));
  Node* indicator = header->getChildByTag(WebViewLayer::kIndicatorTag);
  ASSERT_NE(indicator, nullptr);
  EXPECT_EQ(indicator->getLocalZOrder(), WebViewLayer::kIndicatorTag);
  // The header is 20 points taller than the title, so this scales a 64-point indicator to the
  // title's height.
  EXPECT_FLOAT_EQ(indicator->getScale(), (headerHeight - 20) / 64);
  // The page box fills what the header leaves, less 20 points.
  WebView* page = view->getWebView();
  ASSERT_NE(page, nullptr);
  // With a header of 80 points, for example, the page would be 540 high with its centre at y 270.
  EXPECT_EQ(page->getContentSize(), Size(960, 640 - headerHeight - 20));
  EXPECT_EQ(page->getPosition(), Vec2(480, (640 - headerHeight - 20) / 2));
  EXPECT_TRUE(page->getScalesPageToFit());
  // The indicator turns by 36 degrees every 0.2 s.
  advance(0.5);
  // It turns in steps: 0.5 s holds two full steps, which makes 72 degrees, where a smooth turn
  // would have reached 90.
  EXPECT_FLOAT_EQ(std::fmod(indicator->getRotation(), 360.0f), 72);
}

TEST_F(WebViewLayerTest, TheIndicatorHidesTwoSecondsAfterFinishOrFailure) {
  WebView::setPages({{kTrusted, {0.5, Outcome::FINISH, ""}}, {"https://www.fenn.example/down", {0.5, Outcome::FAIL, ""}}});
  for (const char* url : {kTrusted, "https://www.fenn.example/down"}) {
    SCOPED_TRACE(url);
    WebViewLayer* view = open();
    view->setURLToWebView(url);
    settle();
    advance(0.5);
    Node* indicator = view->getChildByTag(WebViewLayer::kHeaderTag)->getChildByTag(WebViewLayer::kIndicatorTag);
    const bool finished = std::string(url) == kTrusted;
    EXPECT_EQ(view->getWebView()->getState(), finished ? WebView::State::FINISHED : WebView::State::FAILED);
    // The two seconds count from the page's answer, not from setting the URL: 1.9 s is just short
    // of them, and the next 0.2 s goes past.
    advance(1.9);
    EXPECT_TRUE(indicator->isVisible());
    advance(0.2);
    EXPECT_FALSE(indicator->isVisible());
    view->removeFromParent();
  }
}

TEST_F(WebViewLayerTest, ATrustedPageNavigatingToTheSentinelClosesWithTheSlide) {
  // The tail after the sentinel shows that a matching beginning is enough. The sentinel's address
  // is scripted to finish, so a page that did load it would end up FINISHED and fail the state
  // check below.
  WebView::setPages({{kTrusted, {0.2, Outcome::NAVIGATE, sentinel() + "/done?x=1"}},
                     {sentinel() + "/done?x=1", {0, Outcome::FINISH, ""}}});
  WebViewLayer* view = open();
  WebView* page = view->getWebView();
  // Closing makes the layer drop its page, so this reference keeps the page valid for the checks
  // that follow.
  page->retain();
  view->setURLToWebView(kTrusted);
  settle();
  advance(0.2);
  settle();
  EXPECT_TRUE(view->isClosed());
  EXPECT_EQ(view->getWebView(), nullptr);
  // The sentinel was asked about and never loaded.
  EXPECT_EQ(page->getPageURL(), "");
  EXPECT_NE(page->getState(), WebView::State::FINISHED);
  page->release();
  // The slide: 0.25 s to the left, then gone.
  EXPECT_TRUE(showing("WebViewLayer"));
  advance(0.1);
  EXPECT_LT(view->getPositionX(), 0);
  EXPECT_GT(view->getPositionX(), -965);
  advance(0.2);
  EXPECT_FALSE(showing("WebViewLayer"));
}

TEST_F(WebViewLayerTest, TheSentinelGivenDirectlyClosesWithoutLoading) {
  WebViewLayer* view = open();
  WebView* page = view->getWebView();
  page->retain();
  view->setURLToWebView(sentinel());
  // No settle() comes first: the layer closes within the call itself, before any page thread is
  // involved.
  EXPECT_TRUE(view->isClosed());
  EXPECT_EQ(page->getURL(), "");
  page->release();
  advance(0.3);
  EXPECT_FALSE(showing("WebViewLayer"));
}

TEST_F(WebViewLayerTest, AURLShorterThanTheSentinelIsLoaded) {
  // One character short, so a comparison of beginnings must neither match nor read past the end of
  // the URL.
  const std::string shorter = sentinel().substr(0, sentinel().size() - 1);
  WebView::setPages({{shorter, {0, Outcome::FINISH, ""}}});
  WebViewLayer* view = open();
  view->setURLToWebView(shorter);
  settle();
  EXPECT_FALSE(view->isClosed());
  EXPECT_EQ(view->getWebView()->getPageURL(), shorter);
}

TEST_F(WebViewLayerTest, ADeepLinkReachesTheControllerOnlyFromATrustedPage) {
  WebView::setPages({{kTrusted, {0, Outcome::NAVIGATE, kDeepLink}},
                     {kThirdParty, {0, Outcome::NAVIGATE, kDeepLink}},
                     {"https://pages.other.example/bye", {0, Outcome::NAVIGATE, sentinel()}}});
  WebViewLayer* trusted = open();
  trusted->setURLToWebView(kTrusted);
  settle(4);
  EXPECT_TRUE(trusted->isClosed());
  EXPECT_EQ(deepLinksScheduled(), 1);
  // Lets the 0.25 s slide finish before another layer is opened.
  advance(0.3);

  // One page asks for the deep link and the other for the sentinel; from an untrusted host both
  // are refused.
  for (const char* url : {kThirdParty, "https://pages.other.example/bye"}) {
    SCOPED_TRACE(url);
    fenn::android::PlatformLog::clear();
    WebViewLayer* other = open();
    other->setURLToWebView(url);
    settle(4);
    EXPECT_FALSE(other->isClosed());
    // The journal runs through the whole test, so the 1 is still the trusted page's link.
    EXPECT_EQ(deepLinksScheduled(), 1);
    // The page is not left for the link: the view stays on it, idle.
    EXPECT_NE(other->getWebView()->getState(), WebView::State::FINISHED);
    // One line, naming the host and nothing else of the URL.
    const std::vector<std::string> lines = errorLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("pages.other.example"), std::string::npos);
    EXPECT_EQ(lines[0].find("id=7"), std::string::npos);
    EXPECT_EQ(lines[0].find("bye"), std::string::npos);
    EXPECT_EQ(lines[0].find("glimvane"), std::string::npos);
    other->removeFromParent();
  }
}

TEST_F(WebViewLayerTest, ADeepLinkGivenByTheAppKeepsTheRule) {
  WebViewLayer* view = open();
  view->setURLToWebView(kDeepLink);
  // Here the link comes from the caller and no page asks for it, so it is acted on at once,
  // without settle().
  EXPECT_TRUE(view->isClosed());
  EXPECT_EQ(deepLinksScheduled(), 1);
}

TEST_F(WebViewLayerTest, TheTitleBeforeAndAfterTheURLTwiceLeavesOne) {
  WebView::setPages({{kTrusted, {0, Outcome::FINISH, ""}}});
  WebViewLayer* view = open();
  view->setTitleToWebView("First");
  view->setURLToWebView(kTrusted);
  view->setTitleToWebView("Privacy & Legal");
  settle();
  Node* header = view->getChildByTag(WebViewLayer::kHeaderTag);
  Node* base = header->getChildByTag(WebViewLayer::kTitleBaseTag);
  int titles = 0;
  // Counts the children by hand, because getChildByTag returns a single node and would hide a
  // second title.
  for (Node* child : base->getChildren()) titles += child->getTag() == WebViewLayer::kTitleTag ? 1 : 0;
  EXPECT_EQ(titles, 1);
  auto* title = dynamic_cast<Label*>(base->getChildByTag(WebViewLayer::kTitleTag));
  EXPECT_EQ(title->getString(), "Privacy & Legal");
  EXPECT_EQ(base->getContentSize(), Size(title->getContentSize().width + 40, header->getContentSize().height));
  EXPECT_EQ(base->getPosition(), Vec2(480, header->getContentSize().height / 2));

  // Before entry there is no header: nothing to set, nothing breaks.
  WebViewLayer* detached = WebViewLayer::createWebView();
  detached->setTitleToWebView("Nowhere");
  EXPECT_EQ(detached->getChildByTag(WebViewLayer::kHeaderTag), nullptr);
}

TEST_F(WebViewLayerTest, CloseStepsAndNothingAfter) {
  WebView::setPages({{kTrusted, {1.0, Outcome::FINISH, ""}}});
  WebViewLayer* view = open();
  view->setURLToWebView(kTrusted);
  settle();
  WebView* page = view->getWebView();
  page->retain();
  // False closes without the slide, so the layer is gone at once, half way through nothing: the
  // page's 1.0 s has not yet passed.
  view->closeWebViewLayer(false);
  EXPECT_FALSE(showing("WebViewLayer"));
  // The page was stopped and emptied: its finish never comes.
  EXPECT_EQ(page->getParent(), nullptr);
  advance(1.5);
  EXPECT_NE(page->getState(), WebView::State::FINISHED);
  page->release();

  // A closed view takes no URL; a second close only removes again.
  WebViewLayer* again = open();
  again->closeWebViewLayer(true);
  // The layer is still sliding out, which keeps |again| valid for this call and for the second
  // close.
  again->setURLToWebView(kTrusted);
  EXPECT_EQ(again->getWebView(), nullptr);
  again->closeWebViewLayer(true);
  advance(0.3);
  EXPECT_FALSE(showing("WebViewLayer"));
}

TEST_F(WebViewLayerTest, TheBackKeyAndTheCrossClose) {
  std::vector<std::string> behind;
  screen_test::ListenBehind(main_, &behind);
  WebViewLayer* view = open();
  tap(Vec2(480, 200));
  EXPECT_TRUE(behind.empty());
  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_TRUE(view->isClosed());
  advance(0.3);
  EXPECT_FALSE(showing("WebViewLayer"));

  WebViewLayer* crossed = open();
  Node* cross = nullptr;
  for (Node* child : crossed->getChildren()) {
    if (dynamic_cast<Button*>(child) != nullptr) cross = child;
  }
  ASSERT_NE(cross, nullptr);
  EXPECT_EQ(dynamic_cast<Button*>(cross)->getTitleText(), "X");
  tap(centreOf(cross));
  EXPECT_TRUE(crossed->isClosed());
  advance(0.3);
  EXPECT_FALSE(showing("WebViewLayer"));
  EXPECT_TRUE(behind.empty());
}

TEST_F(WebViewLayerTest, ALayerRemovedWhileItsPostedCheckWaits) {
  WebView::setPages({{kTrusted, {0, Outcome::NAVIGATE, kDeepLink}}});
  WebViewLayer* view = open();
  view->setURLToWebView(kTrusted);
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  // Let the trusted page load and navigate on, without running the queue
  // once the deep link has been asked about.
  ASSERT_TRUE(settleWebViews());
  // The page moves on in a frame's update, after the queue has run: the
  // answers to the link's question wait for the next frame.
  for (int i = 0; i < 10 && view->getWebView()->getURL() != kDeepLink; ++i) frame();
  ASSERT_EQ(view->getWebView()->getURL(), kDeepLink);
  // The page thread runs in real time, so the wait uses the steady clock and sleeps; advancing the
  // virtual clock would run frames and with them the queue.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (scheduler->pendingFunctionCount() < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GE(scheduler->pendingFunctionCount(), 2u);
  view->removeFromParent();  // the last reference: the layer goes
  // Runs the waiting functions after the layer is gone. They must notice that and do nothing: no
  // deep link is scheduled, although the page that asked was trusted.
  scheduler->runFunctionsToPerform();
  EXPECT_EQ(deepLinksScheduled(), 0);
  EXPECT_FALSE(showing("WebViewLayer"));
}

}  // namespace
}  // namespace lobby_menu_test
