// The settings screen: its rows and cells, the dispatch by row text, the
// push switch and the pages it opens.
#include <gtest/gtest.h>

#include "Classes/AboutGameLayer.h"
#include "Classes/MainApp.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/SettingLayer.h"
#include "Classes/SoundOptionsLayer.h"
#include "Classes/TarsuJabberRecords.h"
#include "Classes/UserProfileLayer.h"
#include "Classes/tests/lobby_menu_fixture.h"
#include "shared/foundation/push_notification_helper.h"
#include "shared/foundation/session_hub_link.h"
#include "shared/session/cjabber.h"

namespace lobby_menu_test {
namespace {

using vistrel::testing::pressKey;
using vistrel::testing::tap;

// The order matters as much as the texts, because tests below address rows by number: 0 is the
// Account section, 1 is Logout and 4 is Push Notifications. A row put in ahead of these shifts
// those numbers, and a change of length also breaks the expected cell count of 11.
const std::vector<std::string> kRows = {"Account",         "Logout",         "Game Options",
                                        "Sound Options",   "Push Notifications", "Rate Us",
                                        "About",           "About Game",     "Help & Support",
                                        "Privacy & Legal", "Terms & Conditions"};

// The screen with rows of the test's choosing, for the texts no list carries.
class RowsSettingLayer : public SettingLayer {
 public:
  explicit RowsSettingLayer(std::vector<std::string> rows) : rows_(std::move(rows)) {}
  // The rows are replaced after the base class has entered, so whatever list it holds by then is
  // overwritten; the other way round its own list could win. The table is not reloaded here, so a
  // test of these rows builds its cells through cell().
  void onEnter() override {
    SettingLayer::onEnter();
    m_rows = rows_;
  }

 private:
  std::vector<std::string> rows_;
};

class SettingsTest : public LobbyMenuTest {
 protected:
  SettingLayer* open() { return show(SettingLayer::createSettingLayer()); }

  // A built cell of row |idx|, as the table would hand it out.
  static TableViewCell* cell(SettingLayer* settings, ssize_t idx) {
    // This asks the data source for a cell directly, so the result is not one of the table's own
    // cells. tableCellTouched gets no row number, just the table and the cell, so the index has to
    // be set on the cell before it is used for a touch.
    TableViewCell* c = settings->tableCellAtIndex(settings->getTableView(), idx);
    c->setIdx(idx);
    return c;
  }
  // Walks from the cell to its base, to the bar and to the toggle, and gives null as soon as a
  // step is missing. That lets a test assert that a row has no toggle, but the cell itself must
  // not be null.
  static Node* toggleOf(Node* cell) {
    Node* base = cell->getChildByTag(SettingLayer::kRowBaseTag);
    Node* bar = base != nullptr ? base->getChildByTag(SettingLayer::kRowBarTag) : nullptr;
    return bar != nullptr ? bar->getChildByTag(lobby_menu::kToggleTag) : nullptr;
  }
  // Finds the row number by text and hands a freshly built cell to the touch handler, without any
  // screen coordinates. "Sound Options", for example, is found at offset 3, so cell 3 is touched.
  void touchRow(SettingLayer* settings, const std::string& text) {
    const auto& rows = settings->getRows();
    const auto it = std::find(rows.begin(), rows.end(), text);
    // A fatal assertion returns from this helper alone: with an unknown text no row is touched,
    // the failure is recorded and the calling test carries on.
    ASSERT_NE(it, rows.end()) << text;
    settings->tableCellTouched(settings->getTableView(), cell(settings, it - rows.begin()));
  }
};

// The home screen's settings and profile buttons reach these screens through
// the hooks every new controller starts with.
TEST(LobbyHooksTest, ANewControllerOpensTheSettingsAndProfileScreens) {
  AppController controller;
  const AppController::LobbyHooks& hooks = controller.lobbyHooks();
  // Both hooks must be set before either is called, so an unset one ends the test here.
  ASSERT_TRUE(hooks.createSettingLayer && hooks.createUserProfileLayer);
  vistrel::Node* settings = hooks.createSettingLayer();
  vistrel::Node* profile = hooks.createUserProfileLayer();
  EXPECT_NE(dynamic_cast<SettingLayer*>(settings), nullptr);
  EXPECT_NE(dynamic_cast<UserProfileLayer*>(profile), nullptr);
}

TEST_F(SettingsTest, TheElevenRowsWhateverTheLoginKeyHolds) {
  // The values stand for no login key text and two different ones; the list has to come out the
  // same for each.
  for (const char* login : {"", "GUEST", "Facebook"}) {
    SCOPED_TRACE(login);
    SettingsStore::getInstance()->setStringForKey("LoginKey", login);
    SettingLayer* settings = open();
    EXPECT_EQ(settings->getRows(), kRows);
    EXPECT_EQ(settings->numberOfCellsInTableView(settings->getTableView()), 11);
    // Each round closes its layer, so the next one opens a new layer after the key has changed.
    settings->removeFromParent();
  }
}

TEST_F(SettingsTest, BuildsTheHeaderPanelAndCells) {
  SettingLayer* settings = open();
  Node* header = settings->getChildByTag(SettingLayer::kHeaderTag);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->getContentSize(), Size(960, 80));
  // The header touches the top of the 640 high screen: 560 + 80 = 640.
  EXPECT_EQ(header->getPosition(), Vec2(0, 560));
  // The panel is 0.95 x 0.85 of the screen: the table's size.
  TableView* table = settings->getTableView();
  // 0.95 x 960 = 912 and 0.85 x 640 = 544.
  EXPECT_EQ(table->getViewSize(), Size(912, 544));
  EXPECT_EQ(table->getPosition(), Vec2(0, -5));
  EXPECT_EQ(settings->tableCellSizeForIndex(table, 0), Size(912, 60));
  EXPECT_EQ(settings->tableCellSizeForIndex(table, 1), Size(912, 60));

