// The home screen: its node tree for a guest and for Facebook, what it does
// on entry, the game-mode rule, the controller's calls, the buttons and the
// back key.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "Classes/BackButtonPopup.h"
#include "Classes/LeaderBoardLayer.h"
#include "Classes/SetBetLayer.h"
#include "Classes/ShopLayer.h"
#include "Classes/testing/LobbyTaps.h"
#include "Classes/tests/lobby_fixture.h"
#include "platform/engine/http_client.h"
#include "shared/services/o_http_client.h"
#include "shared/services/web_manager.h"
#include "tools/http_peer/http_peer.h"

namespace lobby_test {
namespace {

using vistrel::testing::pressKey;
using vistrel::testing::tap;
using vistrel::testing::touchBegan;
using vistrel::testing::touchEnded;
using vistrel::testing::touchMoved;

using HomeScreenTest = LobbyTest;

// A null node or one that is not a sprite gives an empty string, so a wrong node shows up as a
// failed comparison instead of a crash.
std::string ImageOf(const Node* node) {
  auto* sprite = dynamic_cast<const Sprite*>(node);
  return sprite != nullptr ? sprite->getImageName() : "";
}

// Positions are mostly written as fractions of the 960 x 640 screen or of the parent's size, so a
// changed size moves several expected values together. Null checks come before a node's own
// checks, as later lines go down through it.
TEST_F(HomeScreenTest, GuestTreeFollowsTheLayoutTable) {
  MainScene* home = showHome();
  Node* bg = home->getBackground();
  EXPECT_EQ(bg->getContentSize(), Size(960, 640));
  EXPECT_EQ(bg->getPosition(), Vec2(480, 320));

  Node* info = bg->getChildByTag(MainScene::kInfoButtonTag);
  ASSERT_NE(info, nullptr);
  // Present from the start but hidden; the game links decide whether it is shown.
  EXPECT_FALSE(info->isVisible());
  EXPECT_EQ(info->getPosition(), Vec2(720, 32));

  Button* profile = home->getProfileButton();
  // 0.15 of the width and 0.9 of the height: 144 and 576.
  EXPECT_EQ(profile->getPosition(), Vec2(144, 576));
  // The width of 230 is the base for the fractions used for the picture and the name below.
  EXPECT_EQ(profile->getContentSize(), Size(1.15f * 200, 70));
  Node* base = profile->getChildByTag(MainScene::kPictureBaseTag);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->getPosition(), Vec2(0.18f * 230, 35));
  // The picture does not sit on its base directly: the base's first child is the node that holds
  // it.
  Node* clip = base->getChildren()[0];
  Node* picture = clip->getChildByTag(MainScene::kPictureTag);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(ImageOf(picture), "AvtarImages/guest_avatar_3.png");
  EXPECT_EQ(picture->getLocalZOrder(), 1);
  auto* name = dynamic_cast<Label*>(profile->getChildByTag(MainScene::kNameLabelTag));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->getString(), "Player");
  EXPECT_FLOAT_EQ(name->getFontSize(), 22);
  EXPECT_EQ(name->getPosition(), Vec2(0.65f * 230, 49));
  Node* bar = profile->getChildByTag(MainScene::kBarBaseTag);
  ASSERT_NE(bar, nullptr);
  // 1.2 * 120 = 144, the full width against which the win percentage is drawn.
  EXPECT_FLOAT_EQ(bar->getContentSize().width, 1.2f * 120);
  Node* fill = bar->getChildByTag(MainScene::kBarFillTag);
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->getPosition(), Vec2(0, 8));
  // Anchored at the middle of its left edge, so a change of width moves only the right end of the
  // fill.
  EXPECT_EQ(fill->getAnchorPoint(), Vec2(0, 0.5f));

  Node* strip = bg->getChildByTag(MainScene::kChipsStripTag);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->getPosition(), Vec2(0.38f * 960, 576));
  auto* chips = dynamic_cast<Label*>(strip->getChildByTag(MainScene::kChipsLabelTag));
  ASSERT_NE(chips, nullptr);
  EXPECT_EQ(chips->getPosition(), Vec2(110, 35));

  // Three cells of 0.4 W x 0.2 H, the outer buttons 0.2 button widths right.
  TableView* list = home->getModeList();
  // Half the screen wide and placed at x = 480, the list fills the right half.
  EXPECT_EQ(list->getViewSize(), Size(480, 640));
  EXPECT_EQ(list->getPosition(), Vec2(480, 0));
  ASSERT_EQ(list->getIndicesInView().size(), 3u);
  const char* names[] = {"PLAY NOW", "PLAY VARIATION", "PLAY OFFLINE"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The three tags follow one another in the order of the names, which lets the loop index pick
    // both.
    Node* button = modeButton(MainScene::kPlayNowTag + i);
    ASSERT_NE(button, nullptr);
    // The left edge on the arc; a longer name widens its button to the right.
    const float image = Button::create("HomeScreen/Game_Button.png")->getContentSize().width;
    // The cell is 0.4 * 960 = 384 wide and 0.45 of that is 172.8. With a picture 200 wide the
    // outer buttons (i = 0 and 2) would have their left edge at 172.8 + 40 - 100 = 112.8 and the
    // middle one at 72.8. Half the button's real width is taken off first, so a widened button
    // keeps the same left edge.
    EXPECT_FLOAT_EQ(button->getPositionX() - 0.5f * button->getContentSize().width,
                    0.45f * 384 + std::abs(1 - i) * 0.2f * image - 0.5f * image);
    EXPECT_GE(button->getContentSize().width, image);
    // The buttons share one size, so the longest name widens them all.
    EXPECT_EQ(button->getContentSize(), modeButton(MainScene::kPlayNowTag)->getContentSize());
    // The cell is 0.2 * 640 = 128 high, which gives 12.8 - 64 = -51.2: the button's centre lies
    // below the lower edge of its cell.
    EXPECT_FLOAT_EQ(button->getPositionY(), 0.1f * 128 - 64);
    // The name at its full size, between the icon and the button's right edge.
    ASSERT_GE(button->getChildrenCount(), 2u);
    const Node* icon = button->getChildren()[0];
    const auto* name = dynamic_cast<const Label*>(button->getChildren()[1]);
    ASSERT_NE(name, nullptr);
    // A scale of 1 proves that a long name is given room by a wider button and is not shrunk to
    // fit.
    EXPECT_EQ(name->getScale(), 1.0f);
    EXPECT_GE(name->getBoundingBox().getMinX(), icon->getBoundingBox().getMaxX());
    // The icon keeps within the button: none of it hangs over an edge.
    const Rect art = icon->getBoundingBox();
    EXPECT_GE(art.getMinX(), 0);
    EXPECT_GE(art.getMinY(), 0);
    EXPECT_LE(art.getMaxY(), button->getContentSize().height);
    EXPECT_LE(name->getBoundingBox().getMaxX(), button->getContentSize().width);
    // Joins the texts found under the button; comparing the whole string also shows that no other
    // text is there.
    std::string texts;
    collectTexts(button, &texts);
    EXPECT_EQ(texts, names[i]);
  }
}

