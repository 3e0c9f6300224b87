// The game helper without a JVM: fixed answers, deep-link test, the message queue on the
// virtual clock, and the push token path.
#include "shared/foundation/game_helper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Classes/AppController.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/tests/link_doubles.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ravlen::SessionHubLink;
using ravlen::testing::FakeHub;
using ravlen::testing::ScopedLink;

// Exercises the game helper singleton inside a scoped engine, with no Java side to answer its
// calls. The fixture rebuilds the helper around each test, so queued messages do not carry over,
// and message timing is driven by advancing the engine's frames. An AppController or a FakeHub
// made in a test body stands for the running application or the session hub, and several tests
// depend on the moment at which it appears. The badge fixture at the end adds a picture on disk
// for the text sprites.
class GameHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameHelper::destroyInstanceForTesting();
    helper_ = GameHelper::getInstance();
  }
  void TearDown() override { GameHelper::destroyInstanceForTesting(); }
  // Copies the queue front first, so a test can check order as well as content. A message stays in
  // it for the whole of its turn.
  std::vector<std::string> queue() {
    return {helper_->messageQueue().begin(), helper_->messageQueue().end()};
  }

  // As a fixture member it is built before SetUp and destroyed after TearDown, so the helper is
  // created and destroyed while the engine lives.
  vistrel::testing::ScopedEngine engine_;
  GameHelper* helper_ = nullptr;
};

TEST_F(GameHelperTest, WithoutJavaTheChipFormatsAreTheNativeOnes) {
  EXPECT_EQ(helper_->getChipsInFormat(25000), "25,000");
  EXPECT_EQ(helper_->getChipsInFormatWithoutCurrencyCode(-1500), "-1,500");
  // The short form switches to a suffix for thousands and millions: 25000 gives "25K" and 1500000
  // gives "1.5M", while 950 stays as it is.
  EXPECT_EQ(helper_->getChipsInShortFormat(25000), "25K");
  EXPECT_EQ(helper_->getChipsInShortFormatWithoutCurrencyCode(950), "950");
  EXPECT_EQ(helper_->getChipsInShortFormatWithoutCurrencyCode(1500000, true), "1.5M");
  // The Java call itself still yields its default.
  EXPECT_EQ(getNoFormaterFor("12"), "0");
  EXPECT_FLOAT_EQ(helper_->getDeviceScaleFactorForFont(), 1.0f);
  EXPECT_EQ(helper_->getDeviceLayoutSizeType(), 0);
  EXPECT_EQ(helper_->getDeviceType(), 3);
  EXPECT_THAT(helper_->getQueryDataVectorFromDeepLinkUrl("glimvane://a b c"), IsEmpty());
}

TEST(GameHelperDeepLink, SchemesAnywhereCaseSensitive) {
  const std::pair<const char*, bool> cases[] = {
      {"glimvane://table/1", true},
      {"open glimvane://table", true},
      {"https://fenn.example/?to=intent://x", true},
      {"intent://", true},
      {"GLIMVANE://table", false},
      {"glimvane:/", false},
      {"", false},
  };
  for (const auto& [text, deep] : cases) EXPECT_EQ(GameHelper::isDeepLinkUrl(text), deep) << text;
}

TEST_F(GameHelperTest, MessagesTakeTurnsOfThreeSeconds) {
  AppController controller;
  // The empty message is not queued; only the next two show up below. Both show methods feed the
  // same queue.
  helper_->showMessageNotification("");
  helper_->showMessageNotification("first");
  helper_->showTopAnimatedNotificationWithMessage("second");
  EXPECT_THAT(queue(), ElementsAre("first", "second"));
  engine_.frames().advanceSeconds(2.9);
  EXPECT_THAT(queue(), ElementsAre("first", "second"));
  // 2.9 + 0.2 = 3.1 seconds, just past the first turn. The second message then needs a turn of its
  // own before the queue is empty.
  engine_.frames().advanceSeconds(0.2);
  EXPECT_THAT(queue(), ElementsAre("second"));
  engine_.frames().advanceSeconds(3.0);
  EXPECT_THAT(queue(), IsEmpty());
  // The step is gone: a new message gets its full three seconds.
  engine_.frames().advanceSeconds(2.0);
  // Two idle seconds have passed. A timer left over from "second" would reach three seconds within
  // the next 2.9 (2.0 + 2.9 = 4.9) and drop "third" early.
  helper_->showMessageNotification("third");
  engine_.frames().advanceSeconds(2.9);
  EXPECT_THAT(queue(), ElementsAre("third"));
}