  // A section: the title bar 58 high (0.98 x 60), the title centred, no toggle.
  TableViewCell* account = cell(settings, 0);
  Node* base = account->getChildByTag(SettingLayer::kRowBaseTag);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->getContentSize(), Size(912, 66));
  Node* bar = base->getChildByTag(SettingLayer::kRowBarTag);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(dynamic_cast<Sprite*>(bar)->getImageName(), "SettingsScreen/Title_Bar.png");
  auto* title = dynamic_cast<Label*>(bar->getChildByTag(lobby_menu::kRowTextTag));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "Account");
  // 24 is the base size 12 scaled by the design width: 12 x 960 / 480.
  EXPECT_FLOAT_EQ(title->getFontSize(), 24);
  // The middle of the bar: 912 / 2 = 456 and 58 / 2 = 29.
  EXPECT_EQ(title->getPosition(), Vec2(456, 29));
  EXPECT_EQ(toggleOf(account), nullptr);

  // An option: left-aligned text; the push row carries the toggle at the right.
  TableViewCell* push = cell(settings, 4);
  Node* pushBar = push->getChildByTag(SettingLayer::kRowBaseTag)->getChildByTag(SettingLayer::kRowBarTag);
  EXPECT_EQ(dynamic_cast<Sprite*>(pushBar)->getImageName(), "SettingsScreen/Optimize/bar.png");
  Node* text = pushBar->getChildByTag(lobby_menu::kRowTextTag);
  // The position is that of the text's centre, so half its width is added to keep the left edge 20
  // from the bar's edge whatever the length. A text 200 wide would sit at x = 120.
  EXPECT_FLOAT_EQ(text->getPositionX(), text->getContentSize().width / 2 + 20);
  Node* toggle = toggleOf(push);
  ASSERT_NE(toggle, nullptr);
  // x comes to 847, which is 65 short of the row's right edge, and 30 is half the row height of
  // 60.
  EXPECT_EQ(toggle->getPosition(), Vec2(912 - 45 - 20, 30));
  ASSERT_NE(toggle->getChildByTag(lobby_menu::kKnobTag), nullptr);
  // Without the login adapter the flag reads off.
  EXPECT_EQ(textOf(toggle->getChildByTag(lobby_menu::kToggleTextTag)), "off");
  EXPECT_EQ(toggle->getChildByTag(lobby_menu::kKnobTag)->getPosition(), Vec2(18, 20));
}