// The avatar's name is kept in the account but no such picture exists. The sprite must still be
// there, with the stock picture in it.
TEST_F(HomeScreenTest, GuestAvatarThatDoesNotLoadShowsThePlaceholder) {
  guest("Player", "AvtarImages/no_such_picture.png");
  MainScene* home = showHome();
  Node* picture = home->getProfileButton()->getChildByTag(MainScene::kPictureBaseTag)->getChildren()[0]->getChildByTag(
      MainScene::kPictureTag);
  EXPECT_EQ(ImageOf(picture), "player_male.png");
}

TEST_F(HomeScreenTest, FacebookStripPollsEachSecondThenIsReplacedOnce) {
  SettingsStore::getInstance()->setStringForKey("LoginKey", "Facebook");
  MainScene* home = showHome();
  Button* profile = home->getProfileButton();
  auto name = [&] { return dynamic_cast<Label*>(profile->getChildByTag(MainScene::kNameLabelTag))->getString(); };
  Node* firstBase = profile->getChildByTag(MainScene::kPictureBaseTag);
  EXPECT_EQ(ImageOf(firstBase->getChildren()[0]->getChildByTag(MainScene::kPictureTag)), "player_male.png");
  EXPECT_EQ(name(), "Guest");
  // Three polls pass with no name set, and none of them may rebuild the strip.
  engine_.frames().advanceSeconds(3.5);
  EXPECT_EQ(profile->getChildByTag(MainScene::kPictureBaseTag), firstBase);
  EXPECT_EQ(name(), "Guest");

  controller_->setMyNameAndVcard("Ada", "");
  // One more second is enough for the next poll to find the name.
  engine_.frames().advanceSeconds(1);
  Node* secondBase = profile->getChildByTag(MainScene::kPictureBaseTag);
  EXPECT_NE(secondBase, firstBase);
  EXPECT_EQ(name(), "Ada");
  // Unscheduled: a later name changes nothing.
  controller_->setMyNameAndVcard("Someone Else", "");
  // Time for two further polls, had the poll not stopped itself after the first replacement.
  engine_.frames().advanceSeconds(2);
  EXPECT_EQ(profile->getChildByTag(MainScene::kPictureBaseTag), secondBase);
  EXPECT_EQ(name(), "Ada");
}

