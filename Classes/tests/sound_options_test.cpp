// The sound options: the six rows against their switches, the master switch
// hiding and restoring the others with the music, and what closes it.
#include <gtest/gtest.h>

#include "Classes/SoundOptionsLayer.h"
#include "Classes/tests/lobby_menu_fixture.h"

namespace lobby_menu_test {
namespace {

using vistrel::testing::pressKey;
using vistrel::testing::tap;

// A row's text and the store key behind it. The place in the array is also the row number, which
// row() adds to the first row's tag.
struct Switch {
  const char* text;
  const char* key;
};
// The first key works the other way round from the rest: true means that all sounds are off. Tests
// below rely on the order, with 2 for the effects and 3 for the player's turn.
const Switch kSwitches[] = {
    {"Disable All Sounds", "game_sound"},
    {"Game Request Sound", "game_notification_sound"},
    {"Effect Sound", "game_effects_sound"},
    {"Player Turn Sound", "player_turn_notification_sound"},
    {"Time Over Sound", "time_over_notification_sound"},
    {"Vibrate", "player_turn_notification_vibrate"},
};

class SoundOptionsTest : public LobbyMenuTest {
 protected:
  // The frame is a parameter so that the wide phone fixture can reuse these helpers on another
  // screen size.
  explicit SoundOptionsTest(const Size& frame = Size(960, 640)) : LobbyMenuTest(frame) {}
  SoundOptionsLayer* open() { return show(SoundOptionsLayer::createLayer()); }
  static Node* row(SoundOptionsLayer* options, int i) {
    return options->getPanel()->getChildByTag(SoundOptionsLayer::kFirstRowTag + i);
  }
  static Node* toggle(SoundOptionsLayer* options, int i) { return row(options, i)->getChildByTag(lobby_menu::kToggleTag); }
  // A key that was never written reads as false, the same as one that is off.
  static bool stored(const char* key) { return SettingsStore::getInstance()->getBoolForKey(key, false); }
  // Picks the music calls out of all recorded audio calls by name and writes each as operation,
  // path and "loop", leaving out the parts that do not apply. A pause comes out as the bare
  // "pauseBackgroundMusic".
  std::vector<std::string> music() const {
    std::vector<std::string> out;
    for (const AudioCall& call : AudioEngine::getInstance()->getCalls()) {
      if (call.op.find("BackgroundMusic") != std::string::npos) {
        out.push_back(call.op + (call.path.empty() ? "" : " " + call.path) + (call.loop ? " loop" : ""));
      }
    }
    return out;
  }
};

TEST_F(SoundOptionsTest, SixRowsShowTheirSwitches) {
  // Written before the layer opens, so that the rows are built from it.
  SettingsStore::getInstance()->setBoolForKey("game_effects_sound", false);
  SoundOptionsLayer* options = open();
  Node* panel = options->getPanel();
  // 0.8 x 960 = 768 and 0.6 x 640 = 384.
  EXPECT_EQ(panel->getContentSize(), Size(768, 384));
  EXPECT_EQ(panel->getPosition(), Vec2(480, 256));
  for (int i = 0; i < SoundOptionsLayer::kRowCount; ++i) {
    SCOPED_TRACE(kSwitches[i].text);
    Node* r = row(options, i);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->getContentSize(), Size(0.98f * 768, 0.11f * 384));
    // Rows go downwards in steps of 1.1 row heights: a row is 42.24 high and the step is 46.464,
    // so row 0 sits at 249.6 and row 5 at 17.28. The tolerance absorbs float rounding.
    EXPECT_NEAR(r->getPositionY(), 0.65f * 384 - i * 1.1f * 0.11f * 384, 1e-3);
    auto* text = dynamic_cast<Label*>(r->getChildByTag(lobby_menu::kRowTextTag));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), kSwitches[i].text);
    EXPECT_FLOAT_EQ(text->getFontSize(), 24);
    EXPECT_EQ(lobby_menu::ToggleShowsOn(toggle(options, i)), stored(kSwitches[i].key));
  }
  EXPECT_FALSE(lobby_menu::ToggleShowsOn(toggle(options, 2)));
}

TEST_F(SoundOptionsTest, EachToggleFlipsItsKey) {
  SoundOptionsLayer* options = open();
  // Starts at 1 because the master row hides the others when it is switched, which has a test of
  // its own.
  for (int i = 1; i < SoundOptionsLayer::kRowCount; ++i) {
    SCOPED_TRACE(kSwitches[i].text);
    const bool before = stored(kSwitches[i].key);
    tap(centreOf(toggle(options, i)));
    EXPECT_EQ(stored(kSwitches[i].key), !before);
    EXPECT_EQ(lobby_menu::ToggleShowsOn(toggle(options, i)), !before);
    // Switching a single sound must leave the master key alone.
    EXPECT_FALSE(stored("game_sound"));
    tap(centreOf(toggle(options, i)));
    EXPECT_EQ(stored(kSwitches[i].key), before);
  }
  EXPECT_TRUE(showing("SoundOptionsLayer"));
}

