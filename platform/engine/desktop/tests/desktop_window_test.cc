// The desktop window under a virtual X server: input is sent through the X
// server's event queue (XTEST) and must reach the engine as a phone's
// touches and keys; what the window shows is read back from the server.
#include "platform/engine/desktop/desktop_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/desktop/testing/virtual_display.h"
#include "platform/engine/desktop/testing/x_client.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/glview.h"
#include "platform/engine/image.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/scene.h"
#include "platform/engine/soft_keyboard.h"
#include "platform/engine/testing/engine_test_support.h"

namespace vistrel {
namespace {

using testing::ScopedEngine;
using testing::VirtualDisplay;
using testing::XClient;

// Drives a real window on a private X server: x_ sends input and reads pixels as a separate
// client, pumpUntil() moves the events through the window into the engine, and listeners on the
// scene record what arrives. The server is shared by the suite, while engine, window and client
// are made anew for each test. The scene is one solid colour, so a pixel read tells frame from
// bar. As the server answers asynchronously, tests wait for a condition, or settle() for a while
// to show that nothing more comes.
constexpr char kTitle[] = "desktop-window-test";

// The lifecycle callbacks the window sends.
class CountingApp : public Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override { ++background; }
  void applicationWillEnterForeground() override { ++foreground; }
  int background = 0;
  int foreground = 0;
};

// Logs each callback as one string, so that a test compares kinds, contents and order in a single
// check.
class RecordingKeyboardClient : public SoftKeyboardClient {
 public:
  void keyboardInsertText(const std::string& character) override { log.push_back("text " + character); }
  void keyboardDeleteBackward() override { log.push_back("backspace"); }
  void keyboardReturn() override { log.push_back("return"); }
  std::vector<std::string> log;
};

struct TouchRecord {
  std::string phase;
  Vec2 where;
};

class DesktopWindowTest : public ::testing::Test {
 protected:
  // Started once for the suite, as starting a server is slow compared with a test; SetUp() reports
  // a failure through ok().
  static void SetUpTestSuite() { display_ = new VirtualDisplay(); }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(display_->ok()) << display_->error();
    engine_ = std::make_unique<ScopedEngine>(Size(480, 320));
    std::string error;
    window_ = DesktopWindow::open(Size(480, 320), kTitle, &error);
    ASSERT_TRUE(window_) << error;
    // Points and pixels differ on purpose: at 960 x 640 points on 480 x 320 pixels, a missed
    // conversion shows up as a factor of two.
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(960, 640, ResolutionPolicy::FIXED_HEIGHT);
    x_ = std::make_unique<XClient>(display_->name());
    ASSERT_TRUE(x_->connected());
    // The window must be mapped before input is aimed at it, and the server maps it some time
    // after open() returns.
    ASSERT_TRUE(pumpUntil([&] { return x_->findWindow(kTitle); }));

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(200, 40, 40, 255)));
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](Touch* t, Event*) {
      touches_.push_back({"began", t->getLocation()});
      // Claims the touch; a listener that returns false gets no moves and no end.
      return true;
    };
    touch->onTouchMoved = [this](Touch* t, Event*) { touches_.push_back({"moved", t->getLocation()}); };
    touch->onTouchEnded = [this](Touch* t, Event*) { touches_.push_back({"ended", t->getLocation()}); };
    touch->onTouchCancelled = [this](Touch* t, Event*) { touches_.push_back({"cancelled", t->getLocation()}); };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](EventKeyboard::KeyCode code, Event*) {
      keys_.push_back("pressed " + std::to_string(static_cast<int>(code)));
    };
    keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) {
      keys_.push_back("released " + std::to_string(static_cast<int>(code)));
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    Director::getInstance()->runWithScene(scene);
    // Lets the events of the window's own opening pass before the test sends any.
    settle();
  }

  void TearDown() override {
    SoftKeyboard::getInstance()->setClient(nullptr);
    x_.reset();
    // The window goes before the engine, because its destructor detaches the wake hook from the
    // director's scheduler.
    window_.reset();
    engine_.reset();
  }

  // Pumps the window and steps frames until |done| holds, for at most five
  // seconds of real time (the X server answers asynchronously).
  bool pumpUntil(const std::function<bool()>& done, int millis = 5000) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (std::chrono::steady_clock::now() < limit) {
      // Has the server finish the client's requests first, so that the events they cause are on
      // their way to the window.
      if (x_) x_->sync();
      last_events_ = window_->pumpEvents(&app_);
      // Kept across rounds, since last_events_ is replaced by each pump and would lose a close
      // seen earlier.
      closed_ = closed_ || last_events_.closed;
      if (engine_) engine_->frames().stepFrame();
      // Tested after pumping and stepping, so the condition is checked at least once with fresh
      // state.
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // Pumps for a moment: long enough for the server's events to arrive.
  void settle() { pumpUntil([] { return false; }, 300); }

  static VirtualDisplay* display_;
  std::unique_ptr<ScopedEngine> engine_;
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<XClient> x_;
  CountingApp app_;
  DesktopWindow::Events last_events_;
  bool closed_ = false;
  std::vector<TouchRecord> touches_;
  std::vector<std::string> keys_;
};