TEST_F(HomeScreenTest, FacebookPictureComesFromTheLoopbackPeer) {
  http_peer::HttpPeer peer;
  ASSERT_TRUE(peer.Start());
  // The web layer goes before the peer, also when an assertion ends the test.
  struct WebLayerEnd {
    // Declared after the peer, so it is destroyed before it on every way out of the test. The HTTP
    // clients and the web manager are taken down first, so that none of them is left talking to a
    // stopped peer.
    http_peer::HttpPeer& peer;
    ~WebLayerEnd() {
      ravlen::OHttpClient::destroyInstance();
      network::HttpClient::destroyInstance();
      ravlen::WebManager::destroyInstance();
      peer.Stop();
    }
  } end{peer};
  SettingsStore::getInstance()->setStringForKey("LoginKey", "Facebook");
  MainScene* home = showHome();
  // The address is set together with the name, as the name is what makes the poll rebuild the
  // strip and ask for the picture.
  controller_->setMyNameAndVcard("Ada", peer.Url("/picture.png"));
  engine_.frames().advanceSeconds(1);
  auto* picture = dynamic_cast<Sprite*>(
      home->getProfileButton()->getChildByTag(MainScene::kPictureBaseTag)->getChildren()[0]->getChildByTag(
          MainScene::kPictureTag));
  ASSERT_NE(picture, nullptr);
  // The placeholder until the answer, then the 4 x 3 picture in its box.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // A width of 4 pixels marks the peer's picture. The loop watches the texture of the same sprite,
  // so the picture must replace the placeholder in place. After 20 seconds the check below fails
  // instead of the test hanging.
  while (picture->getTexture()->getPixelsWide() != 4 && std::chrono::steady_clock::now() < deadline) {
    // No frames are stepped here, so the functions queued for the main thread are run by hand; the
    // finished download is handed over through them.
    Director::getInstance()->getScheduler()->runFunctionsToPerform();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(picture->getTexture()->getPixelsWide(), 4);
  // Fetched once; a strip rebuilt by later polls would ask again.
  EXPECT_EQ(peer.RequestCount("/picture.png"), 1);
}

TEST_F(HomeScreenTest, EntryAnnouncesItselfOncePlaysMusicAndShowsTheState) {
  std::vector<void*> announced;
  // Registered before the home screen is built, as the announcement is made on entry. The event
  // carries the home screen itself as its user data.
  Director::getInstance()->getEventDispatcher()->addCustomEventListener(
      "ShowMainScene", [&](EventCustom* e) { announced.push_back(e->getUserData()); });
  MainScene* home = showHome(true);
  // Extra frames would bring out an announcement repeated on each frame.
  engine_.frames().stepFrames(3);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], home);
  int music = 0;
  // The engine's list of calls may hold other operations too, so only music starts are counted.
  // Each must loop.
  for (const AudioCall& c : AudioEngine::getInstance()->getCalls()) {
    if (c.op == "playBackgroundMusic") {
      ++music;
      EXPECT_EQ(c.path, "Pellvarn Sound/Game Background Music.mp3");
      EXPECT_TRUE(c.loop);
    }
  }
  EXPECT_EQ(music, 1);
  // No session hub: state 0, and no network reported.
  EXPECT_EQ(statusText(), "Waiting for network...");

  // Empties the recorded calls; without this the music from the first home screen would fail the
  // check below.
  AudioEngine::getInstance()->reset();
  GameSoundManager::getInstance()->setDisableAll(true);
  showHome();
  for (const AudioCall& c : AudioEngine::getInstance()->getCalls()) EXPECT_NE(c.op, "playBackgroundMusic");
  // The sound manager is shared by the whole process, so the switch is put back for later tests.
  GameSoundManager::getInstance()->setDisableAll(false);
}

