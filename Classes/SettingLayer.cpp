// The settings screen.
#include "Classes/SettingLayer.h"

#include <algorithm>
#include <map>

#include "Classes/AboutGameLayer.h"
#include "Classes/AppController.h"
#include "Classes/GameSoundManager.h"
#include "Classes/LobbyMenuSupport.h"
#include "Classes/MainApp.h"
#include "Classes/PopupSupport.h"
#include "Classes/SoundOptionsLayer.h"
#include "Classes/TarsuJabberRecords.h"
#include "Classes/UserProfileLayer.h"
#include "platform/engine/button.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/sprite.h"
#include "platform/engine/table_view_cell.h"
#include "shared/foundation/log.h"
#include "shared/foundation/push_notification_helper.h"

using namespace vistrel;
using lobby_menu::NineSlice;

namespace {

// Shows a fixed list of texts in a table and takes each row's look, height and action from its
// text. Entering the screen fills m_rows, measures the panel and then creates the table, which
// calls back into this class for the row count, sizes and cells. A touched row returns through
// tableCellTouched, which compares the text again and runs the matching action, mostly by way of
// the app controller. The push switch has its state in the login adapter and the settings store;
// the row only draws it and is drawn anew whenever its cell is rebuilt.
constexpr const char* kFolder = "SettingsScreen";
constexpr Color4B kDarkGreen(5, 33, 5, 255);

// May be null, so each caller tests the result before using it.
AppController* Controller() { return AppController::getDelegate(); }

// Without a controller the event is dropped silently, so the row actions can log first and test
// the controller later.
void LogEvent(const char* name) {
  if (AppController* controller = Controller()) controller->logEventToFlurry(name, nullptr);
}

// The push flag lives on the login adapter; without one it reads false.
bool PushFlag() { return g_mainApp != nullptr && g_mainApp->m_pushNotificationsOn; }
// Without the adapter the write is dropped and PushFlag goes on reading false.
void SetPushFlag(bool on) {
  if (g_mainApp != nullptr) g_mainApp->m_pushNotificationsOn = on;
}

// The icons of the section rows and the accessories of option rows.
const char* SectionIcon(const std::string& text) {
  // The match is exact and case-sensitive. "Help" counts as a section in isSection but has no icon
  // here, so such a row would show its title alone.
  if (text == "Account") return "SettingsScreen/Account_Icon.png";
  if (text == "Game Options") return "SettingsScreen/Game-Option_icon.png";
  if (text == "About") return "SettingsScreen/About_Icon.png";
  return nullptr;
}

// Null means a plain row; tableCellAtIndex asks this for option rows only.
const char* Accessory(const std::string& text) {
  if (text == "Rate Us") return "SettingsScreen/Star.png";
  if (text == "Sound Options") return "SettingsScreen/Sound_Option_Button.png";
  return nullptr;
}

}  // namespace

namespace {

// The home screen opens the settings and profile screens through the
// controller's hooks: this library fills their defaults when it is loaded.
[[maybe_unused]] const bool g_lobbyScreensInstalled = [] {
  // A reference, so the assignments reach the shared defaults; on a copy they would be lost. The
  // lambda is called on the spot while statics are initialised, and the bool exists to give that
  // call a place to run.
  AppController::LobbyHooks& hooks = AppController::DefaultLobbyHooks();
  hooks.createSettingLayer = [] { return static_cast<vistrel::Node*>(SettingLayer::createSettingLayer()); };
  hooks.createUserProfileLayer = [] { return static_cast<vistrel::Node*>(UserProfileLayer::createLayer()); };
  return true;
}();

}  // namespace

SettingLayer* SettingLayer::createSettingLayer() { return create(); }

SettingLayer* SettingLayer::create() { return createAutoreleased<SettingLayer>(); }

// Decides more than looks: a text accepted here gets the title bar and section height, and
// tableCellTouched ignores it. Giving an option one of these texts would disable its action.
bool SettingLayer::isSection(const std::string& text) {
  return text == "Account" || text == "Help" || text == "Game Options" || text == "About";
}

// A toggle is only drawn for these texts. What a touch does with it is decided separately in
// tableCellTouched, so a new toggle row needs an entry in both places.
bool SettingLayer::isToggleButtonNeeded(const std::string& text) {
  return text == "Card Grouping" || text == "Push Notifications" || text == "Activity Notification Messages" ||
         text == "Table Chat Active" || text == "Show Ad Request Dialog";
}