TEST_F(SettingsTest, EachRowDispatchesByItsText) {
  struct Case {
    const char* row;
    // The exact journal lines the touch must leave, in order; an empty list means that the touch
    // logs nothing, not that the log goes unchecked.
    std::vector<std::string> journal;
    const char* opens;  // a layer type that the screen then holds, or ""
  };
  // Logout stands last because it leads to the login scene, while the other rows need the lobby
  // screen. The push row expects Push-On because the flag reads off when it is touched.
  const std::vector<Case> cases = {
      {"Account", {}, ""},
      {"Game Options", {}, ""},
      {"About", {}, ""},
      {"Sound Options", {"event Setting-Home_Screen_Sounds"}, "SoundOptionsLayer"},
      {"Push Notifications", {"event Setting-Home_Screen_Push-On"}, ""},
      {"Rate Us", {"event Setting-Home_Screen_Rate_Tap"}, ""},
      {"About Game", {"event Setting-Home_Screen_About Game"}, "AboutGameLayer"},
      {"Help & Support", {}, ""},
      {"Privacy & Legal", {"event Setting-Home_Screen_Terms and Policies"}, ""},
      {"Terms & Conditions", {"event Setting-Home_Screen_Terms and Conditions"}, ""},
      {"Logout", {"event Setting-Home_Screen_Logout", "scene LoginScene"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    SettingLayer* settings = open();
    // Cleared after opening, so that the comparison below covers the touch alone.
    journal().clear();
    touchRow(settings, c.row);
    EXPECT_EQ(journal(), c.journal);
    if (*c.opens != 0) {
      EXPECT_NE(findType(settings, c.opens), nullptr);
    }
    if (std::string(c.row) == "Rate Us") {
      EXPECT_EQ(clicks(), 1);
      EXPECT_NE(session_doubles::popupTexts(AppController::kPopUpDialogTag), "");
    }
    if (std::string(c.row) == "Help & Support") {
      EXPECT_NE(session_doubles::popupTexts(AppController::kPopUpDialogTag).find("HELP DESK"), std::string::npos);
    }
    // Rate Us and Help & Support look for their dialog under the same tag. A dialog left over from
    // one row could satisfy the check of a later one, so it is taken away before the next round.
    if (Node* dialog = main_->getChildByTag(AppController::kPopUpDialogTag)) dialog->removeFromParent();
    settings->removeFromParent();
  }
  // The journal line shows that the login scene was asked for; the screen's name is read after one
  // more frame, when the change has been carried out.
  frame();
  EXPECT_EQ(session_doubles::screenName(), "LoginScene");
}

TEST_F(SettingsTest, RowsNoListCarries) {
  auto* settings = createAutoreleased<RowsSettingLayer>(std::vector<std::string>{
      "Game Tutorial", "Card Grouping", "Show Ad Request Dialog", "Table Chat Active", "LoginWithFacebook"});
  show(settings);
  SettingsStore::getInstance()->setBoolForKey("Ad_dialog_enable_key", true);
  // Row 1 reads on though this test writes no setting for it, whereas row 2 follows the key
  // written just above.
  EXPECT_EQ(textOf(toggleOf(cell(settings, 1))->getChildByTag(lobby_menu::kToggleTextTag)), "on");
  EXPECT_EQ(textOf(toggleOf(cell(settings, 2))->getChildByTag(lobby_menu::kToggleTextTag)), "on");
  SettingsStore::getInstance()->setBoolForKey("Ad_dialog_enable_key", false);
  // The cell is built again after the key has changed, because this checks the state a new cell
  // takes from the store.
  EXPECT_EQ(textOf(toggleOf(cell(settings, 2))->getChildByTag(lobby_menu::kToggleTextTag)), "off");

  // Rows 0 to 3 are touched in turn and a single line is expected, so the three rows after Game
  // Tutorial must log nothing.
  for (ssize_t i = 0; i < 4; ++i) settings->tableCellTouched(settings->getTableView(), cell(settings, i));
  EXPECT_EQ(journal(), std::vector<std::string>{"event Setting-Home_Screen_Game Tutorial"});

  // The Facebook row: a base two rows high with the button; only the button acts,
  // logging out of Facebook before logging in.
  TableViewCell* facebook = cell(settings, 4);
  Node* base = facebook->getChildByTag(SettingLayer::kRowBaseTag);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->getContentSize(), Size(912, 120));
  settings->tableCellTouched(settings->getTableView(), facebook);
  EXPECT_EQ(journal().size(), 1u);
  // The handler is called with no sender, so it must work without one. The start of a press leaves
  // the journal at one line; the login begins when the press ends.
  settings->FbLogin(nullptr, Widget::TouchEventType::BEGAN);
  EXPECT_EQ(journal().size(), 1u);
  settings->FbLogin(nullptr, Widget::TouchEventType::ENDED);
  // The count is still 1 after four row touches, a touch on the Facebook cell and the start of a
  // press, so the click belongs to the completed press.
  EXPECT_EQ(clicks(), 1);
  // The logout shows the login scene before the login starts.
  const std::vector<std::string> expected = {"event Setting-Home_Screen_Game Tutorial", "fb-logout",
                                             "scene LoginScene", "fb-login public_profile,email,user_friends"};
  EXPECT_EQ(journal(), expected);
}

// Records the push tokens handed to the hub.
class TokenRecorder : public ravlen::SessionHubLink {
 public:
  bool exists() override { return true; }
  // Tokens are kept in order of arrival, and an empty one is kept too, since that is how switching
  // push off shows up here.
  void SetPushToken(const std::string& token) override { tokens.push_back(token); }
  std::string GetMyJidNode() override { return ""; }
  std::string GetSettingsPassword() override { return ""; }
  std::vector<std::string> tokens;
};

TEST_F(SettingsTest, ThePushToggleFlagKeyAndHelperAgreeAfterEachTouch) {
  // The push flag lives in this global, so the test supplies its own object and starts with the
  // flag on.
  g_mainApp = new MainApp();
  g_mainApp->m_pushNotificationsOn = true;
  // Static, so that the installed pointer stays valid however the test function is left.
  static TokenRecorder recorder;
  ravlen::SessionHubLink::install(&recorder);
  // The helper needs a token before the switch is used, or there would be nothing to hand back
  // when push is turned on again. The recorder is emptied afterwards so that this preparation does
  // not count.
  ravlen::PushNotificationHelper::getInstance()->OnPushTokenReceived("token-1");
  recorder.tokens.clear();

  SettingLayer* settings = open();
  // Taken from the table itself and not from cell(), because the taps below go through screen
  // coordinates and need a cell that is really on the screen.
  TableViewCell* push = settings->getTableView()->cellAtIndex(4);
  ASSERT_NE(push, nullptr);
  Node* toggle = toggleOf(push);
  EXPECT_TRUE(lobby_menu::ToggleShowsOn(toggle));
  SettingsStore* store = SettingsStore::getInstance();
  // A synthetic tap on the row, then a second one.
  tap(centreOf(push->getChildByTag(SettingLayer::kRowBaseTag)->getChildByTag(SettingLayer::kRowBarTag)));
  EXPECT_FALSE(lobby_menu::ToggleShowsOn(toggle));
  EXPECT_FALSE(g_mainApp->m_pushNotificationsOn);
  // The default passed is the opposite of the expected value, here and after the second tap, so a
  // key that was never written fails the check.
  EXPECT_FALSE(store->getBoolForKey("PushNotificationKey", true));
  EXPECT_EQ(recorder.tokens, std::vector<std::string>{""});
  tap(centreOf(push->getChildByTag(SettingLayer::kRowBaseTag)->getChildByTag(SettingLayer::kRowBarTag)));
  EXPECT_TRUE(lobby_menu::ToggleShowsOn(toggle));
  EXPECT_TRUE(g_mainApp->m_pushNotificationsOn);
  EXPECT_TRUE(store->getBoolForKey("PushNotificationKey", false));
  // Switching off sent an empty token and switching on sent the remembered one again.
  EXPECT_EQ(recorder.tokens, (std::vector<std::string>{"", "token-1"}));
  const std::vector<std::string> events = {"event Setting-Home_Screen_Push-Off", "event Setting-Home_Screen_Push-On"};
  EXPECT_EQ(journal(), events);
  // A rebuilt cell shows the flag.
  EXPECT_TRUE(lobby_menu::ToggleShowsOn(toggleOf(cell(settings, 4))));
  // A push row without its toggle does nothing, and logs nothing.
  settings->push_Notifications(Node::create());
  EXPECT_TRUE(g_mainApp->m_pushNotificationsOn);
  EXPECT_EQ(journal().size(), 2u);

  // The layer goes first because it works with the MainApp deleted next. The global is then set
  // back to null and the hub link and the helper are undone, so later tests do not start with this
  // test's state.
  settings->removeFromParent();
  delete g_mainApp;
  g_mainApp = nullptr;
  CJabber::destruct();
  ravlen::SessionHubLink::install(nullptr);
  ravlen::PushNotificationHelper::destroyInstanceForTesting();
}

TEST_F(SettingsTest, PrivacyAndTermsPages) {
  struct Case {
    bool record;
    const char* privacy;
    const char* terms;
    std::vector<std::string> opened;
  };
  // The order counts: the first case needs a controller that has received no record. With a record
  // of empty addresses the privacy row opens nothing, while the terms row falls back to a default
  // page. With both set, each row opens its own.
  const std::vector<Case> cases = {
      {false, "", "", {}},
      {true, "", "", {"web https://www.fenn.example/tnc.html", "title Terms & Conditions"}},
      {true, "https://www.fenn.example/privacy.html", "https://www.fenn.example/terms.html",
       {"web https://www.fenn.example/privacy.html", "title Privacy & Legal", "web https://www.fenn.example/terms.html",
        "title Terms & Conditions"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.privacy);
    if (c.record) {
      auto* links = new Tarsu_Jabber::GameStuffStruct();
      links->privacyandlegalurl = c.privacy;
      links->termsandconditionsurl = c.terms;
      controller_->onGameStuffReceived(links);
    }
    SettingLayer* settings = open();
    touchRow(settings, "Privacy & Legal");
    touchRow(settings, "Terms & Conditions");
    std::vector<std::string> opened;
    for (const std::string& line : journal()) {
      // Searching backwards from position 0 can match at the very start alone, so this drops the
      // lines that begin with "event" and keeps the page and its title.
      if (line.rfind("event", 0) != 0) opened.push_back(line);
    }
    EXPECT_EQ(opened, c.opened);
    // The journal carries over between rounds, so it is emptied before the next case is compared.
    journal().clear();
    settings->removeFromParent();
  }
}

TEST_F(SettingsTest, TheBackKeyClosesOnlyTheTopmostLayer) {
  std::vector<std::string> behind;
  // Listens on the main screen under the layers and records the input that gets through to it.
  screen_test::ListenBehind(main_, &behind);
  SettingLayer* settings = open();
  touchRow(settings, "Sound Options");
  ASSERT_TRUE(showing("SoundOptionsLayer"));
  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_FALSE(showing("SoundOptionsLayer"));
  EXPECT_TRUE(showing("SettingLayer"));
  pressKey(EventKeyboard::KeyCode::KEY_BACK);
  EXPECT_FALSE(showing("SettingLayer"));
  // Neither key press may reach the main screen, not even the one that closes the last layer.
  EXPECT_TRUE(behind.empty());
  // A touch reaches the screen behind only once the settings have gone.
  tap(Vec2(480, 320));
  EXPECT_EQ(behind, std::vector<std::string>{"touch"});
}

TEST_F(SettingsTest, ReleasesItsTouchListenerWhenItLeaves) {
  SettingLayer* settings = open();
  // The extra reference keeps the layer alive after it is removed. Its touch listener must
  // therefore go because the layer leaves the screen, not because it is destroyed.
  settings->retain();
  std::vector<std::string> behind;
  // Registered after the settings opened, unlike in the back key test, so the layer has to stop
  // the tap in either order.
  screen_test::ListenBehind(main_, &behind);
  tap(Vec2(10, 10));
  EXPECT_TRUE(behind.empty());
  settings->removeFromParent();
  tap(Vec2(10, 10));
  EXPECT_EQ(behind, std::vector<std::string>{"touch"});
  // Balances the retain above.
  settings->release();
}

// Labels scale with the design width, not the frame's, and on a frame wider
// than 3:2 with 1.5 x the design height: the pictures keep their size there.
class WideFrameTest : public LobbyMenuTest, public ::testing::WithParamInterface<std::pair<Size, float>> {
 protected:
  WideFrameTest() : LobbyMenuTest(GetParam().first) {}
};

// Each pair holds a frame and the size expected for base size 12. The first two give 24: the 1280
// x 720 design is wider than 960, yet 960 is used, where 1137.8 would give about 28.4. The 4:3
// frame is narrower, so its own 853.3 counts and gives about 21.3.
INSTANTIATE_TEST_SUITE_P(Frames, WideFrameTest,
                         ::testing::Values(std::pair(Size(960, 640), 12.f * 960 / 480),
                                           // a 1280 x 720 frame of a 640 high design is 1137.8 wide
                                           std::pair(Size(1280, 720), 12.f * 960 / 480),
                                           // a 4:3 frame's design is 853.3 x 640
                                           std::pair(Size(1024, 768), 12.f * (1024.f * 640 / 768) / 480)));

TEST_P(WideFrameTest, LabelsScaleWithTheDesignWidth) {
  const float size = GetParam().second;
  EXPECT_FLOAT_EQ(BaseFontSize(12), size);
  SettingLayer* settings = show(SettingLayer::createSettingLayer());
  // Row 1 is an option row. Its index is not set because the cell is measured and never touched.
  TableViewCell* c = settings->tableCellAtIndex(settings->getTableView(), 1);
  auto* text = dynamic_cast<Label*>(
      c->getChildByTag(SettingLayer::kRowBaseTag)->getChildByTag(SettingLayer::kRowBarTag)->getChildByTag(lobby_menu::kRowTextTag));
  ASSERT_NE(text, nullptr);
  EXPECT_FLOAT_EQ(text->getFontSize(), size);
}

}  // namespace
}  // namespace lobby_menu_test
