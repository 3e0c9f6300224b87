// The login scene and the guest sign-up scene: their nodes, touches, keys,
// settings and hand-over, and their pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/GameSoundManager.h"
#include "Classes/Generator.h"
#include "Classes/GuestLogin.h"
#include "Classes/LoginScene.h"
#include "Classes/MainScene.h"
#include "Classes/ShowSplash.h"
#include "Classes/tests/startup_fixture.h"
#include "platform/engine/button.h"
#include "platform/engine/edit_box.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/image.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/menu.h"
#include "platform/engine/menu_item.h"
#include "platform/engine/message_box.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "platform/engine/testing/golden_picture.h"
#include "platform/engine/texture2d.h"
#include "shared/session/cjabber.h"

namespace startup_test {
namespace {

using namespace vistrel;
using vistrel::testing::keyReleased;
using vistrel::testing::pressKey;

constexpr char kMusic[] = "Pellvarn Sound/Game Background Music.mp3";

// The first label under |root| with |text|, depth first.
Label* FindLabel(Node* root, const std::string& text) {
  // The node itself is tested before its children, and the text must match exactly, blanks
  // included: "Guest User " is found only with its trailing space.
  if (auto* label = dynamic_cast<Label*>(root); label && label->getString() == text) return label;
  for (Node* child : root->getChildren()) {
    if (Label* found = FindLabel(child, text)) return found;
  }
  return nullptr;
}

// Counts the node itself as well as all that lies below it, at any depth; the comparison adds 1 or
// 0.
int CountButtons(Node* root) {
  int n = dynamic_cast<ui::Button*>(root) != nullptr;
  for (Node* child : root->getChildren()) n += CountButtons(child);
  return n;
}

// Gives the world position of the node's anchor point, which is where the tests tap. For a node
// anchored at its edge, that point lies on the edge.
Vec2 World(Node* node) { return node->convertToWorldSpaceAR(Vec2()); }

// Shortens a texture's path to what the tests compare. From "AvtarImages/" on it is kept, so it
// can be matched with the stored setting; any other path loses its folders, as "a/b/Icon.png"
// becomes "Icon.png". A null node, a node that is no sprite and a sprite without a texture give
// "".
std::string TexturePath(Node* node) {
  auto* sprite = dynamic_cast<Sprite*>(node);
  if (!sprite || !sprite->getTexture()) return "";
  const std::string& path = sprite->getTexture()->getPath();
  const size_t cut = path.find("AvtarImages/");
  if (cut != std::string::npos) return path.substr(cut);
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The assert returns from this helper only, so the calling test goes on after a null node. The
// tolerance allows for float rounding in the layout fractions.
void ExpectAt(Node* node, float x, float y) {
  ASSERT_NE(node, nullptr);
  EXPECT_NEAR(node->getPositionX(), x, 0.01f);
  EXPECT_NEAR(node->getPositionY(), y, 0.01f);
}

class SceneTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    Launch();
    // The avatar test looks for the click sound among the engine's calls, so effects must be on.
    GameSoundManager::getInstance()->setEffectsSound(true);
  }
  // Runs |scene| and enters it.
  void Run(Scene* scene) {
    // The director swaps scenes on its next frame, hence the frame that follows.
    Director::getInstance()->replaceScene(scene);
    Frame();
  }
  // The screen is built first: dialogs come after it.
  Node* Background() { return RunningMainLayer()->getChildren().front(); }
};

// --- the login scene ------------------------------------------------------------

class LoginSceneTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // Each test of this fixture starts with the login scene already running and its music started.
    // The buttons are reached through their captions: a label's parent is the button.
    Run(LoginScene::createScene());
    background_ = Background();
    guest_ = dynamic_cast<ui::Button*>(FindLabel(background_, "Guest User ")->getParent());
    offline_ = dynamic_cast<ui::Button*>(FindLabel(background_, " Play Offline")->getParent());
    link_ = FindLabel(background_, "Privacy&Legal");
  }
  // These pointers are borrowed from the running scene and stop being usable once another scene
  // replaces it.
  Node* background_ = nullptr;
  ui::Button* guest_ = nullptr;
  ui::Button* offline_ = nullptr;
  Label* link_ = nullptr;
};

