// The controller's support prompt, rate-us prompt, shop entry and in-app web
// pages on the screens' test doubles.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/PopUpDialog.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/testing/LinkScreenDoubles.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "Classes/tests/screen_test_helpers.h"
#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using link_doubles::WebViewDouble;
using namespace vistrel;

// Calls the controller's prompts, shop and web pages on a scene made of test doubles and reads
// back what they did. SetUp installs the doubles into the controller before showing the first
// screen, so no call reaches a real store or web view. Results come from the dialog's texts, the
// shared journal, the list of opened URLs and the calls each web view double recorded. Both the
// controller and the tests find their layer through the running scene, so show() decides what the
// controller can attach to.
class SupportShopWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Label::setMetrics(Label::Metrics::FIXED);
    fenn_snapshot::useAssetPack("");
    controller_ = std::make_unique<AppController>();
    link_doubles::Install(controller_.get());
    show("MainScene");
  }
  void TearDown() override { controller_.reset(); }

  // The frame makes the new scene the running one. An empty name leaves no content layer at all,
  // so RunningMainLayer() is null afterwards.
  void show(const std::string& screen) {
    link_doubles::ShowScreen(screen);
    engine_.frames().stepFrame();
  }
  static PopUpDialog* dialog() {
    Node* layer = RunningMainLayer();
    return layer != nullptr ? dynamic_cast<PopUpDialog*>(layer->getChildByTag(AppController::kPopUpDialogTag))
                            : nullptr;
  }
  // Taps the dialog's button with |tag|.
  static void press(int tag) {
    Node* button = nullptr;
    // Searches the whole tree below the dialog, as the buttons needn't be its direct children. The
    // tag alone isn't enough, since another kind of node may carry the same number, so only menu
    // items count. The dialog must be open when press() is called.
    std::function<void(Node*)> find = [&](Node* node) {
      if (node->getTag() == tag && dynamic_cast<MenuItem*>(node) != nullptr) button = node;
      for (Node* child : node->getChildren()) find(child);
    };
    find(dialog());
    ASSERT_NE(button, nullptr);
    vistrel::testing::tap(screen_test::CentreOf(button));
  }
  // Looks at the layer's direct children in order, so of two pages the one opened first comes
  // first.
  std::vector<WebViewDouble*> webViews() const {
    std::vector<WebViewDouble*> views;
    for (Node* child : RunningMainLayer()->getChildren()) {
      if (auto* view = dynamic_cast<WebViewDouble*>(child)) views.push_back(view);
    }
    return views;
  }

  vistrel::testing::ScopedEngine engine_{Size(960, 640)};
  std::unique_ptr<AppController> controller_;
};

TEST_F(SupportShopWebTest, TheSupportPromptNamesTheAddress) {
  controller_->userNeedHelpAndSupport();
  PopUpDialog* prompt = dialog();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(session_doubles::popupTexts(AppController::kPopUpDialogTag),
            "RAVLEN HELP DESK|Please write an email to : support@fenn.example|Not Right Now|Write E-Mail");
  press(PopUpDialog::kNegativeTag);
  // The dialog is looked for only after a frame, which gives the tapped button time to close it.
  engine_.frames().stepFrame();
  EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SupportShopWebTest, RateUsOnlyOnTheHomeScreenAndRateNowOpensTheStore) {
  show("GameScene");
  controller_->handleRateUs();
  EXPECT_EQ(dialog(), nullptr);

  show("MainScene");
  controller_->handleRateUs();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(session_doubles::popupTexts(AppController::kPopUpDialogTag),
            "Pellvarn|Do you like  Pellvarn?\nIf yes, please spare a minute to rate it.\nWe appreciate your "
            "support!|Rate Later|Rate Now");
  press(PopUpDialog::kNegativeTag);
  engine_.frames().stepFrame();
  // "Rate Later" must leave no trace: neither a URL nor an analytics event.
  EXPECT_TRUE(controller_->getOpenedURLs().empty());
  EXPECT_TRUE(session_doubles::journal().empty());

  controller_->handleRateUs();
  press(PopUpDialog::kPositiveTag);
  EXPECT_EQ(session_doubles::journal(), (std::vector<std::string>{"event Rate Us clicked"}));
  EXPECT_EQ(controller_->getOpenedURLs(), (std::vector<std::string>{"market://details?id=org.fenn.game"}));
}