// Covers a layer destroyed while it still holds the listener. The release also runs from onEnter
// and onExit, so it has to accept a listener pointer that is already null.
SettingLayer::~SettingLayer() { releaseTouchListener(); }

// Prepares just the measured size and the backdrop. The table waits for onEnter, which relies on
// the size stored here.
bool SettingLayer::init() {
  if (!Layer::init()) return false;
  size = Director::getInstance()->getVisibleSize();
  // Both ends have the same colour, so the gradient shows as a flat dark green; the opacity of 216
  // out of 255 lets about 15% of what lies behind show through.
  LayerGradient* backdrop = LayerGradient::create(kDarkGreen, kDarkGreen, Vec2(0.5f, 0.5f));
  backdrop->setContentSize(size);
  backdrop->setOpacity(216);
  addChild(backdrop);
  return true;
}

void SettingLayer::releaseTouchListener() { lobby_menu::ReleaseTouchListener(this, m_touchListener); }

void SettingLayer::onExit() {
  releaseTouchListener();
  Layer::onExit();
}

// Can run more than once for the same object. The touch blocker is renewed on each entry because
// onExit gives it up, while the rows and table are built on the first entry only.
void SettingLayer::onEnter() {
  Layer::onEnter();
  // Gives up any earlier listener before the pointer is overwritten, otherwise a retained one
  // would be lost.
  releaseTouchListener();
  m_touchListener = lobby_menu::RetainedTouchBlocker(this);
  // A table from an earlier entry is still a child of this layer. Going on would stack a second
  // background, table and key listener on top of the first.
  if (m_tableView != nullptr) return;

  m_optionRowHeight = 60;
  m_sectionRowHeight = 60;
  m_sideMargin = 20;
  addAllOptions();
  // Taken once, after the list is filled. The row count and the range checks use this number and
  // not m_rows.size(), so code that changes m_rows later must update it too and reload the table.
  m_rowCount = static_cast<int>(m_rows.size());

  ui::Scale9Sprite* background = NineSlice("SettingsScreen/base.jpg");
  background->setPosition(size.width / 2, size.height / 2);
  background->setContentSize(size);
  addChild(background);
  const Size b = background->getContentSize();

  ui::Scale9Sprite* panel = NineSlice("SettingsScreen/base.jpg");
  // The panel's centre is at 0.45 of the height to leave room for the header. On a screen 720 high
  // it is 612 high and runs from 18 to 630, while the header starts at 640.
  panel->setPosition(0.5f * b.width, 0.45f * b.height);
  panel->setContentSize(Size(0.95f * b.width, 0.85f * b.height));
  background->addChild(panel);
  // The fraction is dropped here, and the rows are later laid out from these whole numbers, not
  // from the panel itself.
  m_tableWidth = static_cast<int>(panel->getContentSize().width);
  m_tableHeight = static_cast<int>(panel->getContentSize().height);

  ui::Scale9Sprite* header = NineSlice("SettingsScreen/Score_Bar.png");
  header->setAnchorPoint(Vec2(0, 0));
  header->setContentSize(Size(size.width, 80));
  header->setPosition(0, size.height - 80);
  header->setTag(kHeaderTag);
  addChild(header);
  Label* title = lobby_menu::TrueType("SETTINGS", lobby_menu::kHeavyFont, 18);
  title->setPosition(header->getContentSize().width / 2, header->getContentSize().height / 2);
  header->addChild(title);

  // Passing this layer as data source lets the table ask for counts and sizes, which are answered
  // from m_rowCount, m_tableWidth and the row heights. They must all be set before this line.
  m_tableView = TableView::create(this, Size(static_cast<float>(m_tableWidth), static_cast<float>(m_tableHeight)));
  m_tableView->setDelegate(this);
  m_tableView->setDirection(ui::ScrollView::Direction::VERTICAL);
  // Puts index 0 at the top, so the order of m_rows is the order on screen.
  m_tableView->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
  m_tableView->setPosition(0, -5);
  panel->addChild(m_tableView);
  // Comes after the delegate, direction and fill order are set, so that the cells are laid out
  // with the final settings.
  m_tableView->reloadData();

  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) { onKeyReleased(code, event); };
  // Tied to this node, so the listener goes away with the layer and needs no release of its own,
  // unlike the retained touch listener.
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// The texts are keys as well as captions. Each must match the strings in isSection, SectionIcon,
// Accessory and tableCellTouched letter for letter; one that matches nowhere appears as a plain
// option that does nothing when touched.
void SettingLayer::addAllOptions() {
  m_rows = {"Account",      "Logout",         "Game Options",    "Sound Options",
            "Push Notifications", "Rate Us",  "About",           "About Game",
            "Help & Support",     "Privacy & Legal", "Terms & Conditions"};
}

