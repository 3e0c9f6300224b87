// ui::WebView: scripted pages on the virtual clock, the should-start-loading
// question on the page thread, refusals, failures, navigations, and silence
// after stop, clean-up and deletion.
#include "platform/engine/web_view.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/engine/tests/widget_fixture.h"

namespace vistrel {
namespace {

using ui::WebPage;
using ui::WebView;

constexpr const char* kHome = "https://pages.example/home";
constexpr const char* kNext = "https://pages.example/next";
constexpr const char* kBroken = "https://pages.example/broken";
constexpr const char* kHop = "https://pages.example/hop";

class WebViewTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    main_thread_ = std::this_thread::get_id();
    WebView::setPages({
        {kHome, WebPage{0.5, WebPage::Outcome::FINISH, ""}},
        {kNext, WebPage{0.2, WebPage::Outcome::FINISH, ""}},
        {kBroken, WebPage{0.3, WebPage::Outcome::FAIL, ""}},
        {kHop, WebPage{0.1, WebPage::Outcome::NAVIGATE, kNext}},
    });
  }
  void TearDown() override { WebView::setPages({}); }

  // A view whose callbacks log; the should-start callback refuses |refused|.
  WebView* addView(const std::string& refused = "") {
    WebView* view = WebView::create();
    view->setContentSize(Size(600, 400));
    view->setPosition(640, 300);
    view->setScalesPageToFit(true);
    view->setOnShouldStartLoading([this, refused](WebView*, const std::string& url) {
      // The page thread: only this fixture's locked list is touched here.
      std::lock_guard<std::mutex> lock(asked_mutex_);
      asked_.push_back(url);
      if (std::this_thread::get_id() == main_thread_) asked_on_main_ = true;
      return url != refused;
    });
    view->setOnDidFinishLoading([this](WebView*, const std::string& url) { record("finish " + url); });
    view->setOnDidFailLoading([this](WebView*, const std::string& url) { record("fail " + url); });
    layer_->addChild(view);
    return view;
  }
  void record(const std::string& what) {
    EXPECT_EQ(std::this_thread::get_id(), main_thread_);
    log_.push_back(what);
  }
  std::vector<std::string> asked() {
    std::lock_guard<std::mutex> lock(asked_mutex_);
    return asked_;
  }
  // Lets page threads answer and the clock run |seconds|.
  void run(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
      ASSERT_TRUE(testing::settleWebViews());
      engine_.frames().stepFrame();
    }
    ASSERT_TRUE(testing::settleWebViews());
  }

  std::thread::id main_thread_;
  std::mutex asked_mutex_;
  std::vector<std::string> asked_;
  bool asked_on_main_ = false;
};

TEST_F(WebViewTest, APageFinishesAfterItsDelayAndEachLoadIsAskedOffTheMainThread) {
  WebView* view = addView();
  view->loadURL(kHome);
  EXPECT_EQ(view->getState(), WebView::State::ASKING);
  run(0.45);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(view->getState(), WebView::State::LOADING);
  run(0.1);
  EXPECT_EQ((std::vector<std::string>{std::string("finish ") + kHome}), log_);
  EXPECT_EQ(view->getPageURL(), kHome);

  view->reload();
  run(0.6);
  EXPECT_EQ(asked(), (std::vector<std::string>{kHome, kHome}));
  EXPECT_EQ(log_.size(), 2u);
  EXPECT_FALSE(asked_on_main_);
}

TEST_F(WebViewTest, RefusalsFailuresAndNavigationsReportInOrder) {
  struct Case {
    const char* url;
    std::string refused;
    std::vector<std::string> asked;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {kHome, kHome, {kHome}, {}},
      {kBroken, "", {kBroken}, {std::string("fail ") + kBroken}},
      {"https://pages.example/unlisted", "", {"https://pages.example/unlisted"},
       {"fail https://pages.example/unlisted"}},
      {kHop, "", {kHop, kNext}, {std::string("finish ") + kNext}},
      {kHop, kNext, {kHop, kNext}, {}},
      {"", "", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    log_.clear();
    {
      std::lock_guard<std::mutex> lock(asked_mutex_);
      asked_.clear();
    }
    WebView* view = addView(c.refused);
    view->loadURL(c.url);
    run(1.0);
    EXPECT_EQ(asked(), c.asked);
    EXPECT_EQ(log_, c.log);
    view->removeFromParent();
  }
}

TEST_F(WebViewTest, StoppedCleanedUpAndDeletedViewsReportNothingMore) {
  WebView* stopped = addView();
  stopped->loadURL(kHome);
  run(0.2);
  stopped->stopLoading();
  run(1.0);
  EXPECT_TRUE(log_.empty());
  stopped->loadURL(kNext);  // a stopped view loads again
  run(0.3);
  EXPECT_EQ((std::vector<std::string>{std::string("finish ") + kNext}), log_);

  // The closing sequence of an in-app page: nothing after it.
  log_.clear();
  WebView* closed = addView();
  closed->loadURL(kHome);
  closed->pause();
  closed->stopLoading();
  closed->cleanup();
  closed->loadURL("");
  closed->reload();
  closed->loadURL(kNext);
  closed->onExit();
  run(1.0);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(asked().size(), 3u);  // home, next, home

  // Deleted while its question is on the page thread, and while loading.
  WebView* deleted = addView();
  deleted->loadURL(kHome);
  deleted->removeFromParent();
  WebView* loading = addView();
  loading->loadURL(kNext);
  run(0.05);
  loading->removeFromParent();
  engine_.frames().stepFrame();  // the autorelease pool lets them go
  run(1.0);
  EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace vistrel
