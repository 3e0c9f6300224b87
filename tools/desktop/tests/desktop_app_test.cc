// The app's own screens in the desktop host's window under a virtual X
// server. Input goes through the X server's event queue (XTEST and the window
// manager's messages) and reaches the app through the window; frames run on
// the virtual clock, so the splash's two seconds are exact. The checks look at
// the running scene's type, not at the table's pixels.
#include "tools/desktop/desktop_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Classes/AppController.h"
#include "Classes/Generator.h"
#include "Classes/GuestLogin.h"
#include "Classes/JsonReadAndWrite.h"
#include "Classes/MainApp.h"
#include "Classes/RunningMainLayer.h"
#include "platform/android/storage/ProtectedStorage.h"
#include "platform/engine/desktop/desktop_window.h"
#include "platform/engine/desktop/testing/virtual_display.h"
#include "platform/engine/desktop/testing/x_client.h"
#include "platform/engine/director.h"
#include "platform/engine/edit_box.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/glview.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/soft_keyboard.h"
#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/testing/golden_picture.h"
#include "shared/session/cjabber.h"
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
  // A left click in the middle of |node|, through the X server.
  void Click(vistrel::Node* node) {
    ASSERT_NE(node, nullptr);
    int x = 0, y = 0;
    const vistrel::Size size = node->getContentSize();
    WindowPoint(node->convertToWorldSpace(vistrel::Vec2(size.width / 2, size.height / 2)), &x, &y);
    x_->pointerTo(x, y);
    x_->button(true);
    x_->button(false);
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

  // The frame the window shows, as the program's screenshot writes it,
  // against the renderer's golden picture.
  std::string MatchesGolden(const std::string& name) {
    host_->saveScreenshot();
    vistrel::Image image;
    if (!image.initWithImageFile(engine_.writablePath() + "/shot.png")) return "no screenshot";
    return vistrel::testing::compareWithGolden(image, FENN_GOLDEN_DIR, name);
  }

  // The offline table is the controller's current one, with its screen.
  bool TableShown() const {
    return controller_->isPlayingOffline() && dynamic_cast<Generator*>(controller_->getCurrentGame()) &&
           controller_->getViewController();
  }
  // The table screen's scene is running; a view controller that runs no
  // scene leaves |before| on display.
  static void ExpectTableScene(const std::string& before) {
    const std::string screen = Screen();
    EXPECT_TRUE(screen == "GameScene" || screen == before) << screen;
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
  ExpectTableScene("LoginScene");
  Frames(120);

  // Minimised and restored: the background (with its save) and back.
  x_->setHidden(true);
  ASSERT_TRUE(PumpUntil([&] { return controller_->IsApplicationRunningInBackground(); }));
  EXPECT_TRUE(SaveExists());
  x_->setHidden(false);
  ASSERT_TRUE(PumpUntil([&] { return !controller_->IsApplicationRunningInBackground(); }));
  EXPECT_TRUE(TableShown());
  ExpectTableScene("LoginScene");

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
  ExpectTableScene("");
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
  ExpectTableScene("LoginScene");
}

}  // namespace