TEST_F(SupportShopWebTest, TheShopReplacesItsLayerAndNeedsAContentLayer) {
  Node* layer = RunningMainLayer();
  controller_->showInAppLayer();
  Node* first = layer->getChildByTag(AppController::kShopTag);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getLocalZOrder(), 3003);
  // Keeps the first shop alive after it is replaced. Without this, its parent couldn't be read,
  // and the second shop might even get the same address and look like the first.
  first->retain();
  controller_->showInAppLayer();
  Node* second = layer->getChildByTag(AppController::kShopTag);
  EXPECT_NE(second, first);
  EXPECT_EQ(first->getParent(), nullptr);
  first->release();
  int shops = 0;
  // Each comparison adds 0 or 1, so the sum is the number of shops on the layer.
  for (Node* child : layer->getChildren()) shops += child->getTag() == AppController::kShopTag;
  EXPECT_EQ(shops, 1);
  EXPECT_EQ(session_doubles::journal(),
            (std::vector<std::string>{"event Opening Product Store", "event Opening Product Store"}));

  show("");
  // Drops the two events from above, so that an empty journal proves the call without a content
  // layer did nothing.
  session_doubles::journal().clear();
  controller_->showInAppLayer();
  EXPECT_TRUE(session_doubles::journal().empty());
}

TEST_F(SupportShopWebTest, OffersWithoutProductsShowTheirError) {
  // An empty error brings up the stock message, while a given one is shown word for word. In both
  // cases a dialog takes the place of the shop and no store event is logged.
  for (const std::string& error : {std::string(), std::string("The store is closed")}) {
    SCOPED_TRACE(error);
    auto offers = std::make_unique<AppController::StoreOffers>();
    offers->error = error;
    controller_->setStoreOffers(std::move(offers));
    controller_->showInAppLayer();
    EXPECT_EQ(session_doubles::popupTexts(AppController::kPopUpDialogTag),
              "Pellvarn|" + (error.empty() ? "Error occurred while retriving offers from AppStore" : error) + "|X");
    EXPECT_EQ(RunningMainLayer()->getChildByTag(AppController::kShopTag), nullptr);
    // Clears the way for the next pass, which must read its own dialog.
    dialog()->removeFromParent();
  }
  EXPECT_TRUE(session_doubles::journal().empty());
}

TEST_F(SupportShopWebTest, WebPagesOpenOnTheContentLayer) {
  // An empty URL opens no page, even with a title.
  controller_->openInternalWebviewWithUrlAndTitle("", "Help", false);
  EXPECT_TRUE(webViews().empty());

  // The address is percent-decoded before it is loaded: "a+b%20c" becomes "a+b c". The empty title
  // is replaced by the default one.
  controller_->openInternalWebviewWithUrlAndTitle("https://fenn.example/a+b%20c", "", true);
  controller_->openInternalWebviewWithUrlAndTitle("https://fenn.example/terms", "Terms", false);
  const std::vector<WebViewDouble*> views = webViews();
  // A second page is added beside the first and doesn't replace it, unlike the shop.
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0]->getLocalZOrder(), 3000);
  // '+' is kept, the URL is set before the title.
  EXPECT_EQ(views[0]->calls, (std::vector<std::string>{"url https://fenn.example/a+b c", "title Ravlen Pellvarn"}));
  EXPECT_EQ(views[1]->calls, (std::vector<std::string>{"url https://fenn.example/terms", "title Terms"}));

  show("");
  controller_->openInternalWebviewWithUrlAndTitle("https://fenn.example/terms", "Terms", false);
  // Without a content layer the call must return quietly and not create a layer for itself.
  EXPECT_EQ(RunningMainLayer(), nullptr);
}

// The size is zero as well as the origin, even on a 960 x 640 screen, so a caller can't take this
// rectangle for the usable screen area.
TEST_F(SupportShopWebTest, TheSafeAreaIsZero) {
  const Rect area = controller_->getSafeArea();
  EXPECT_EQ(area.origin, Vec2(0, 0));
  EXPECT_EQ(area.size, Size(0, 0));
}

}  // namespace