void SettingLayer::onKeyReleased(EventKeyboard::KeyCode code, Event* event) {
  // Stopped before the key is tested, so no key reaches the screens below. Otherwise one press of
  // the back key could close this screen and the one beneath it.
  event->stopPropagation();
  if (code == EventKeyboard::KeyCode::KEY_BACK) removeFromParentAndCleanup(true);
}

void SettingLayer::backButton(Ref*) { removeFromParentAndCleanup(true); }

ssize_t SettingLayer::numberOfCellsInTableView(TableView*) { return m_rowCount; }

// The range is tested before m_rows is read, and an index outside it gets the option height.
Size SettingLayer::tableCellSizeForIndex(TableView*, ssize_t idx) {
  const bool section = idx >= 0 && idx < m_rowCount && isSection(m_rows[static_cast<size_t>(idx)]);
  return Size(static_cast<float>(m_tableWidth),
              static_cast<float>(section ? m_sectionRowHeight : m_optionRowHeight));
}

TableViewCell* SettingLayer::tableCellAtIndex(TableView* table, ssize_t idx) {
  TableViewCell* cell = table->dequeueCell();
  if (cell != nullptr) {
    // A recycled cell still carries the bar, label and toggle of the row it showed before, which
    // would otherwise remain under the new ones.
    cell->removeAllChildrenWithCleanup(true);
  } else {
    cell = TableViewCell::create();
  }
  if (idx < 0 || idx >= m_rowCount) return cell;
  const std::string& text = m_rows[static_cast<size_t>(idx)];
  if (text == "LoginWithFacebook") {
    buildFacebookRow(cell);
    return cell;
  }
  const bool section = isSection(text);
  // A section bar is slightly lower than its row: 60 * 0.98 is 58.8, cut to 58. An option bar
  // takes the full 60.
  const float barHeight = section ? static_cast<float>(static_cast<int>(m_sectionRowHeight * 0.98f))
                                  : static_cast<float>(m_optionRowHeight);
  const float width = static_cast<float>(m_tableWidth);
  // A new cell has no size: its centre is its origin.
  const Size cellSize = cell->getContentSize();

  ui::Scale9Sprite* base = NineSlice("SettingsScreen/Optimize/Base.png");
  // Eight points higher than the bar centred in it, which leaves a rim of four above and below.
  // For an option that makes 68 in a row of 60, so the base reaches eight points into the row
  // above.
  base->setContentSize(Size(width, barHeight + 8));
  base->setAnchorPoint(Vec2(0, 0));
  base->setPosition(cellSize.width / 2, cellSize.height / 2);
  // toggleOf finds the toggle through this tag and the bar's, so the nesting of base, bar and
  // toggle must stay in step with it.
  base->setTag(kRowBaseTag);
  cell->addChild(base);
  ui::Scale9Sprite* bar = NineSlice(section ? "SettingsScreen/Title_Bar.png" : "SettingsScreen/Optimize/bar.png");
  bar->setContentSize(Size(width, barHeight));
  bar->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
  bar->setTag(kRowBarTag);
  base->addChild(bar);

  Label* label = lobby_menu::TrueType(text, lobby_menu::kMediumFont, 12);
  label->setTextColor(Color4B(255, 255, 255, 255));
  label->setTag(lobby_menu::kRowTextTag);
  const float textWidth = label->getContentSize().width;
  if (section) {
    label->setPosition(width / 2, barHeight / 2);
  } else {
    // The label is placed by its centre, so adding half its width puts the left edge of every
    // option text at the margin. A text 100 wide is centred at 70 and starts at 20.
    label->setPosition(textWidth / 2 + m_sideMargin, barHeight / 2);
  }
  bar->addChild(label);

  if (const char* iconFile = SectionIcon(text)) {
    if (Sprite* icon = Sprite::create(iconFile)) {
      // Whole inside its bar, left of the title by half its width.
      popups::ShrinkToFit(icon, Size(barHeight, 0.9f * barHeight));
      // getContentSize ignores scaling, hence the factor getScale. The icon has to be shrunk
      // before this line, or its full width would be used.
      icon->setPosition(width / 2 - textWidth / 2 - icon->getScale() * icon->getContentSize().width, barHeight / 2);
      bar->addChild(icon);
    }
  }
  if (const char* accessoryFile = section ? nullptr : Accessory(text)) {
    if (Sprite* accessory = Sprite::create(accessoryFile)) {
      // The centre lies two picture widths plus the margin from the right edge: in a bar 1000
      // wide, a picture of 40 is centred at 900.
      accessory->setPosition(width - 2 * accessory->getContentSize().width - m_sideMargin, barHeight / 2);
      bar->addChild(accessory);
    }
  }
  if (!section && isToggleButtonNeeded(text)) {
    Sprite* toggle = lobby_menu::Picture("SettingsScreen/Toggle-Button.png");
    toggle->setTag(lobby_menu::kToggleTag);
    toggle->setPosition(width - toggle->getContentSize().width / 2 - m_sideMargin, barHeight / 2);
    bar->addChild(toggle);
    // The parts are added before setSelected or setUnSelected is called, since those work on the
    // finished toggle.
    lobby_menu::AddToggleParts(toggle, kFolder);
    if (text == "Push Notifications") {
      // Read each time the cell is built, so a row that was scrolled away and back shows the
      // current state, not the one it had when the screen opened.
      if (PushFlag()) {
        setSelected(toggle);
      } else {
        setUnSelected(toggle);
      }
    } else if (text == "Show Ad Request Dialog") {
      if (SettingsStore::getInstance()->getBoolForKey("Ad_dialog_enable_key", false)) {
        setSelected(toggle);
      } else {
        setUnSelected(toggle);
      }
    }
  }
  return cell;
}