TEST_F(LoginSceneTest, TheNodesFollowTheLayout) {
  const float w = 960, h = 640;
  ExpectAt(background_, 480, 320);
  EXPECT_EQ(background_->getContentSize().width, w);
  EXPECT_EQ(background_->getContentSize().height, h);
  ASSERT_NE(guest_, nullptr);
  ASSERT_NE(offline_, nullptr);
  ASSERT_NE(link_, nullptr);
  // The guest button stands at (576, 320) and the offline button at (768, 320).
  ExpectAt(guest_, 0.6f * w, 0.5f * h);
  EXPECT_FLOAT_EQ(guest_->getScaleX(), 1.1f);
  Label* guestCaption = FindLabel(guest_, "Guest User ");
  // The caption's place is a share of the button's own size, before the button's 1.1 scale.
  ExpectAt(guestCaption, 0.6f * guest_->getContentSize().width, 0.5f * guest_->getContentSize().height);
  EXPECT_FLOAT_EQ(guestCaption->getFontSize(), 24);  // 12 at twice the 480-point width
  EXPECT_EQ(link_->getFontSize(), 24);
  ExpectAt(offline_, 0.8f * w, 0.5f * h);
  // 0.175 of 960 is 168 and 0.09 of 640 is 57.6.
  EXPECT_NEAR(offline_->getContentSize().width, 0.175f * w, 0.01f);
  EXPECT_NEAR(offline_->getContentSize().height, 0.09f * h, 0.01f);
  ExpectAt(FindLabel(offline_, " Play Offline"), 0.6f * offline_->getContentSize().width,
           0.5f * offline_->getContentSize().height);
  // The link sits on the bottom right, underlined in its colour.
  Node* item = link_->getParent();
  ASSERT_NE(dynamic_cast<MenuItemLabel*>(item), nullptr);
  const Size linkSize = link_->getContentSize();
  // Dividing by 1.9 rather than 2 leaves a small gap: a link 190 wide is placed 100 in from the
  // right edge, 5 more than half its width.
  ExpectAt(item, w - linkSize.width / 1.9f, linkSize.height);
  ExpectAt(item->getParent(), 0, 0);
  LayerColor* underline = nullptr;
  // The underline has no tag, so it is found by its type among the item's children.
  for (Node* child : item->getChildren()) {
    if (auto* line = dynamic_cast<LayerColor*>(child)) underline = line;
  }
  ASSERT_NE(underline, nullptr);
  EXPECT_EQ(underline->getContentSize().width, linkSize.width);
  EXPECT_EQ(underline->getContentSize().height, 2);
  EXPECT_EQ(underline->getColor(), Color3B(133, 253, 15));
}

TEST_F(LoginSceneTest, TheEntryEventComesBeforeTheButtonsAndTheMusicStartsUnlessAllSoundIsOff) {
  // The scene entered by SetUp ran with sound allowed, so its music is checked before the second
  // scene is run with all sound off.
  EXPECT_EQ(AudioEngine::getInstance()->getBackgroundMusicPath(), kMusic);
  EXPECT_TRUE(AudioEngine::getInstance()->isBackgroundMusicLooping());

  // Starts at -1, so that the check for 0 fails if the event is not sent at all.
  int buttons = -1;
  void* data = nullptr;
  Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      "ShowLoginScene", [&](EventCustom* event) {
        data = event->getUserData();
        // The count is taken while the event is being handled. Counting after Run would find both
        // buttons and say nothing of the order.
        buttons = CountButtons(RunningMainLayer());
      });
  // Clears the path left by the first scene; without this the empty path expected at the end could
  // not show that the second scene stayed silent.
  AudioEngine::getInstance()->reset();
  GameSoundManager::getInstance()->setDisableAll(true);
  Run(LoginScene::createScene());
  // The event carries the scene's main layer as its data.
  EXPECT_EQ(data, RunningMainLayer());
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(CountButtons(RunningMainLayer()), 2);
  EXPECT_EQ(AudioEngine::getInstance()->getBackgroundMusicPath(), "");
}