TEST_F(HomeScreenTest, StateTextByStateAndNetwork) {
  // Only states 0 and 4 depend on the network: they read "Logged Out" with one and "Waiting for
  // network..." without. State 2 keeps its text with no network reported, and states 3 and 7 give
  // an empty text.
  struct Case {
    int state;
    bool network;
    const char* text;
  } cases[] = {{0, true, "Logged Out"},  {0, false, "Waiting for network..."}, {4, true, "Logged Out"},
               {4, false, "Waiting for network..."}, {1, true, "Connecting..."}, {2, false, "Logging In..."},
               {3, true, ""},            {7, true, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(MainScene::SessionStateText(c.state, c.network), c.text) << c.state << " " << c.network;
  }
}

TEST_F(HomeScreenTest, ModeRuleByTagAndRecord) {
  // The picker opens only when a record with public stakes is there. A private list alone does not
  // count, not even for the variation button, so both buttons then join at once. Tag 87 is the
  // public button and 88 the variation one.
  struct Case {
    const char* what;
    bool record, publicBoots, privateBoots;
    int tag;
    int pickerMode;  // -1: a quick join
  } cases[] = {
      {"no record", false, false, false, 87, -1},
      {"no record", false, false, false, 88, -1},
      {"empty public list", true, false, false, 87, -1},
      {"private list alone", true, false, true, 87, -1},
      {"private list alone", true, false, true, 88, -1},
      {"full lists", true, true, true, 87, 0},
      {"full lists", true, true, true, 88, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.tag));
    // Each case starts from nothing: the old controller is destroyed before SetUp builds the next
    // one, so no record is carried over into a case without one.
    events_.clear();
    controller_.reset();
    SetUp();
    if (c.record) modes(c.publicBoots, c.privateBoots);
    MainScene* home = showHome();
    // The click count is compared with its value just before the tap, so clicks from earlier cases
    // do not matter.
    const int before = clicks();
    tap(centreOf(modeButton(c.tag)));
    EXPECT_EQ(clicks(), before + 1);
    auto* picker = dynamic_cast<SetBetLayer*>(childOfType(home, "SetBetLayer"));
    if (c.pickerMode < 0) {
      EXPECT_EQ(picker, nullptr);
      // A quick join shows the status dialog within the tap.
      EXPECT_EQ(statusText(), "Connecting to Tables ....");
      // Only the public quick join is logged.
      EXPECT_EQ(events_, c.tag == 87 ? std::vector<std::string>{"Play Public Table"} : std::vector<std::string>{});
    } else {
      ASSERT_NE(picker, nullptr);
      EXPECT_EQ(picker->getMode(), c.pickerMode);
      // Opening the picker is not yet a join: there is no status dialog and no logged event until
      // its own button is pressed.
      EXPECT_EQ(statusText(), "");
      EXPECT_TRUE(events_.empty());
    }
  }
}

TEST_F(HomeScreenTest, PlayOfflineStartsTheOfflineTable) {
  showHome();
  tap(centreOf(modeButton(MainScene::kPlayOfflineTag)));
  // Checked straight after the tap: offline play needs no answer from a service before its game
  // exists.
  EXPECT_TRUE(controller_->isPlayingOffline());
  EXPECT_NE(controller_->getCurrentGame(), nullptr);
}

// The record is set so that a press taken for a tap would open the picker, which is easy to
// detect.
TEST_F(HomeScreenTest, ADragAcrossPlayNowJoinsNothing) {
  modes();
  MainScene* home = showHome();
  // The dialog from entry is taken away first, so an empty status text at the end can only mean
  // that no join began.
  home->removeChildByTag(AppController::kStatusDialogTag);
  const Vec2 at = centreOf(modeButton(MainScene::kPlayNowTag));
  touchBegan(1, at);
  // The finger moves up first and then far to the left, and is lifted well away from the button it
  // started on.
  touchMoved(1, at + Vec2(0, 60));
  touchMoved(1, at + Vec2(-300, 200));
  touchEnded(1, at + Vec2(-300, 200));
  EXPECT_EQ(childOfType(home, "SetBetLayer"), nullptr);
  EXPECT_EQ(statusText(), "");
  EXPECT_TRUE(events_.empty());
}