TEST_F(GameHelperTest, AMessageInTheBackgroundEmptiesTheQueue) {
  helper_->showMessageNotification("no controller");
  AppController controller;
  helper_->showMessageNotification("shown");
  controller.applicationDidEnterBackground();
  // The queue is read after this call: neither "shown", queued in the foreground, nor "late" may
  // remain in it.
  helper_->showMessageNotification("late");
  EXPECT_THAT(queue(), IsEmpty());
}

TEST_F(GameHelperTest, TheOldVersionFlagIsSetOnce) {
  vistrel::SettingsStore* store = vistrel::SettingsStore::getInstance();
  EXPECT_FALSE(store->getBoolForKey("clear_data_only_once"));
  helper_->removeCachedDataFromOldVersion();
  EXPECT_TRUE(store->getBoolForKey("clear_data_only_once"));
  store->setBoolForKey("clear_data_only_once", true);
  // With the flag already set, a second call must leave it set.
  helper_->removeCachedDataFromOldVersion();
  EXPECT_TRUE(store->getBoolForKey("clear_data_only_once"));
}

TEST_F(GameHelperTest, APushTokenNeedsTheHub) {
  helper_->pushNotificationCallBack("before any hub");
  FakeHub hub;
  hub.exists_ = false;
  // Declared after the hub, so it is destroyed first and the link is uninstalled before the hub
  // goes away.
  ScopedLink<SessionHubLink> link(&hub);
  helper_->pushNotificationCallBack("before the hub exists");
  hub.exists_ = true;
  helper_->pushNotificationCallBack("tok");
  // Only the token sent while the hub exists arrives. The two earlier ones are neither kept nor
  // delivered later.
  EXPECT_THAT(hub.tokenTexts(), ElementsAre("tok"));
}

TEST_F(GameHelperTest, OpenUrlGoesToTheApplication) {
  helper_->openUrl("https://nobody.example");  // no application: nothing
  AppController controller;
  helper_->openUrl("https://fenn.example/help");
  EXPECT_THAT(controller.getOpenedURLs(), ElementsAre("https://fenn.example/help"));
}

}  // namespace

// A text badge: the picture sized to the label plus 15 by 10, the white label at its centre.
class GameHelperBadgeTest : public GameHelperTest {
 protected:
  void SetUp() override {
    GameHelperTest::SetUp();
    // Four bytes for each pixel: 30 * 20 * 4 = 2400 bytes.
    std::vector<uint8_t> pixels(30 * 20 * 4, 180);
    vistrel::Image image;
    image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 30, 20);
    ASSERT_TRUE(image.saveToFile(engine_.writablePath() + "badge.png"));
    // Lets the tests name the picture as plain "badge.png".
    vistrel::FileUtils::getInstance()->addSearchPath(engine_.writablePath(), true);
  }
  vistrel::testing::ScopedEngine engine_;
};

TEST_F(GameHelperBadgeTest, TheBadgeFitsItsLabel) {
  vistrel::Node* badge = helper_->getSpriteWithText("Play", "badge.png", "Arial", 20);
  ASSERT_NE(badge, nullptr);
  // Holds a reference of the test's own while the badge is examined; the release at the end gives
  // it back.
  badge->retain();
  ASSERT_EQ(badge->getChildren().size(), 1u);
  auto* label = dynamic_cast<vistrel::Label*>(badge->getChildren()[0]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "Play");
  // The text size depends on the font, so the expected badge size is worked out from the measured
  // label instead of fixed numbers.
  const vistrel::Size text = label->getContentSize();
  EXPECT_GT(text.width, 0);
  EXPECT_FLOAT_EQ(badge->getContentSize().width, text.width + 15);
  EXPECT_FLOAT_EQ(badge->getContentSize().height, text.height + 10);
  EXPECT_FLOAT_EQ(label->getPosition().x, badge->getContentSize().width / 2);
  EXPECT_FLOAT_EQ(label->getPosition().y, badge->getContentSize().height / 2);
  EXPECT_EQ(badge->getAnchorPoint(), vistrel::Vec2(0.5f, 0.5f));
  EXPECT_EQ(label->getAnchorPoint(), vistrel::Vec2(0.5f, 0.5f));
  EXPECT_EQ(label->getColor(), vistrel::Color3B::WHITE);
  badge->release();
}

// Without its picture the result is null, not a bare label, so callers have to check for it.
TEST_F(GameHelperBadgeTest, AMissingPictureGivesNoBadge) {
  EXPECT_EQ(helper_->getSpriteWithText("Play", "no_such_badge.png", "Arial", 20), nullptr);
}