TEST_F(LoginSceneTest, TheGuestButtonActsOnTouchBeganAndTheOfflineButtonOnlyOnEndedOnIt) {
  // Off the offline button before the touch ends: nothing.
  vistrel::testing::touchBegan(1, World(offline_));
  vistrel::testing::touchMoved(1, Vec2(10, 10));
  vistrel::testing::touchEnded(1, Vec2(10, 10));
  EXPECT_EQ(controller_->getCurrentGame(), nullptr);
  vistrel::testing::tap(World(offline_));
  // A full tap ends on the button, so the offline game is made, and the controller is in offline
  // mode for the guest check below.
  EXPECT_NE(dynamic_cast<Generator*>(controller_->getCurrentGame()), nullptr);
  EXPECT_TRUE(controller_->isPlayingOffline());

  // The guest button switches even when the finger slides off.
  vistrel::testing::touchBegan(2, World(guest_));
  // Read before the finger moves or lifts: the touch's start alone has already left offline mode.
  EXPECT_FALSE(controller_->isPlayingOffline());
  vistrel::testing::touchMoved(2, Vec2(10, 10));
  vistrel::testing::touchEnded(2, Vec2(10, 10));
  Frame();
  EXPECT_EQ(Screen(), "GuestLogin");
}

TEST_F(LoginSceneTest, ThePrivacyLinkOpensThePageInTheWebView) {
  vistrel::testing::tap(World(link_));
  // The page is the latest journal entry, so the analytics event checked next must have been
  // recorded before it.
  EXPECT_EQ(journal_.back(), "web https://www.fenn.example/privacy-policy.html Privacy & Legal");
  EXPECT_TRUE(Journaled("event Setting-Home_Screen_Terms and Policies"));
}

TEST_F(LoginSceneTest, TheBackKeyEndsTheDirectorAndOtherKeysAreSwallowed) {
  int others = 0;
  auto* after = EventListenerKeyboard::create();
  after->onKeyReleased = [&others](EventKeyboard::KeyCode, Event*) { ++others; };
  // A positive fixed priority comes after the listeners tied to the scene's nodes, so this one
  // sees only the keys that the login scene lets through.
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(after, 1);
  pressKey(EventKeyboard::KeyCode::KEY_MENU);
  EXPECT_EQ(others, 0);
  EXPECT_FALSE(Director::getInstance()->isEnded());
  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  // Ending takes effect on the director's next frame.
  Frame();
  EXPECT_TRUE(Director::getInstance()->isEnded());
  EXPECT_EQ(others, 0);
  // Nothing is torn down: no save, no logout.
  EXPECT_NE(g_mainApp, nullptr);
}

// --- the guest sign-up scene ------------------------------------------------------

class GuestLoginTest : public SceneTest {
 protected:
  // Kept apart from SetUp so that a test can store settings first; the scene reads them while it
  // is built. The asserts leave only this helper, not the test that called it.
  void Enter() {
    Run(GuestLogin::createScene());
    layer_ = dynamic_cast<GuestLogin*>(RunningMainLayer());
    ASSERT_NE(layer_, nullptr);
    background_ = Background();
    box_ = dynamic_cast<ui::EditBox*>(background_->getChildByTag(GuestLogin::kNameBoxTag));
    ASSERT_NE(box_, nullptr);
  }
  // The three steps have consecutive tags from kFirstStepTag. "none" means that the step is
  // missing, while an empty string means that it has no picture.
  std::string StepIcon(int step) {
    Node* node = background_->getChildByTag(GuestLogin::kFirstStepTag + step);
    return node ? TexturePath(node->getChildByTag(GuestLogin::kStepIconTag)) : "none";
  }
  std::string Steps() { return StepIcon(0) + " " + StepIcon(1) + " " + StepIcon(2); }
  std::string Preview() {
    Node* base = background_->getChildByTag(GuestLogin::kPreviewBaseTag);
    return base ? TexturePath(base->getChildByTag(GuestLogin::kPreviewImageTag)) : "none";
  }
  // Counts by tag, since a lookup by tag would return one bubble and hide a second.
  int Bubbles() {
    int n = 0;
    for (Node* child : background_->getChildren()) n += child->getTag() == GuestLogin::kEmptyNameBubbleTag;
    return n;
  }
  // Fills the box without opening the editor and calls the login step directly, so no button touch
  // is involved.
  void Login(const std::string& name) {
    box_->setText(name.c_str());
    layer_->doGuestLogin();
  }

