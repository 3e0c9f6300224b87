// The app's own screens in the desktop host's window under a virtual X
// server. Input goes through the X server's event queue (XTEST and the window
// manager's messages) and reaches the app through the window; frames run on
// the virtual clock, so the splash's two seconds are exact. The checks look at
// the running scene's type, not at the table's pixels.
#include "tools/desktop/desktop_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Classes/AppController.h"
#include "Classes/GamePlayLayer.h"
#include "Classes/Generator.h"
#include "Classes/GuestLogin.h"
#include "Classes/JsonReadAndWrite.h"
#include "Classes/MainApp.h"
#include "Classes/MenuLayer.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/SelectCall.h"
#include "Classes/TarsuCard.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "Classes/testing/BidTouch.h"
#include "Classes/testing/TableTouches.h"
#include "platform/android/storage/ProtectedStorage.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/desktop/desktop_window.h"
#include "platform/engine/desktop/testing/virtual_display.h"
#include "platform/engine/desktop/testing/x_client.h"
#include "platform/engine/director.h"
#include "platform/engine/edit_box.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/glview.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scale9_sprite.h"
#include "platform/engine/scene.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/soft_keyboard.h"
#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/testing/golden_picture.h"
#include "shared/session/cjabber.h"
#include "talk/base/timeutils.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using fenn_desktop::DesktopHost;
using vistrel::testing::VirtualDisplay;
using vistrel::testing::XClient;

constexpr char kTitle[] = "Fenn";
constexpr int kWidth = 960;
constexpr int kHeight = 640;

class DesktopAppTest : public ::testing::Test {
 protected:
  explicit DesktopAppTest(vistrel::Size frame = vistrel::Size(kWidth, kHeight))
      : frame_(frame), engine_(frame) {}