TEST_F(HomeScreenTest, LevelBarFollowsTheWinPercentage) {
  MainScene* home = showHome();
  Node* bar = home->getProfileButton()->getChildByTag(MainScene::kBarBaseTag);
  Node* fill = bar->getChildByTag(MainScene::kBarFillTag);
  // Remembered because only the width may follow the percentage.
  const float height = fill->getContentSize().height;
  // The width is the percentage of 144: "40" gives 57.6, and "150" gives 216, with no cap at the
  // bar's own width. A leading number counts, so "25.5%" gives 36.72. Text without one, "inf",
  // "nan" and the hexadecimal "0x30" count as zero, and zero hides the fill.
  struct Step {
    const char* percent;
    bool visible;
    float width;
  } steps[] = {{"0", false, 0},   {"150", true, 1.5f * 144}, {"abc", false, 0}, {"40", true, 0.4f * 144},
               {"inf", false, 0}, {"nan", false, 0},         {"0x30", false, 0}, {"25.5%", true, 0.255f * 144}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.percent);
    // The money push reaches the running home screen through its hook.
    account("1000", s.percent);
    EXPECT_EQ(fill->isVisible(), s.visible);
    EXPECT_FLOAT_EQ(fill->getContentSize().width, s.width);
    EXPECT_FLOAT_EQ(fill->getContentSize().height, height);
  }
  EXPECT_EQ(home->getChips(), 1000);
  // A home screen built later starts from the controller's figure, not the picture's fill.
  Node* later = showHome()->getProfileButton()->getChildByTag(MainScene::kBarBaseTag);
  // The last step was "25.5%", so the new screen must start at 0.255 * 144 = 36.72.
  EXPECT_FLOAT_EQ(later->getChildByTag(MainScene::kBarFillTag)->getContentSize().width, 0.255f * 144);
}

TEST_F(HomeScreenTest, InfoButtonShownByTheGameLinksAlsoOnLaterHomeScreens) {
  MainScene* home = showHome();
  auto* links = new Tarsu_Jabber::GameStuffStruct();
  links->gametutorialurl = "https://www.fenn.example/tutorial";
  controller_->onGameStuffReceived(links);
  // The home screen already on show is updated at once, without being rebuilt.
  EXPECT_TRUE(home->getBackground()->getChildByTag(MainScene::kInfoButtonTag)->isVisible());
  MainScene* later = showHome();
  // This screen was built after the links came, so it takes the state from the controller.
  EXPECT_TRUE(later->getBackground()->getChildByTag(MainScene::kInfoButtonTag)->isVisible());
  // Links without a tutorial: hidden.
  controller_->onGameStuffReceived(new Tarsu_Jabber::GameStuffStruct());
  // Links that carry no tutorial address replace the earlier ones, and the next home screen goes
  // back to hiding the button.
  EXPECT_FALSE(showHome()->getBackground()->getChildByTag(MainScene::kInfoButtonTag)->isVisible());
}

// One back key serves several layers, and a press must be used up by the topmost one. The quit
// popup may open only when nothing else is there to close.
TEST_F(HomeScreenTest, BackKeyOpensTheQuitPopupOrClosesOnlyThePicker) {
  modes();
  MainScene* home = showHome();
  std::vector<std::string> behind;
  auto* keys = EventListenerKeyboard::create();
  // Stands behind the screen's own key handling and notes each press that gets past it.
  keys->onKeyReleased = [&behind](EventKeyboard::KeyCode, Event*) { behind.push_back("key"); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);

  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  Node* quit = childOfType(home, "BackButtonPopup");
  ASSERT_NE(quit, nullptr);
  EXPECT_EQ(quit->getLocalZOrder(), MainScene::kQuitPopupZ);
  // The back key gives the same click as a button.
  EXPECT_EQ(clicks(), 1);
  // Taken away so that the next press meets the picker alone.
  quit->removeFromParent();

  tap(centreOf(modeButton(MainScene::kPlayNowTag)));
  ASSERT_NE(childOfType(home, "SetBetLayer"), nullptr);
  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  // The press closes the picker and must not also reach the home screen, which would open the quit
  // popup on top.
  EXPECT_EQ(childOfType(home, "SetBetLayer"), nullptr);
  EXPECT_EQ(childOfType(home, "BackButtonPopup"), nullptr);
  // Neither press went on to the listener behind.
  EXPECT_TRUE(behind.empty());
  // The listener holds a reference to the local list, so it must be gone before the test returns.
  Director::getInstance()->getEventDispatcher()->removeEventListener(keys);
}