  GuestLogin* layer_ = nullptr;
  Node* background_ = nullptr;
  ui::EditBox* box_ = nullptr;
};

TEST_F(GuestLoginTest, AFirstVisitStoresTheDefaultAvatarBeforeAnyTouch) {
  Enter();
  // The stored key is the avatar's index as text, counted from 0, and the picture's path is stored
  // next to it.
  EXPECT_EQ(Settings()->getStringForKey("GuestAvatarKey"), "2");
  EXPECT_EQ(Settings()->getStringForKey("GuestAvatarImageKey"), "AvtarImages/guest_avatar_3.png");
  EXPECT_EQ(Preview(), "AvtarImages/guest_avatar_3.png");
  // Icon1.png marks a step as done. The default avatar already completes the second step, while
  // the first and third wait for a name.
  EXPECT_EQ(Steps(), "Icon.png Icon1.png Icon.png");
  EXPECT_STREQ(box_->getText(), "");
  EXPECT_STREQ(box_->getPlaceHolder(), "Enter Your Name");
  EXPECT_EQ(box_->getMaxLength(), 17);
  EXPECT_EQ(box_->getPlaceholderFontColor(), Color3B(224, 224, 224));
  const float w = 960, h = 640;
  ExpectAt(box_, 0.42f * w, 0.8f * h);
  EXPECT_EQ(box_->getAnchorPoint(), Vec2(0, 0.5f));
  // The steps go down from y 512 by 224 each: 512, 288 and 64.
  for (int i = 0; i < 3; ++i) ExpectAt(background_->getChildByTag(961 + i), 0.2f * w, 0.8f * h - i * 0.35f * h);
  Node* panel = background_->getChildByTag(GuestLogin::kAvatarPanelTag);
  ExpectAt(panel, 0.75f * w, 0.5f * h);
  Node* base = background_->getChildByTag(GuestLogin::kPreviewBaseTag);
  ExpectAt(base, 0.5f * w, 0.5f * h);
  EXPECT_NEAR(base->getContentSize().width, 0.12f * w, 0.01f);
  // The close button's menu is hidden.
  Label* cross = FindLabel(background_, "X");
  ASSERT_NE(cross, nullptr);
  // The label's parent is the menu item and that item's parent is the menu, the node that is
  // hidden.
  EXPECT_FALSE(cross->getParent()->getParent()->isVisible());
  EXPECT_EQ(Bubbles(), 0);
}

TEST_F(GuestLoginTest, AReturnVisitShowsTheStoredNameAndAvatar) {
  Settings()->setStringForKey("GuestNickName", "Ann");
  Settings()->setStringForKey("GuestAvatarKey", "6");
  Settings()->setStringForKey("GuestAvatarImageKey", "AvtarImages/guest_avatar_8.png");
  Enter();
  EXPECT_STREQ(box_->getText(), "Ann");
  EXPECT_EQ(Preview(), "AvtarImages/guest_avatar_8.png");
  // The stored name completes the first and third steps with no typing.
  EXPECT_EQ(Steps(), "Icon1.png Icon1.png Icon1.png");
  EXPECT_EQ(Settings()->getStringForKey("GuestAvatarKey"), "6");
}