  static void SetUpTestSuite() { display_ = new VirtualDisplay(); }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(display_->ok()) << display_->error();
    // The golden pictures are drawn with the real font metrics.
    vistrel::Label::setMetrics(vistrel::Label::Metrics::FREETYPE);
    vistrel::FileUtils* files = vistrel::FileUtils::getInstance();
    files->setDefaultResourceRootPath(fenn_snapshot::defaultAssetPack());
    fenn::android::ProtectedStorage::getInstance()->setDirectory(engine_.writablePath() + "/protected");
    // As the program: network, no device id; no service to reach.
    MainApp::connection() = {"127.0.0.1", 1, "game.test", "tarsu.game.test", false, "fenng_", "_tarsugm"};
    MainApp::setDevice({[] { return true; }, [] { return std::string(); }, [](std::function<void(bool*)>) {}});
    Start();
  }

  void TearDown() override {
    Stop();
    MainApp::setDevice({});
    vistrel::Label::setMetrics(vistrel::Label::Metrics::FIXED);
  }

  // A start of the program on the engine's writable directory.
  void Start() {
    vistrel::FileUtils::getInstance()->setSearchPaths({});
    std::string error;
    window_ = vistrel::DesktopWindow::open(frame_, kTitle, &error);
    ASSERT_TRUE(window_) << error;
    controller_ = std::make_unique<AppController>();
    ASSERT_TRUE(controller_->launch());
    host_ = std::make_unique<DesktopHost>(*window_, *controller_, engine_.writablePath() + "/shot.png");
    x_ = std::make_unique<XClient>(display_->name());
    ASSERT_TRUE(x_->connected());
    // The window's events only: the splash's time starts with the first frame.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!x_->findWindow(kTitle)) {
      ASSERT_LT(std::chrono::steady_clock::now(), limit) << "the window did not show";
      host_->pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // The program's end: its controller, session and engine go; the settings
  // and the save stay in the directory.
  void Stop() {
    x_.reset();
    host_.reset();
    controller_.reset();
    if (CJabber::isJabberInitialised()) CJabber::getInstance()->Clear(false);
    delete g_mainApp;
    g_mainApp = nullptr;
    CJabber::destruct();
    vistrel::SoftKeyboard::getInstance()->setClient(nullptr);
    window_.reset();
    vistrel::Director::destroyInstance();
  }

  void Restart() {
    Stop();
    Start();
  }

  // One frame of the program: the window's events, a frame of the virtual
  // clock, the frame shown.
  bool Frame() {
    x_->sync();
    if (!host_->pump()) return false;
    engine_.frames().stepFrame();
    host_->present();
    return true;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Frames until |done| holds, for at most twenty seconds of real time (the X
  // server answers on its own time) or until the app stops.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < limit) {
      const bool running = Frame();
      if (done()) return true;
      if (!running) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  static std::string Screen() {
    vistrel::Node* layer = RunningMainLayer();
    return layer ? layer->getTypeName() : "";
  }

  // The window pixel of |world|, through the design resolution's scale.
  static void WindowPoint(const vistrel::Vec2& world, int* x, int* y) {
    vistrel::GLView* view = vistrel::Director::getInstance()->getOpenGLView();
    *x = static_cast<int>(world.x * view->getScaleX());
    *y = static_cast<int>(view->getFrameSize().height - world.y * view->getScaleY());
  }
  // A left click at |world|, through the X server.
  void ClickAt(const vistrel::Vec2& world) {
    int x = 0, y = 0;
    WindowPoint(world, &x, &y);
    x_->pointerTo(x, y);
    x_->button(true);
    x_->button(false);
  }
  // A left click in the middle of |node|.
  void Click(vistrel::Node* node) {
    ASSERT_NE(node, nullptr);
    const vistrel::Size size = node->getContentSize();
    ClickAt(node->convertToWorldSpace(vistrel::Vec2(size.width / 2, size.height / 2)));
  }
  // The button whose caption reads |text| on the running screen.
  static vistrel::Node* ButtonCaptioned(const std::string& text) {
    vistrel::Node* found = nullptr;
    std::function<void(vistrel::Node*)> find = [&](vistrel::Node* node) {
      if (auto* label = dynamic_cast<vistrel::Label*>(node); label && label->getString() == text) {
        found = label->getParent();
      }
      for (vistrel::Node* child : node->getChildren()) find(child);
    };
    if (vistrel::Node* layer = RunningMainLayer()) find(layer);
    return found;
  }

  // The frame the window shows, as the program's screenshot writes it.
  std::unique_ptr<vistrel::Image> Shot() {
    host_->saveScreenshot();
    auto image = std::make_unique<vistrel::Image>();
    if (!image->initWithImageFile(engine_.writablePath() + "/shot.png")) return nullptr;
    return image;
  }
  // The screenshot against the renderer's golden picture.
  std::string MatchesGolden(const std::string& name) {
    const std::unique_ptr<vistrel::Image> image = Shot();
    return image ? vistrel::testing::compareWithGolden(*image, FENN_GOLDEN_DIR, name) : "no screenshot";
  }
  // The screenshot is what a fresh renderer draws of the running scene.
  bool ShotIsTheScene() {
    const std::unique_ptr<vistrel::Image> image = Shot();
    vistrel::GLView* view = vistrel::Director::getInstance()->getOpenGLView();
    vistrel::Renderer fresh(view->getVisibleSize(), view->getScaleX());
    fresh.clear(vistrel::Color4B(0, 0, 0, 255));
    fresh.render(vistrel::Director::getInstance()->getRunningScene());
    const std::vector<uint8_t> pixels = fresh.straightPixels();
    return image && static_cast<size_t>(image->getDataLen()) == pixels.size() &&
           std::equal(pixels.begin(), pixels.end(), image->getData());
  }
  // A rectangle of window pixels.
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  static Box WindowBox(const vistrel::Node* node) {
    const vistrel::Size size = node->getContentSize();
    Box box;
    WindowPoint(node->convertToWorldSpace(vistrel::Vec2(0, size.height)), &box.x0, &box.y0);
    WindowPoint(node->convertToWorldSpace(vistrel::Vec2(size.width, 0)), &box.x1, &box.y1);
    return box;
  }
  static Box BoxAround(const vistrel::Vec2& world, float half) {
    Box box;
    WindowPoint(world - vistrel::Vec2(half, -half), &box.x0, &box.y0);
    WindowPoint(world + vistrel::Vec2(half, -half), &box.x1, &box.y1);
    return box;
  }
  // The pixels of two screenshots that differ within |box|.
  static int ChangedWithin(const vistrel::Image& before, const vistrel::Image& after, const Box& box) {
    const int w = before.getWidth();
    int changed = 0;
    for (int y = std::max(0, std::min(box.y0, box.y1)); y < std::min(before.getHeight(), std::max(box.y0, box.y1));
         ++y) {
      for (int x = std::max(0, std::min(box.x0, box.x1)); x < std::min(w, std::max(box.x0, box.x1)); ++x) {
        const size_t at = (static_cast<size_t>(y) * w + x) * 4;
        changed += !std::equal(before.getData() + at, before.getData() + at + 4, after.getData() + at);
      }
    }
    return changed;
  }

  // The offline table is the controller's current one, with its screen.
  bool TableShown() const {
    return controller_->isPlayingOffline() && dynamic_cast<Generator*>(controller_->getCurrentGame()) &&
           controller_->getViewController();
  }
  GamePlayLayer* Table() const {
    return controller_->getViewController() ? controller_->getViewController()->getGamePlayLayer() : nullptr;
  }
  // The bid of the player's seat as the table has it; -1 for none.
  int MyBid() const {
    const TarsuGame* game = controller_->getViewController() ? controller_->getViewController()->getTarsuGame()
                                                              : nullptr;
    if (!game || !game->getBids()) return -1;
    for (const auto& seat : game->getBids()->seats) {
      if (seat && seat->index == 1) return seat->bid;
    }
    return -1;
  }
  std::vector<int> Hand() const {
    std::vector<int> cards;
    if (GamePlayLayer* layer = Table()) {
      for (TarsuCard* card : layer->getHandCards()) cards.push_back(card->card()->getbaseVal());
    }
    return cards;
  }

  static bool SaveExists() { return std::filesystem::exists(JsonReadAndWrite::getFilePath()); }

  static VirtualDisplay* display_;
  const vistrel::Size frame_;
  vistrel::testing::ScopedEngine engine_;
  std::unique_ptr<vistrel::DesktopWindow> window_;
  std::unique_ptr<AppController> controller_;
  std::unique_ptr<DesktopHost> host_;
  std::unique_ptr<XClient> x_;
};

VirtualDisplay* DesktopAppTest::display_ = nullptr;

TEST_F(DesktopAppTest, SplashLoginOfflineTableAndTheCloseSavesForTheNextStart) {
  Frames(60);
  EXPECT_EQ(Screen(), "ShowSplash");
  EXPECT_EQ(MatchesGolden("splash_960x640"), "");
  // The choice at 2 s.
  Frames(59);
  EXPECT_EQ(Screen(), "ShowSplash");
  Frames(2);
  ASSERT_EQ(Screen(), "LoginScene");
  Frames(29);
  EXPECT_EQ(MatchesGolden("login_960x640"), "");

  Click(ButtonCaptioned(" Play Offline"));
  ASSERT_TRUE(PumpUntil([&] { return TableShown(); }));
  EXPECT_EQ(Screen(), "GameScene");
  Frames(120);

  // Minimised and restored: the background (with its save) and back.
  x_->setHidden(true);
  ASSERT_TRUE(PumpUntil([&] { return controller_->IsApplicationRunningInBackground(); }));
  EXPECT_TRUE(SaveExists());
  x_->setHidden(false);
  ASSERT_TRUE(PumpUntil([&] { return !controller_->IsApplicationRunningInBackground(); }));
  EXPECT_TRUE(TableShown());
  EXPECT_EQ(Screen(), "GameScene");

  // The close button: the background steps, the save among them, then the end.
  std::filesystem::remove(JsonReadAndWrite::getFilePath());
  x_->askToClose();
  EXPECT_FALSE(PumpUntil([] { return false; }));
  EXPECT_TRUE(host_->closed());
  EXPECT_TRUE(controller_->IsApplicationRunningInBackground());
  EXPECT_TRUE(SaveExists());

  // The next start resumes the table at once, without the splash.
  Restart();
  Frame();
  EXPECT_TRUE(TableShown());
  EXPECT_EQ(Screen(), "GameScene");
}

// At rest the login scene is neither drawn nor shown again, and the host
// waits for its next timer (here: the deadline) before a frame; with an
// action running it keeps to the frame rate.
TEST_F(DesktopAppTest, TheLoginSceneAtRestIsNotShownAgainAndTheHostWaitsForWork) {
  Frames(121);
  ASSERT_EQ(Screen(), "LoginScene");
  Frames(30);
  vistrel::Director* director = vistrel::Director::getInstance();
  EXPECT_GT(director->secondsUntilDue(), 1.0 / 60);
  const uint64_t shown = window_->shownFrames();
  Frames(10);
  EXPECT_EQ(window_->shownFrames(), shown);
  // Nothing due before the deadline: the wait ends there and runs the frame
  // for the time waited.
  uint64_t frames = director->getTotalFrames();
  host_->waitForNextFrame(talk_base::TimeNanos());
  EXPECT_EQ(director->getTotalFrames(), frames + 1);
  // A function queued by another thread ends a wait with a minute to go and
  // runs in the frame that follows it.
  bool ran = false;
  std::thread other([&ran] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    vistrel::Director::getInstance()->getScheduler()->performFunctionInMainThread([&ran] { ran = true; });
  });
  const auto start = std::chrono::steady_clock::now();
  host_->waitForNextFrame(talk_base::TimeNanos() + 60 * talk_base::kNumNanosecsPerSec);
  const auto waited = std::chrono::steady_clock::now() - start;
  other.join();
  EXPECT_TRUE(ran);
  EXPECT_LT(waited, std::chrono::seconds(20));
  // An action runs: the next frame comes at the next tick, run by the loop.
  vistrel::Node* mover = vistrel::Node::create();
  director->getRunningScene()->addChild(mover);
  mover->runAction(vistrel::MoveBy::create(1, vistrel::Vec2(10, 0)));
  EXPECT_EQ(director->secondsUntilDue(), 0);
  frames = director->getTotalFrames();
  host_->waitForNextFrame(-1);
  EXPECT_EQ(director->getTotalFrames(), frames);
}

// The offline table played with the mouse: a click on a bid button of the
// picker, two on a hand card (the first raises it), Escape for the in-game
// menu; the window's close then leaves the game where it was for the next
// start.
TEST_F(DesktopAppTest, ClicksBidAndPlayACardEscapeOpensTheMenuAndTheNextStartResumes) {
  Frames(121);
  ASSERT_EQ(Screen(), "LoginScene");
  Click(ButtonCaptioned(" Play Offline"));
  ASSERT_TRUE(PumpUntil([&] { return TableShown(); }));
  ASSERT_EQ(Screen(), "GameScene");
  Frames(30);
  EXPECT_EQ(MatchesGolden("table-offline_960x640"), "");

  // The picker opens after the deal.
  ASSERT_TRUE(PumpUntil([&] { return offline_testing::BidButtonPoint(Table(), 3).has_value(); }));
  Frames(30);
  const vistrel::Vec2 button = *offline_testing::BidButtonPoint(Table(), 3);
  const std::unique_ptr<vistrel::Image> picking = Shot();
  ASSERT_TRUE(picking);
  ClickAt(button);
  Frames(3);
  // The bid is marked on the picker; the table takes it and the picker goes.
  const std::unique_ptr<vistrel::Image> bid = Shot();
  ASSERT_TRUE(bid);
  EXPECT_GT(ChangedWithin(*picking, *bid, BoxAround(button, 20)), 0);
  ASSERT_TRUE(PumpUntil([&] { return MyBid() == 3; }));
  ASSERT_TRUE(PumpUntil([&] { return Table()->getChildByTag(SelectCall::kTag) == nullptr; }));

  // The player's turn: a playable card, clicked where it shows.
  ASSERT_TRUE(PumpUntil([&] {
    const TarsuGame* game = controller_->getViewController()->getTarsuGame();
    return game && game->getGameState() == STATE_MY_TURN && !offline_testing::UndimmedHandCards(Table()).empty();
  }));
  Frames(10);
  const std::vector<int> dealt = Hand();
  const int chosen = offline_testing::UndimmedHandCards(Table()).front();
  TarsuCard* card = offline_testing::HandCard(Table(), chosen);
  const std::optional<vistrel::Vec2> point = offline_testing::VisiblePoint(card);
  ASSERT_TRUE(point);
  ClickAt(*point);
  ASSERT_TRUE(PumpUntil([&] { return controller_->getViewController()->getSelectedCard() == card; }));
  const std::optional<vistrel::Vec2> raised = offline_testing::VisiblePoint(card);
  ASSERT_TRUE(raised);
  ClickAt(*raised);
  ASSERT_TRUE(PumpUntil([&] {
    const std::vector<TarsuCard*>& floor = Table()->getFloorCards();
    return std::find(floor.begin(), floor.end(), card) != floor.end();
  }));
  std::vector<int> left = dealt;
  left.erase(std::find(left.begin(), left.end(), chosen));
  EXPECT_EQ(Hand(), left);
  // The card lands on the table, as the window shows it.
  Frames(60);
  EXPECT_TRUE(ShotIsTheScene());

  // Escape: the in-game menu over the table.
  const std::unique_ptr<vistrel::Image> table = Shot();
  ASSERT_TRUE(table);
  x_->key("Escape");
  MenuLayer* menu = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    for (vistrel::Node* child : Table()->getChildren()) {
      if (auto* found = dynamic_cast<MenuLayer*>(child)) menu = found;
    }
    return menu != nullptr;
  }));
  Frames(30);
  ASSERT_NE(menu->getPanel(), nullptr);
  const std::unique_ptr<vistrel::Image> menuShown = Shot();
  ASSERT_TRUE(menuShown);
  const vistrel::Size panel = menu->getPanel()->getContentSize();
  EXPECT_GT(ChangedWithin(*table, *menuShown, WindowBox(menu->getPanel())),
            static_cast<int>(panel.width * panel.height / 2));
  EXPECT_TRUE(ShotIsTheScene());

  // Closed: the next start resumes the hand that was left.
  x_->askToClose();
  EXPECT_FALSE(PumpUntil([] { return false; }));
  EXPECT_TRUE(SaveExists());
  Restart();
  ASSERT_TRUE(PumpUntil([&] { return TableShown() && Hand().size() == left.size(); }));
  EXPECT_EQ(Screen(), "GameScene");
  std::vector<int> resumed = Hand();
  std::sort(resumed.begin(), resumed.end());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(resumed, left);
}

