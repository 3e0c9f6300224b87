// The player's profile: a guest's and a Facebook player's picture and name,
// the win rate, the last games and the counters, and what closes it.
#include <gtest/gtest.h>

#include "Classes/RunningMainLayer.h"
#include "Classes/TarsuJabberRecords.h"
#include "Classes/UserProfileLayer.h"
#include "Classes/tests/lobby_menu_fixture.h"
#include "platform/engine/clipping_node.h"

namespace lobby_menu_test {
namespace {

using vistrel::testing::pressKey;
using vistrel::testing::tap;

// Opens the profile layer and reads it back from its node tree: the panel by its tag, sprites by
// their image names, texts by gathering the labels. The player's data comes from the settings
// store (login kind, guest name, avatar) and from the controller (name, picture URL, money
// record), and a test fills what it needs before open(). A layer is removed or closed before the
// same test opens another.
class ProfileTest : public LobbyMenuTest {
 protected:
  // Goes through the controller's own handler instead of setting anything on the layer. The
  // numbers all differ, so a missing label cannot be covered by another with the same text.
  void money(std::vector<std::string> last, const std::string& percent = "57.9") {
    auto* record = new Tarsu_Jabber::PlayerUpdateMoneyStruct();
    record->message = "Initial money";
    record->money = "5000";
    record->level = "7";
    record->winpercent = percent;
    record->last5win = std::move(last);
    record->totalgameplayed = "40";
    record->totalgamewon = "21";
    record->totalvariationplayed = "9";
    record->totalvariationwon = "4";
    record->totalprivateplayed = "3";
    record->totalprivatewon = "1";
    controller_->OnPlayerUpdateMoneyReceived(record);
  }
  UserProfileLayer* open() { return show(UserProfileLayer::createLayer()); }
  // Null when no child carries the tag. The helpers below use the result unchecked, so they need a
  // profile that has built its panel.
  static Node* panel(UserProfileLayer* profile) { return profile->getChildByTag(UserProfileLayer::kPanelTag); }
  // The picture frame and its picture.
  static Sprite* frameOf(UserProfileLayer* profile) {
    for (Node* child : panel(profile)->getChildren()) {
      auto* sprite = dynamic_cast<Sprite*>(child);
      if (sprite != nullptr && sprite->getImageName() == "UserProfileScreen/User_Pic_Base.png") return sprite;
    }
    return nullptr;
  }
  // The picture, shown through the frame's mask.
  static Sprite* pictureOf(UserProfileLayer* profile) {
    Sprite* frame = frameOf(profile);
    if (frame == nullptr || frame->getChildrenCount() == 0) return nullptr;
    // The clipping node must be the frame's first child, and the picture the clipping node's
    // first; otherwise this gives null and the caller's assertion ends the test.
    auto* clip = dynamic_cast<ClippingNode*>(frame->getChildren()[0]);
    if (clip == nullptr || clip->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<Sprite*>(clip->getChildren()[0]);
  }
  // Keeps the panel's child order, which the position check in the first test takes to be left to
  // right.
  static std::vector<Node*> resultBoxes(UserProfileLayer* profile) {
    std::vector<Node*> out;
    for (Node* child : panel(profile)->getChildren()) {
      auto* sprite = dynamic_cast<Sprite*>(child);
      if (sprite != nullptr && sprite->getImageName() == "UserProfileScreen/Win_Base.png") out.push_back(child);
    }
    return out;
  }
  static std::vector<std::string> labels(const Node* node) {
    std::vector<std::string> out;
    collect(node, &out);
    return out;
  }
  // Compares whole strings, so "7" is found as a label of its own and not inside "Win Rate  57%".
  static bool hasLabel(const Node* node, const std::string& text) {
    const auto all = labels(node);
    return std::find(all.begin(), all.end(), text) != all.end();
  }

 private:
  // Goes depth first and also looks below labels, so texts nested in other nodes are gathered too.
  static void collect(const Node* node, std::vector<std::string>* out) {
    if (auto* label = dynamic_cast<const Label*>(node)) out->push_back(label->getString());
    for (const Node* child : node->getChildren()) collect(child, out);
  }
};

TEST_F(ProfileTest, AGuestWithFiveResults) {
  SettingsStore* store = SettingsStore::getInstance();
  store->setStringForKey("LoginKey", "GUEST");
  store->setStringForKey("GuestLoginKey", "Guest Player");
  store->setStringForKey("GuestAvatarImageKey", "SettingsScreen/Star.png");
  money({"W", "L", "-", "W", "W"});
  UserProfileLayer* profile = open();
  Node* p = panel(profile);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getContentSize(), Size(864, 480));
  EXPECT_EQ(p->getPosition(), Vec2(480, 0.47f * 640));

  Sprite* picture = pictureOf(profile);
  ASSERT_NE(picture, nullptr);
  // Shown through the round mask, not drawn square over the frame.
  auto* mask = dynamic_cast<Sprite*>(dynamic_cast<ClippingNode*>(picture->getParent())->getStencil());
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->getImageName(), "UserProfileScreen/User_Pic_Base_Mask.png");
  EXPECT_EQ(picture->getImageName(), "SettingsScreen/Star.png");
  // Scaled to the mask's 100 x 100.
  EXPECT_FLOAT_EQ(picture->getScaleX(), 100.0f / 64);
  EXPECT_FLOAT_EQ(picture->getScaleY(), 100.0f / 64);
  EXPECT_TRUE(hasLabel(p, "Guest Player"));
  EXPECT_TRUE(hasLabel(p, "PROFILE"));
  EXPECT_TRUE(hasLabel(p, "7"));
  // The record says 57.9: the fraction is cut off, not rounded up to 58.
  EXPECT_TRUE(hasLabel(p, "Win Rate  57%"));