TEST_F(GuestLoginTest, AStoredAvatarThatCannotBeDrawnGivesWayToTheDefault) {
  Settings()->setStringForKey("GuestAvatarKey", "9");
  Settings()->setStringForKey("GuestAvatarImageKey", "AvtarImages/gone.png");
  Enter();
  EXPECT_EQ(Preview(), "AvtarImages/guest_avatar_3.png");
  // Index and path are replaced together, so the two settings still name the same avatar.
  EXPECT_EQ(Settings()->getStringForKey("GuestAvatarKey"), "2");
  EXPECT_EQ(Settings()->getStringForKey("GuestAvatarImageKey"), "AvtarImages/guest_avatar_3.png");
}

TEST_F(GuestLoginTest, TypingUpdatesTheStepsAndTheBoxTakesSeventeenCharacters) {
  Enter();
  // The box is anchored at its left middle, so the tap goes 20 to the right to land inside it and
  // not on its edge.
  vistrel::testing::tap(World(box_) + Vec2(20, 0));
  ASSERT_TRUE(box_->isEditing());
  vistrel::testing::typeText("a");
  EXPECT_EQ(Steps(), "Icon1.png Icon1.png Icon1.png");
  vistrel::testing::pressBackspace();
  // Clearing the name takes back the first and third steps; the avatar's step stays done.
  EXPECT_EQ(Steps(), "Icon.png Icon1.png Icon.png");
  vistrel::testing::typeText("abcdefghijklmnopqrstuvwxyz");
  // All 26 letters are typed and the box keeps the first 17.
  EXPECT_EQ(std::string(box_->getText()).size(), 17u);
  EXPECT_EQ(box_->getText()[0], 'A');  // the sentence's first letter
  // Drops earlier lines, so that the two messages sought below can come only from the Done key.
  vistrel::clearLogLines();
  vistrel::testing::pressDone();
  EXPECT_FALSE(box_->isEditing());
  bool ended = false, returned = false;
  for (const std::string& line : vistrel::getLogLines()) {
    ended |= line.find("DidEnd !") != std::string::npos;
    returned |= line.find("was returned !") != std::string::npos;
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(returned);
}

TEST_F(GuestLoginTest, OnlyBlanksAreTrimmedAndAnEmptyNameShowsOneBubble) {
  // Only spaces at the ends are cut. " \tAnn \t " loses its outer spaces, and trimming then stops
  // at the tabs, which leaves "\tAnn \t". Spaces between words stay, and a name of spaces alone
  // counts as empty.
  struct Case {
    const char* typed;
    const char* stored;  // "" for the bubble
  } cases[] = {{"  Ann  ", "Ann"}, {"A  B", "A  B"}, {"\tAnn\t", "\tAnn\t"}, {" \tAnn \t ", "\tAnn \t"},
               {"   ", ""},        {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "[" << c.typed << "]");
    // A round with a name leaves both keys filled, so they are emptied before the next one;
    // otherwise a round with an empty name would find the old values.
    Settings()->setStringForKey("GuestLoginKey", "");
    Settings()->setStringForKey("LoginKey", "");
    Enter();
    Login(c.typed);
    Login(c.typed);  // again: still one bubble
    const bool empty = std::string(c.stored).empty();
    EXPECT_EQ(Bubbles(), empty ? 1 : 0);
    EXPECT_EQ(Settings()->getStringForKey("GuestLoginKey"), c.stored);
    // Read before the next frame, while LoginKey still holds the name of the other setting. The
    // hand-over test finds "GUEST" there once the main scene runs.
    EXPECT_EQ(Settings()->getStringForKey("LoginKey"), empty ? "" : "GuestLoginKey");
    if (!empty) {
      EXPECT_EQ(Settings()->getStringForKey("GuestNickName"), c.stored);
      Frame();
      EXPECT_EQ(Screen(), "MainScene");
    } else {
      Frame();
      EXPECT_EQ(Screen(), "GuestLogin");
      // Typing a name later leaves the bubble.
      vistrel::testing::tap(World(box_) + Vec2(20, 0));
      vistrel::testing::typeText("Bo");
      EXPECT_EQ(Bubbles(), 1);
    }
  }
}

TEST_F(GuestLoginTest, EveryAvatarIsChosenByItsGridItem) {
  Enter();
  Node* panel = background_->getChildByTag(GuestLogin::kAvatarPanelTag);
  const Size p = panel->getContentSize();
  Menu* grid = nullptr;
  for (Node* child : panel->getChildren()) {
    if (auto* menu = dynamic_cast<Menu*>(child)) grid = menu;
  }
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->getChildrenCount(), 9u);
  // Taps the items in turn on one scene, so that each choice has to replace the one before it.
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    Node* item = grid->getChildren()[i];
    // Three columns, with rows counted from the bottom. Item 5 is in column 2 of row 1, at 0.18 +
    // 0.64 = 0.82 of the panel's width and 0.17 + 0.32 = 0.49 of its height.
    ExpectAt(item, 0.18f * p.width + (i % 3) * 0.32f * p.width, 0.17f * p.height + (i / 3) * 0.32f * p.height);
    EXPECT_FLOAT_EQ(item->getScaleX(), item->getScaleY());
    // Forgets the sounds of earlier taps, so that the last call found below belongs to this item.
    AudioEngine::getInstance()->reset();
    vistrel::testing::tap(World(item));
    const std::string path = GuestLogin::stockAvatars()[i];
    EXPECT_EQ(Preview(), path);
    EXPECT_EQ(Settings()->getStringForKey("GuestAvatarKey"), std::to_string(i));
    EXPECT_EQ(Settings()->getStringForKey("GuestAvatarImageKey"), path);
    std::vector<AudioCall> calls = AudioEngine::getInstance()->getCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().path, "Pellvarn Sound/button click.mp3");
  }
  // The preview base holds one picture, filling it.
  Node* base = background_->getChildByTag(GuestLogin::kPreviewBaseTag);
  // After nine choices a single child remains: a new picture takes the old one's place and is not
  // stacked on it.
  EXPECT_EQ(base->getChildrenCount(), 1u);
  Node* image = base->getChildByTag(GuestLogin::kPreviewImageTag);
  // One factor for both sides: the square art fills the narrower side of the base.
  EXPECT_FLOAT_EQ(image->getScaleX(), image->getScaleY());
  EXPECT_NEAR(image->getContentSize().width * image->getScaleX(), base->getContentSize().width, 0.01f);
  EXPECT_LE(image->getContentSize().height * image->getScaleY(), base->getContentSize().height + 0.01f);
}