TEST_F(HomeScreenTest, ShopReplacesAnOpenShopAndItsOffersAreInert) {
  // The shop gets one product to offer, handed to the controller before the shop is opened.
  auto offers = std::make_unique<AppController::StoreOffers>();
  offers->products = {"chips_10_lakh"};
  controller_->setStoreOffers(std::move(offers));
  MainScene* home = showHome();
  // Clears the status dialog from entry out of the way of the taps.
  home->removeChildByTag(AppController::kStatusDialogTag);
  Node* shopButton = nullptr;
  for (Node* child : home->getBackground()->getChildren()) {
    // The shop button is found by its place, 0.45 * 960 = 432 and 0.08 * 640 = 51.2. The small
    // distance allows for rounding, and the type check leaves out other nodes there.
    if (dynamic_cast<Button*>(child) != nullptr && child->getPosition().distance(Vec2(432, 51.2f)) < 0.01f) {
      shopButton = child;
    }
  }
  ASSERT_NE(shopButton, nullptr);
  tap(centreOf(shopButton));
  auto* first = dynamic_cast<ShopLayer*>(home->getChildByTag(AppController::kShopTag));
  ASSERT_NE(first, nullptr);
  // The same constant serves as the layer's tag and as its drawing order.
  EXPECT_EQ(first->getLocalZOrder(), AppController::kShopTag);
  EXPECT_EQ(events_, std::vector<std::string>{"Opening Product Store"});

  // Asks for the shop again while the first is still open. The new one must take its place, which
  // the count of children with the shop's tag confirms.
  controller_->showInAppLayer();
  auto* second = dynamic_cast<ShopLayer*>(home->getChildByTag(AppController::kShopTag));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  int shops = 0;
  for (Node* child : home->getChildren()) shops += child->getTag() == AppController::kShopTag;
  EXPECT_EQ(shops, 1);

  // Every offer, "Watch Now" too, and the screen under the shop: nothing.
  const size_t children = home->getChildrenCount();
  const int before = clicks();
  for (Node* offer : second->getOffersPanel()->getChildren()) tap(centreOf(offer));
  // A point outside the offers, to show that the home screen underneath does not get touches
  // through the shop.
  tap(Vec2(480, 600));
  EXPECT_EQ(home->getChildrenCount(), children);
  EXPECT_EQ(clicks(), before);
  // One event for each of the two openings, and none from the taps.
  EXPECT_EQ(events_.size(), 2u);

  // The shop uses up the back key, so closing it does not open the quit popup as well.
  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_EQ(home->getChildByTag(AppController::kShopTag), nullptr);
  EXPECT_EQ(childOfType(home, "BackButtonPopup"), nullptr);
}

TEST_F(HomeScreenTest, SettingsAndProfileOpenTheirLayersThroughTheHooks) {
  std::vector<std::string> opened;
  // The hooks return plain empty layers and note the call, so the test sees which layer was asked
  // for without building the real ones.
  controller_->lobbyHooks().createSettingLayer = [&] {
    opened.push_back("settings");
    return Layer::create();
  };
  controller_->lobbyHooks().createUserProfileLayer = [&] {
    opened.push_back("profile");
    return Layer::create();
  };
  MainScene* home = showHome();
  home->removeChildByTag(AppController::kStatusDialogTag);
  const size_t children = home->getChildrenCount();
  Node* settings = nullptr;
  for (Node* child : home->getBackground()->getChildren()) {
    // Found by its place too: 0.96 * 960 = 921.6 from the left and 32 from the bottom.
    if (child->getPosition().distance(Vec2(0.96f * 960, 32)) < 0.01f) settings = child;
  }
  ASSERT_NE(settings, nullptr);
  tap(centreOf(settings));
  // The tap lands on the name inside the profile button, which shows that the label does not keep
  // the touch from the button. The settings layer opened just before is an empty one and lets the
  // tap through.
  tap(centreOf(home->getProfileButton()->getChildByTag(MainScene::kNameLabelTag)));
  EXPECT_EQ(opened, (std::vector<std::string>{"settings", "profile"}));
  EXPECT_EQ(events_, (std::vector<std::string>{"Settings Button Clicked Main Scene", "Showing self profile"}));
  // Both layers become children of the home screen, and the second does not replace the first.
  EXPECT_EQ(home->getChildrenCount(), children + 2);
  EXPECT_EQ(clicks(), 2);
}