  const std::vector<Node*> boxes = resultBoxes(profile);
  // Must end the test on a mismatch, because the loop runs over |boxes| but indexes |results|,
  // which has five entries.
  ASSERT_EQ(boxes.size(), 5u);
  const std::vector<std::string> results = {"W", "L", "-", "W", "W"};
  for (size_t i = 0; i < boxes.size(); ++i) {
    // The boxes stand 1.2 x 32 = 38.4 apart from 604.8 on, so the fifth is at 758.4.
    EXPECT_FLOAT_EQ(boxes[i]->getPositionX(), 0.7f * 864 + i * 1.2f * 32);
    auto* text = dynamic_cast<Label*>(boxes[i]->getChildren()[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), results[i]);
    // Only a win is green; the dash is red like a loss.
    EXPECT_EQ(text->getTextColor(), results[i] == "W" ? Color4B(0, 255, 0, 255) : Color4B(255, 0, 0, 255));
  }
  // The counters under their captions.
  const std::vector<std::string> all = labels(p);
  for (const char* text : {"Games Played", "40", "Games Won", "21", "Variation Played", "9", "Variation Won", "4",
                           "Private Played", "3", "Private Won", "1"}) {
    EXPECT_NE(std::find(all.begin(), all.end(), text), all.end()) << text;
  }
}

TEST_F(ProfileTest, AFacebookPlayerWithNoResultsSeesThePlaceholderPicture) {
  SettingsStore::getInstance()->setStringForKey("LoginKey", "Facebook");
  SettingsStore::getInstance()->setStringForKey("GuestLoginKey", "Not Shown");
  controller_->setMyNameAndVcard("Faye Book", "https://graph.facebook.com/1/picture");
  money({});
  UserProfileLayer* profile = open();
  auto* picture = pictureOf(profile);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getImageName(), "player_male.png");
  EXPECT_TRUE(hasLabel(panel(profile), "Faye Book"));
  EXPECT_FALSE(hasLabel(panel(profile), "Not Shown"));
  // No results means no boxes at all, not five blank ones, while the caption stays.
  EXPECT_TRUE(resultBoxes(profile).empty());
  EXPECT_TRUE(hasLabel(panel(profile), "Last Five Games"));
  profile->removeFromParent();

  // A name too long for 0.6 of the panel is shortened by the controller.
  const std::string longName(80, 'n');
  controller_->setMyNameAndVcard(longName, "https://graph.facebook.com/1/picture");
  profile = open();
  // The expected text comes from the controller with the same limit, 0.6 x 864 = 518.4, so the
  // test does not depend on where a given font cuts the name.
  const std::string shown = controller_->getTrimmedStringToFitIn(longName, 0.6f * 864, lobby_menu::kMediumFont,
                                                                 BaseFontSize(11));
  // Proves that the 80 letters really were too wide; otherwise the two checks after it would look
  // for the same string.
  EXPECT_LT(shown.size(), longName.size());
  EXPECT_TRUE(hasLabel(panel(profile), shown));
  EXPECT_FALSE(hasLabel(panel(profile), longName));
}

TEST_F(ProfileTest, AnAvatarThatDoesNotLoadShowsThePlaceholder) {
  for (const char* avatar : {"", "no/such/picture.png"}) {
    SCOPED_TRACE(avatar);
    SettingsStore::getInstance()->setStringForKey("GuestAvatarImageKey", avatar);
    UserProfileLayer* profile = open();
    auto* picture = pictureOf(profile);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getImageName(), "player_male.png");
    profile->removeFromParent();
  }
}

// Reading stops at the first character that is not a digit: 57.9 gives 57, and abc, with no digit
// in front, gives 0.
TEST_F(ProfileTest, WinRateReadsTheLeadingDigits) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "Win Rate  0%"}, {"abc", "Win Rate  0%"}, {"57.9", "Win Rate  57%"}, {"100", "Win Rate  100%"}};
  for (const auto& [percent, text] : cases) EXPECT_EQ(UserProfileLayer::WinRateText(percent), text) << percent;
}

TEST_F(ProfileTest, ClosesOnATouchOutsideThePanelAndOnTheBackKey) {
  // Gathers input that gets past the profile. It must still be empty at the end, so the touch and
  // the key that close the layer are swallowed too.
  std::vector<std::string> behind;
  screen_test::ListenBehind(main_, &behind);
  UserProfileLayer* profile = open();
  tap(centreOf(panel(profile)));
  EXPECT_TRUE(showing("UserProfileLayer"));
  // The panel is 864 wide in the middle of 960, which leaves 48 points on each side, so this point
  // is outside it.
  tap(Vec2(5, 5));
  EXPECT_FALSE(showing("UserProfileLayer"));
  open();
  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_FALSE(showing("UserProfileLayer"));
  EXPECT_TRUE(behind.empty());
}

}  // namespace
}  // namespace lobby_menu_test