TEST_F(DesktopAppTest, TypedNameEscapeAsTheBackKeyAndAQuitWithoutSave) {
  Frames(121);
  ASSERT_EQ(Screen(), "LoginScene");
  // The guest button acts on the press.
  Click(ButtonCaptioned("Guest User "));
  ASSERT_TRUE(PumpUntil([] { return Screen() == "GuestLogin"; }));
  Frames(30);
  EXPECT_EQ(MatchesGolden("guest-signup_960x640"), "");

  // The name box takes the window's typed text.
  auto* box = dynamic_cast<vistrel::ui::EditBox*>(
      RunningMainLayer()->getChildren().front()->getChildByTag(GuestLogin::kNameBoxTag));
  ASSERT_NE(box, nullptr);
  Click(box);
  ASSERT_TRUE(PumpUntil([&] { return box->isEditing(); }));
  for (const char* key : {"a", "n", "n"}) x_->key(key);
  ASSERT_TRUE(PumpUntil([&] { return std::string(box->getText()) == "Ann"; }));

  // Escape while editing ends the editing only; then it leaves the screen.
  x_->key("Escape");
  ASSERT_TRUE(PumpUntil([&] { return !box->isEditing(); }));
  EXPECT_EQ(Screen(), "GuestLogin");
  x_->key("Escape");
  ASSERT_TRUE(PumpUntil([] { return Screen() == "LoginScene"; }));

  // On the login scene it quits: the director ends, nothing is saved.
  x_->key("Escape");
  EXPECT_FALSE(PumpUntil([] { return false; }));
  EXPECT_TRUE(host_->ended());
  EXPECT_FALSE(host_->closed());
  EXPECT_FALSE(SaveExists());

  // Nothing saved: the next start shows the splash.
  Restart();
  Frame();
  EXPECT_EQ(Screen(), "ShowSplash");
}

// A 4:3 window: the design width is kept and the mouse is mapped through
// the scale.
class DesktopAppTallTest : public DesktopAppTest {
 protected:
  DesktopAppTallTest() : DesktopAppTest(vistrel::Size(1280, 960)) {}
};

TEST_F(DesktopAppTallTest, TheLoginSceneAndItsOfflineButtonOnA4To3Window) {
  Frames(150);
  ASSERT_EQ(Screen(), "LoginScene");
  EXPECT_EQ(MatchesGolden("login_1280x960"), "");
  Click(ButtonCaptioned(" Play Offline"));
  ASSERT_TRUE(PumpUntil([&] { return TableShown(); }));
  EXPECT_EQ(Screen(), "GameScene");
}

// The home screen's settings and profile buttons open their screens in the
// window too: the host carries the screens that fill the controller's hooks.
TEST(DesktopHostTest, TheHomeScreenReachesTheSettingsAndProfileScreens) {
  const AppController::LobbyHooks& hooks = AppController::DefaultLobbyHooks();
  EXPECT_TRUE(hooks.createSettingLayer);
  EXPECT_TRUE(hooks.createUserProfileLayer);
}

}  // namespace