TEST_F(HomeScreenTest, LeaderboardGateAndTheUncalledOperations) {
  std::vector<std::string> facebook;
  controller_->sessionHooks().facebookLogout = [&] { facebook.push_back("logout"); };
  controller_->sessionHooks().facebookLogin = [&](const std::string&, std::function<void(bool)>) {
    facebook.push_back("login");
  };
  MainScene* home = showHome();
  // Called directly with a finished touch and no sender, so no button click is counted.
  home->ShowLeaderBoard(nullptr, Widget::TouchEventType::ENDED);
  // A guest gets the Facebook prompt, not the board; its one button logs
  // out, then in with Facebook.
  Node* scene = Director::getInstance()->getRunningScene();
  EXPECT_NE(lobby_testing::FindByTag(scene, AppController::kPopUpDialogTag), nullptr);
  EXPECT_NE(lobby_testing::FindLabel(scene, "To See the LeaderBoard, use Login with Facebook"), nullptr);
  EXPECT_EQ(childOfType(home, "LeaderBoardLayer"), nullptr);
  EXPECT_EQ(clicks(), 0);
  ASSERT_TRUE(lobby_testing::TapCentre(lobby_testing::FindLabel(scene, "Login With Facebook")));
  // The logout must come before the login.
  EXPECT_EQ(facebook, (std::vector<std::string>{"logout", "login"}));
  // The login kind is stored although the login has not been answered.
  EXPECT_EQ(SettingsStore::getInstance()->getStringForKey("LoginKey"), "Facebook");
  // Set explicitly, so the second half does not depend on the prompt's button having stored it.
  SettingsStore::getInstance()->setStringForKey("LoginKey", "Facebook");
  home->ShowLeaderBoard(nullptr, Widget::TouchEventType::ENDED);
  EXPECT_NE(childOfType(home, "LeaderBoardLayer"), nullptr);

  home->ReloadVector();
  // The whole list is compared, so an entry left over from before the call would fail.
  EXPECT_EQ(home->getModeNames(), (std::vector<std::string>{"PLAY VARIATION", "PLAY OFFLINE", "\x04"}));
  modes();
  home->createBetPopup(3);
  auto* picker = dynamic_cast<SetBetLayer*>(childOfType(home, "SetBetLayer"));
  ASSERT_NE(picker, nullptr);
  // The mode is passed on to the picker as given, although no home screen button in these tests
  // asks for 3.
  EXPECT_EQ(picker->getMode(), 3);
  // Each of the two calls below must add exactly one child to the background.
  const size_t before = home->getBackground()->getChildrenCount();
  home->createShareButton();
  home->createBestDealButton();
  EXPECT_EQ(home->getBackground()->getChildrenCount(), before + 2);
}

TEST_F(HomeScreenTest, ForeverActionsAtChosenInstants) {
  showHome();
  Node* play = modeButton(MainScene::kPlayNowTag);
  // Children by index: the icon is first, the name second and the glow third. Adding one to the
  // button in another order would make this test measure the wrong node.
  Node* glow = play->getChildren()[2];
  Node* icon = play->getChildren()[0];
  const Vec2 iconStart = icon->getPosition();
  // The glow starts near the top of the button's own picture.
  const Size face = play->getContentSize();
  // With a button 100 high the glow starts at 95 and, a quarter of the way through its fall, is at
  // 71.25.
  const float top = 0.95f * face.height;
  EXPECT_EQ(glow->getPosition(), Vec2(0.5f * face.width, top));
  engine_.frames().advanceSeconds(0.5);
  // Up 10 in 0.5 s, back in 1 s; the glow falls to the bottom in 2 s.
  EXPECT_NEAR(icon->getPositionY(), iconStart.y + 10, 0.01);
  // After 0.5 s of a steady 2 s fall to zero, three quarters of the height are left.
  EXPECT_NEAR(glow->getPositionY(), top * 0.75f, 0.2);
  engine_.frames().advanceSeconds(1.0);
  // At 1.5 s the icon has ended its first round of 0.5 s up and 1 s down.
  EXPECT_NEAR(icon->getPositionY(), iconStart.y, 0.01);
  engine_.frames().advanceSeconds(0.5);
  // At 2 s the glow has finished its fall and must be back at the top, ready for the next one.
  EXPECT_NEAR(glow->getPositionY(), top, 0.2);
}

}  // namespace
}  // namespace lobby_test