TEST_F(GuestLoginTest, TheBackKeyEndsEditingFirstThenReturnsToTheLoginScene) {
  Enter();
  vistrel::testing::tap(World(box_) + Vec2(20, 0));
  ASSERT_TRUE(box_->isEditing());
  // While the box is being edited, the back key only closes the editor. The same key pressed
  // again, with no editing left, changes the scene.
  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  Frame();
  EXPECT_FALSE(box_->isEditing());
  EXPECT_EQ(Screen(), "GuestLogin");
  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  Frame();
  EXPECT_EQ(Screen(), "LoginScene");
}

TEST_F(GuestLoginTest, ANameWithASessionStillOpenLogsOutAndSaysSo) {
  // SceneTest::SetUp has already launched without a session, so the base fixture is taken down and
  // set up again. The qualified calls skip that launch, since this test needs its own.
  StartupTest::TearDown();
  StartupTest::SetUp();
  LaunchWithGuestSession();
  // Boxes shown during the launch would spoil the count of one below.
  vistrel::clearShownMessageBoxes();
  Enter();
  Login("Ann");
  ASSERT_EQ(vistrel::getShownMessageBoxes().size(), 1u);
  EXPECT_EQ(vistrel::getShownMessageBoxes()[0].message,
            "Something Wrong Happen !!! \n Please try to login again !");
  // The logout is not complete when the call returns, so frames are run until the hub reports it.
  EXPECT_TRUE(RunUntil([&] { return hub()->IsLoggedOut(); }));
}