TEST_F(SoundOptionsTest, AllSoundOffAndOnAgainRestoresTheRowsAndTheMusic) {
  // One switch is off beforehand, so the test can tell restoring the old states from turning every
  // row on.
  SettingsStore::getInstance()->setBoolForKey("player_turn_notification_sound", false);
  SoundOptionsLayer* options = open();
  tap(centreOf(toggle(options, 0)));
  EXPECT_TRUE(stored("game_sound"));
  EXPECT_TRUE(lobby_menu::ToggleShowsOn(toggle(options, 0)));
  for (int i = 1; i < 6; ++i) EXPECT_FALSE(row(options, i)->isVisible());
  // The remaining row moves down from 249.6 to 153.6.
  EXPECT_FLOAT_EQ(row(options, 0)->getPositionY(), 0.4f * 384);
  EXPECT_EQ(music(), std::vector<std::string>{"pauseBackgroundMusic"});

  tap(centreOf(toggle(options, 0)));
  EXPECT_FALSE(stored("game_sound"));
  EXPECT_FLOAT_EQ(row(options, 0)->getPositionY(), 0.65f * 384);
  for (int i = 1; i < 6; ++i) {
    EXPECT_TRUE(row(options, i)->isVisible());
    // Row 3, the player's turn, comes back off and the others on, in the toggles and in the store.
    EXPECT_EQ(lobby_menu::ToggleShowsOn(toggle(options, i)), i != 3);
    EXPECT_EQ(stored(kSwitches[i].key), i != 3);
  }
  // Turning sound on again starts the track anew as a loop; a resume call would fail this
  // comparison.
  const std::vector<std::string> expected = {"pauseBackgroundMusic",
                                             std::string("playBackgroundMusic ") + SoundOptionsLayer::kMusic + " loop"};
  EXPECT_EQ(music(), expected);
}

TEST_F(SoundOptionsTest, OpenedWithAllSoundOffShowsOnlyTheMasterRowLower) {
  // Set before opening, so the reduced layout must come from the stored key without a tap.
  SettingsStore::getInstance()->setBoolForKey("game_sound", true);
  SoundOptionsLayer* options = open();
  EXPECT_TRUE(row(options, 0)->isVisible());
  EXPECT_FLOAT_EQ(row(options, 0)->getPositionY(), 0.4f * 384);
  EXPECT_TRUE(lobby_menu::ToggleShowsOn(toggle(options, 0)));
  for (int i = 1; i < 6; ++i) EXPECT_FALSE(row(options, i)->isVisible());
}

TEST_F(SoundOptionsTest, ATouchOutsideThePanelClosesItOneInsideDoesNot) {
  std::vector<std::string> behind;
  screen_test::ListenBehind(main_, &behind);
  SoundOptionsLayer* options = open();
  // Inside the panel, on a row's text, away from every toggle.
  tap(centreOf(row(options, 2)->getChildByTag(lobby_menu::kRowTextTag)));
  EXPECT_TRUE(showing("SoundOptionsLayer"));
  // The panel is 384 high and centred at y = 256, so its top edge is at 448 and this point lies
  // above it. The tap that closes the layer must not reach the screen behind either.
  tap(Vec2(480, 620));
  EXPECT_FALSE(showing("SoundOptionsLayer"));
  EXPECT_TRUE(behind.empty());
}

// The widest phone frame with the real font, whose labels grow with the frame.
class SoundOptionsOnAWidePhoneTest : public SoundOptionsTest {
 protected:
  SoundOptionsOnAWidePhoneTest() : SoundOptionsTest(Size(2400, 1080)) {}
  void SetUp() override {
    SoundOptionsTest::SetUp();
    // The metrics are a setting shared by all labels, so they are switched before the layer is
    // built and put back in TearDown for the tests that count on fixed sizes.
    Label::setMetrics(Label::Metrics::FREETYPE);
  }
  void TearDown() override {
    Label::setMetrics(Label::Metrics::FIXED);
    SoundOptionsTest::TearDown();
  }
};

TEST_F(SoundOptionsOnAWidePhoneTest, OnAndOffStayBesideTheKnobInsideTheRim) {
  SoundOptionsLayer* options = open();
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    Node* switchNode = toggle(options, 1);
    // Sets the picture directly, without a tap, so both states are measured on the same node.
    lobby_menu::ShowToggle(switchNode, on, "SoundOptionsScreen");
    const float width = switchNode->getContentSize().width;
    const Rect text = switchNode->getChildByTag(lobby_menu::kToggleTextTag)->getBoundingBox();
    const Rect knob = switchNode->getChildByTag(lobby_menu::kKnobTag)->getBoundingBox();
    // The toggle's rim lies about a twentieth of its width inside the picture.
    EXPECT_GE(text.getMinX(), 0.08f * width);
    EXPECT_LE(text.getMaxX(), 0.92f * width);
    // The text and the knob change sides: when on, the text ends before the knob begins; when off,
    // it starts after the knob ends.
    if (on) {
      EXPECT_LE(text.getMaxX(), knob.getMinX());
    } else {
      EXPECT_GE(text.getMinX(), knob.getMaxX());
    }
  }
}

}  // namespace
}  // namespace lobby_menu_test