void SettingLayer::buildFacebookRow(Node* cell) {
  const float width = static_cast<float>(m_tableWidth);
  ui::Scale9Sprite* base = NineSlice("SettingsScreen/Optimize/Base.png");
  base->setContentSize(Size(width, 2.0f * m_optionRowHeight));
  base->setAnchorPoint(Vec2(0, 0));
  base->setTag(kRowBaseTag);
  base->setPosition(cell->getContentSize().width / 2, cell->getContentSize().height / 2);
  cell->addChild(base);
  ui::Button* button = ui::Button::create("SplashScreen/Fb.png");
  button->setPosition(Vec2(base->getContentSize().width / 2, base->getContentSize().height / 2));
  button->setScale(0.75f);
  button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { FbLogin(sender, type); });
  base->addChild(button);
  Label* text = lobby_menu::TrueType("Login with Facebook", lobby_menu::kMediumFont, 12);
  text->setPosition(0.6f * button->getContentSize().width, 0.5f * button->getContentSize().height);
  button->addChild(text);
}

// Changes the drawing only. The caller has to update the flag and the store itself.
void SettingLayer::setSelected(Node* toggle) { lobby_menu::ShowToggle(toggle, true, kFolder); }

void SettingLayer::setUnSelected(Node* toggle) { lobby_menu::ShowToggle(toggle, false, kFolder); }

// Walks down from cell to base to bar and gives null as soon as one is absent, as for an option
// without a toggle.
Node* SettingLayer::toggleOf(Node* cell) {
  Node* base = cell != nullptr ? cell->getChildByTag(kRowBaseTag) : nullptr;
  Node* bar = base != nullptr ? base->getChildByTag(kRowBarTag) : nullptr;
  return bar != nullptr ? bar->getChildByTag(lobby_menu::kToggleTag) : nullptr;
}

void SettingLayer::tableCellTouched(TableView*, TableViewCell* cell) {
  // A null cell becomes -1 and is turned away by the same range test as a bad index.
  const ssize_t idx = cell != nullptr ? cell->getIdx() : -1;
  if (idx < 0 || idx >= m_rowCount) return;
  const std::string text = m_rows[static_cast<size_t>(idx)];
  if (isSection(text)) return;
  if (text == "Logout") {
    logout();
  } else if (text == "Rate Us") {
    rate_us();
  } else if (text == "Game Tutorial") {
    game_Tutorial();
  } else if (text == "Card Grouping") {
    // Left as built.
  } else if (text == "Sound Options") {
    sound_Options();
  } else if (text == "Push Notifications") {
    push_Notifications(cell);
  } else if (text == "Activity Notification Messages") {
    activity_Notification_Messages(cell);
  } else if (text == "Table Chat Active") {
    table_Chat_Active(cell);
  } else if (text == "About Game") {
    about_game();
  } else if (text == "Help & Support") {
    if (AppController* controller = Controller()) controller->userNeedHelpAndSupport();
  } else if (text == "Privacy & Legal") {
    privacy_and_legal();
  } else if (text == "Terms & Conditions") {
    terms_and_conditions();
  }
}