VirtualDisplay* DesktopWindowTest::display_ = nullptr;

TEST_F(DesktopWindowTest, LeftButtonIsOneFingerInWorldCoordinates) {
  // 480 x 320 pixels show the 960 x 640 design: two points a pixel, y up.
  x_->pointerTo(100, 80);
  x_->button(true);
  x_->pointerTo(150, 100);
  x_->pointerTo(200, 120);
  x_->button(false);
  // Waits for the last phase and not for a count, as the number of moves delivered is not fixed.
  ASSERT_TRUE(pumpUntil([&] { return !touches_.empty() && touches_.back().phase == "ended"; }));
  ASSERT_GE(touches_.size(), 3u);
  EXPECT_EQ(touches_.front().phase, "began");
  // Pixel (100, 80) becomes x = 100 * 2 = 200 and y = 640 - 80 * 2 = 480.
  EXPECT_NEAR(touches_.front().where.x, 200, 0.5);
  EXPECT_NEAR(touches_.front().where.y, 480, 0.5);
  EXPECT_EQ(touches_[1].phase, "moved");
  // Pixel (200, 120) becomes x = 400 and y = 640 - 240 = 400.
  EXPECT_NEAR(touches_.back().where.x, 400, 0.5);
  EXPECT_NEAR(touches_.back().where.y, 400, 0.5);
  // Whatever lies between the first and the last record must be a move: no second press, no early
  // end.
  for (size_t i = 1; i + 1 < touches_.size(); ++i) EXPECT_EQ(touches_[i].phase, "moved");

  // Motion with the button up is no touch.
  touches_.clear();
  x_->pointerTo(10, 10);
  x_->pointerTo(20, 20);
  settle();
  EXPECT_TRUE(touches_.empty());
}

TEST_F(DesktopWindowTest, ResizedWindowShowsTheFrameScaledBetweenBars) {
  // The window stays on the 1280 pixels wide screen: 400 + 880.
  x_->resize(880, 480);
  int width = 0, height = 0;
  // Waits for both views of the size: the server's, and the window's own, which follows once SDL
  // has read the event.
  ASSERT_TRUE(pumpUntil([&] {
    return x_->size(&width, &height) && width == 880 && height == 480 && window_->windowSize().width == 880;
  }));
  // As the frame loop does: the drawable may take the new size a frame late.
  for (int i = 0; i < 3; ++i) {
    window_->pumpEvents(&app_);
    window_->present();
  }
  x_->sync();
  // Scaled by 1.5 to 720 x 480, centred: bars 80 pixels wide.
  EXPECT_EQ(x_->shownPixel(40, 240), 0x000000u);
  // The layer's colour (200, 40, 40) in hex. The frame spans x from 80 to 799, so 90 and 790 lie
  // just inside and 840 on the right bar.
  EXPECT_EQ(x_->shownPixel(90, 240), 0xc82828u);
  EXPECT_EQ(x_->shownPixel(790, 240), 0xc82828u);
  EXPECT_EQ(x_->shownPixel(840, 240), 0x000000u);
  // The frame pixel (100, 160) is at 80 + 150, 240: world (200, 320).
  x_->pointerTo(230, 240);
  x_->button(true);
  x_->button(false);
  ASSERT_TRUE(pumpUntil([&] { return touches_.size() >= 2; }));
  EXPECT_NEAR(touches_.front().where.x, 200, 1);
  EXPECT_NEAR(touches_.front().where.y, 320, 1);
  // A press on a bar touches nothing.
  touches_.clear();
  x_->pointerTo(40, 240);
  x_->button(true);
  x_->button(false);
  settle();
  // The release must stay silent too, as no finger went down.
  EXPECT_TRUE(touches_.empty());
}

TEST_F(DesktopWindowTest, FocusLostCancelsTheFinger) {
  x_->pointerTo(100, 100);
  x_->button(true);
  ASSERT_TRUE(pumpUntil([&] { return !touches_.empty(); }));
  // The window has to hold the focus before it can lose it: without this step focusNothing() might
  // cause no event at all.
  x_->focusWindow();
  settle();
  x_->focusNothing();
  ASSERT_TRUE(pumpUntil([&] { return touches_.back().phase == "cancelled"; }));
  x_->button(false);
  settle();
  // The late release of the button must add no "ended" after the cancel.
  EXPECT_EQ(touches_.back().phase, "cancelled");
}

TEST_F(DesktopWindowTest, EscapeIsTheBackKeyOnce) {
  x_->key("Escape");
  ASSERT_TRUE(pumpUntil([&] { return keys_.size() >= 2; }));
  // Leaves time for a surplus key event to arrive, which the exact comparison would then catch.
  settle();
  EXPECT_EQ(keys_, (std::vector<std::string>{"pressed 6", "released 6"}));
}