TEST_F(GuestLoginTest, TheHandOverLogsInAsTheNewGuest) {
  StartupTest::TearDown();
  StartupTest::SetUp();
  // The service and the network flag must be in place before Launch. The base fixture is restarted
  // first because SetUp has already launched without them.
  StartService(GuestScenario(kNoTable));
  network_ = true;
  Launch();
  Enter();
  // The panel's last child is the grid menu, and index 5 is its sixth item, the avatar expected in
  // the vCard.
  vistrel::testing::tap(World(background_->getChildByTag(GuestLogin::kAvatarPanelTag)->getChildren().back()
                                  ->getChildren()[5]));
  Login(" Ann ");
  Frame();
  EXPECT_EQ(Screen(), "MainScene");
  EXPECT_EQ(Settings()->getStringForKey("LoginKey"), "GUEST");
  // The player's data arrives through the service, so the test waits for it.
  ASSERT_TRUE(RunUntil([&] { return controller_->getMineInfo() != nullptr; }));
  EXPECT_EQ(Settings()->getStringForKey("GuestAvatarKey"), "5");
  // The game vCard carries the nickname and the chosen avatar's index.
  ASSERT_TRUE(RunUntil([&] { return !Requests("NICKNAME").empty(); }));
  const std::string card = Requests("NICKNAME").front();
  EXPECT_NE(card.find("<NICKNAME>Ann</NICKNAME>"), std::string::npos) << card;
  EXPECT_NE(card.find("<BINVAL>5</BINVAL>"), std::string::npos) << card;

  // After launch, sign-up and background the settings file holds no guest id.
  controller_->applicationDidEnterBackground();
  std::ifstream file(Settings()->getFilePath());
  const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The nickname's presence shows that the file was written and read; without it the absences
  // checked next would prove nothing.
  EXPECT_NE(stored.find("GuestNickName"), std::string::npos);
  EXPECT_EQ(stored.find("PersistentGuestLoginKey"), std::string::npos);
  // The search minds letter case, so the device id is looked for in both spellings.
  EXPECT_EQ(stored.find("Device-AB12"), std::string::npos);
  EXPECT_EQ(stored.find("device-ab12"), std::string::npos);
  // Undoes the move to the background, so that the fixture is taken down from the foreground
  // state.
  controller_->applicationWillEnterForeground();
}

// The step captions end before the name box and the Login button beside them.
TEST_F(GuestLoginTest, StepCaptionsKeepClearOfTheBoxAndTheButton) {
  Enter();
  Node* login = nullptr;
  for (Node* child : background_->getChildren()) {
    if (dynamic_cast<ui::Button*>(child)) login = child;
  }
  ASSERT_NE(login, nullptr);
  // The first step stands beside the name box, the third beside the Login button.
  for (int step : {0, 2}) {
    SCOPED_TRACE(step);
    Node* base = background_->getChildByTag(GuestLogin::kFirstStepTag + step);
    ASSERT_NE(base, nullptr);
    Node* caption = nullptr;
    for (Node* child : base->getChildren()) {
      if (dynamic_cast<Label*>(child)) caption = child;
    }
    ASSERT_NE(caption, nullptr);
    // The caption's edge is in its step's space and is converted to world space. The box and
    // button edges are in the background's space, so the comparison holds while the background's
    // lower left corner is the world's origin.
    const float right = base->convertToWorldSpace(Vec2(caption->getBoundingBox().getMaxX(), 0)).x;
    EXPECT_LT(right, (step == 0 ? static_cast<Node*>(box_) : login)->getBoundingBox().getMinX());
  }
  // The button's own caption keeps inside it.
  Label* caption = FindLabel(login, "Login");
  ASSERT_NE(caption, nullptr);
  // This rectangle is in the button's own space, so it is compared with 0 and the content size,
  // whatever the button's scale.
  const Rect box = caption->getBoundingBox();
  EXPECT_GE(box.getMinY(), 0);
  EXPECT_LE(box.getMaxY(), login->getContentSize().height);
  EXPECT_GE(box.getMinX(), 0);
  EXPECT_LE(box.getMaxX(), login->getContentSize().width);
}

}  // namespace
}  // namespace startup_test