void SettingLayer::logout() {
  LogEvent("Setting-Home_Screen_Logout");
  if (AppController* controller = Controller()) controller->dologout();
}

void SettingLayer::rate_us() {
  LogEvent("Setting-Home_Screen_Rate_Tap");
  GameSoundManager::getInstance()->playButtonSound();
  if (AppController* controller = Controller()) controller->handleRateUs();
}

void SettingLayer::game_Tutorial() { LogEvent("Setting-Home_Screen_Game Tutorial"); }

void SettingLayer::sound_Options() {
  LogEvent("Setting-Home_Screen_Sounds");
  // Added as a child at order 10, so it lies above the table while the settings stay in place
  // beneath it. A failed creation leaves the screen as it was.
  if (SoundOptionsLayer* options = SoundOptionsLayer::createLayer()) addChild(options, 10, kSoundOptionsTag);
}

void SettingLayer::push_Notifications(Node* cell) {
  Node* toggle = toggleOf(cell);
  // Leaves before anything is changed, so the flag, the store and the drawing cannot drift apart
  // here.
  if (toggle == nullptr) return;
  SettingsStore* store = SettingsStore::getInstance();
  // Tests the state before the touch, so a set flag means switching off. Both branches change the
  // flag, the stored value, the drawing and the push helper together; a new step belongs in both.
  if (PushFlag()) {
    LogEvent("Setting-Home_Screen_Push-Off");
    SetPushFlag(false);
    store->setBoolForKey("PushNotificationKey", false);
    store->flush();
    setUnSelected(toggle);
    ravlen::PushNotificationHelper::getInstance()->DisablePushNotification();
  } else {
    LogEvent("Setting-Home_Screen_Push-On");
    SetPushFlag(true);
    store->setBoolForKey("PushNotificationKey", true);
    store->flush();
    setSelected(toggle);
    ravlen::PushNotificationHelper::getInstance()->EnablePushNotification();
  }
}

void SettingLayer::activity_Notification_Messages(Node* cell) { toggleOf(cell); }

void SettingLayer::table_Chat_Active(Node* cell) { toggleOf(cell); }

void SettingLayer::about_game() {
  LogEvent("Setting-Home_Screen_About Game");
  if (AboutGameLayer* about = AboutGameLayer::createAboutLayer()) addChild(about, 10, kAboutTag);
}

void SettingLayer::help_And_Support() {
  if (AppController* controller = Controller()) controller->userNeedHelpAndSupport();
}

void SettingLayer::privacy_and_legal() {
  LogEvent("Setting-Home_Screen_Terms and Policies");
  AppController* controller = Controller();
  const Tarsu_Jabber::GameStuffStruct* links = controller != nullptr ? controller->getGameStuff() : nullptr;
  // The links are null when there is no controller, so this test also covers the call below. An
  // empty address opens nothing, though the event has been logged by then.
  if (links == nullptr || links->privacyandlegalurl.empty()) return;
  controller->openInternalWebviewWithUrlAndTitle(links->privacyandlegalurl, "Privacy & Legal", true);
}

void SettingLayer::terms_and_conditions() {
  LogEvent("Setting-Home_Screen_Terms and Conditions");
  AppController* controller = Controller();
  const Tarsu_Jabber::GameStuffStruct* links = controller != nullptr ? controller->getGameStuff() : nullptr;
  if (links == nullptr) return;
  // Unlike the privacy page, an empty address here falls back to a page on the built-in host.
  // Starting with a std::string makes + join the parts, which it cannot do with plain character
  // pointers.
  const std::string url = links->termsandconditionsurl.empty() ? std::string("https://") + FENN_WEB_HOST + "/tnc.html"
                                                               : links->termsandconditionsurl;
  controller->openInternalWebviewWithUrlAndTitle(url, "Terms & Conditions", true);
}

void SettingLayer::FbLogin(Ref*, ui::Widget::TouchEventType type) {
  // The listener is called for every phase of a touch; acting on the end alone makes one tap start
  // one login.
  if (type != ui::Widget::TouchEventType::ENDED) return;
  GameSoundManager::getInstance()->playButtonSound();
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_TRACE, "Fblogin", "In facebook login");
  AppController* controller = Controller();
  if (controller == nullptr) return;
  // Ends any earlier session before the new login starts. In the reverse order the logout would
  // hit the login just begun.
  controller->doFBLogOut();
  controller->doFBLogin();
}