TEST_F(DesktopWindowTest, TypedTextReachesTheFieldBeingEdited) {
  RecordingKeyboardClient field;
  // No field: typing reaches nothing.
  x_->key("a");
  // Lets the "a" pass through while no field is open, so it cannot turn up in the log later.
  settle();
  SoftKeyboard::getInstance()->setClient(&field);
  // This pump switches SDL's text input on. A "b" sent before it could arrive as a bare key and be
  // lost.
  window_->pumpEvents(&app_);
  x_->key("b");
  x_->key("c");
  x_->key("BackSpace");
  x_->key("Return");
  ASSERT_TRUE(pumpUntil([&] { return field.log.size() >= 4; }));
  EXPECT_EQ(field.log, (std::vector<std::string>{"text b", "text c", "backspace", "return"}));
}

TEST_F(DesktopWindowTest, MinimisingAndRestoringAreBackgroundAndForeground) {
  x_->setHidden(true);
  ASSERT_TRUE(pumpUntil([&] { return app_.background == 1; }));
  x_->setHidden(false);
  ASSERT_TRUE(pumpUntil([&] { return app_.foreground == 1; }));
  // Coming back must not count as another trip to the background.
  EXPECT_EQ(app_.background, 1);
}

TEST_F(DesktopWindowTest, CloseButtonEndsThePump) {
  EXPECT_FALSE(closed_);
  x_->askToClose();
  // SDL may report the close as a window event, as a quit or as both; each of them sets the same
  // flag.
  EXPECT_TRUE(pumpUntil([&] { return closed_; }));
}

TEST_F(DesktopWindowTest, PresentShowsTheSceneAndKeepsItAsScreenshot) {
  const std::string path = engine_->writablePath() + "shot.png";
  // Nothing has been drawn yet, as pumpUntil() pumps and steps but does not present.
  EXPECT_FALSE(window_->saveScreenshot(path));
  window_->present();
  x_->sync();
  EXPECT_EQ(x_->shownPixel(240, 160), 0xc82828u);
  ASSERT_TRUE(window_->saveScreenshot(path));
  Image* image = new Image();
  ASSERT_TRUE(image->initWithImageFile(path));
  EXPECT_EQ(image->getWidth(), 480);
  EXPECT_EQ(image->getHeight(), 320);
  const unsigned char* data = image->getData();
  // The file's first pixel, red, green and blue in that order, so swapped channels would fail
  // here.
  EXPECT_EQ(data[0], 200);
  EXPECT_EQ(data[1], 40);
  EXPECT_EQ(data[2], 40);
  image->release();
}

TEST_F(DesktopWindowTest, AnUnchangedFrameIsNotShownAndAQueuedFunctionEndsAWait) {
  // The first frames are shown whatever they hold: the window was mapped.
  int shown = 0;
  while (window_->present() && shown < 10) ++shown;
  EXPECT_LT(shown, 10);
  const uint64_t frames = window_->shownFrames();
  EXPECT_FALSE(window_->present());
  EXPECT_EQ(window_->shownFrames(), frames);
  // A change is shown, once.
  LayerColor* patch = LayerColor::create(Color4B(40, 200, 40, 255), 100, 100);
  Director::getInstance()->getRunningScene()->addChild(patch);
  // The new layer is the only change, so the first call shows it and the second finds nothing to
  // do.
  EXPECT_TRUE(window_->present());
  EXPECT_FALSE(window_->present());
  x_->sync();
  // The patch of 100 x 100 points covers 50 x 50 pixels in the lower left corner, rows 270 to 319,
  // so (20, 300) is inside it and the middle of the window is not.
  EXPECT_EQ(x_->shownPixel(20, 300), 0x28c828u);
  EXPECT_EQ(x_->shownPixel(240, 160), 0xc82828u);
  // A wait of a minute ends when another thread queues a function.
  std::thread other([] {
    // Gives the main thread time to be inside the wait when the function is queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Director::getInstance()->getScheduler()->performFunctionInMainThread([] {});
  });
  const auto start = std::chrono::steady_clock::now();
  window_->waitEvents(60);
  const auto waited = std::chrono::steady_clock::now() - start;
  // Joined before the count is checked, so the function has certainly been queued by then.
  other.join();
  // Far below the minute asked for and far above the 50 ms needed, so a slow machine still passes.
  EXPECT_LT(waited, std::chrono::seconds(20));
  EXPECT_EQ(Director::getInstance()->getScheduler()->runFunctionsToPerform(), 1u);
}

TEST(DesktopWindowNoDisplay, OpenFailsWithAReason) {
  const char* display = std::getenv("DISPLAY");
  // Copied, since the pointer from getenv() need not survive the unsetenv() below.
  const std::string saved = display != nullptr ? display : "";
  // All three have to go: any one of them would let open() get past its first display check.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  ScopedEngine engine(Size(480, 320));
  std::string error;
  EXPECT_FALSE(DesktopWindow::open(Size(480, 320), kTitle, &error));
  EXPECT_NE(error.find("no display"), std::string::npos);
  // Refused for its width of 0, before the display is looked at.
  EXPECT_FALSE(DesktopWindow::open(Size(0, 320), kTitle, &error));
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
}  // namespace vistrel
