// Test support for the engine.
#include "platform/engine/testing/engine_test_support.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/node.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/soft_keyboard.h"
#include "platform/engine/touch_input.h"
#include "platform/engine/web_view.h"

namespace vistrel {
namespace testing {

namespace {

constexpr int64_t kFramesPerSecond = 60;

std::string number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), "%.2f", value);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out.push_back(c);
  }
  return out + "\"";
}

void dumpInto(const Node* node, int depth, std::string& out) {
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += node->getTypeName();
  out += " tag=" + std::to_string(node->getTag());
  out += " name=" + quoted(node->getName());
  out += " pos=(" + number(node->getPositionX()) + "," + number(node->getPositionY()) + ")";
  out += " size=(" + number(node->getContentSize().width) + "," + number(node->getContentSize().height) + ")";
  out += " z=" + std::to_string(node->getLocalZOrder());
  out += " visible=" + std::to_string(node->isVisible() ? 1 : 0);
  out += " opacity=" + std::to_string(node->getOpacity());
  node->describeContent(out);
  out += "\n";
  for (const Node* child : node->getChildren()) dumpInto(child, depth + 1, out);
}

}  // namespace

void FrameDriver::stepFrame() {
  const int64_t before = frames_ * talk_base::kNumNanosecsPerSec / kFramesPerSecond;
  ++frames_;
  const int64_t after = frames_ * talk_base::kNumNanosecsPerSec / kFramesPerSecond;
  clock_.AdvanceTimeNanos(after - before);
  Director::getInstance()->mainLoop();
}

void FrameDriver::stepFrames(int frames) {
  for (int i = 0; i < frames; ++i) stepFrame();
}

void FrameDriver::advanceSeconds(double seconds) {
  stepFrames(static_cast<int>(std::llround(seconds * kFramesPerSecond)));
}

bool FrameDriver::runUntil(const std::function<bool()>& condition, double limit_seconds) {
  const int64_t limit = std::llround(limit_seconds * kFramesPerSecond);
  for (int64_t i = 0; i < limit; ++i) {
    if (condition()) return true;
    stepFrame();
  }
  return condition();
}

ScopedEngine::ScopedEngine(const Size& frame) : clock_(std::make_unique<talk_base::ScopedFakeClock>()) {
  frames_ = std::make_unique<FrameDriver>(*clock_);
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/vistrel-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) std::perror("vistrel: mkdtemp");
  writable_path_ = pattern + "/";
  previous_writable_path_ = FileUtils::getInstance()->getWritablePath();
  FileUtils::getInstance()->setWritablePath(writable_path_);
  SettingsStore::destroyInstance();
  Director::destroyInstance();
  Director* director = Director::getInstance();
  director->setOpenGLView(GLView::createWithRect("test", Rect(0, 0, frame.width, frame.height)));
  frames_->stepFrame();
}

ScopedEngine::~ScopedEngine() {
  TouchInput::getInstance()->reset();
  Director::destroyInstance();
  SettingsStore::destroyInstance();
  FileUtils::getInstance()->setWritablePath(previous_writable_path_);
  std::error_code ec;
  std::filesystem::remove_all(writable_path_, ec);
}

void touchBegan(int id, const Vec2& world) { TouchInput::getInstance()->began(id, world); }

void touchMoved(int id, const Vec2& world) { TouchInput::getInstance()->moved(id, world); }

void touchEnded(int id, const Vec2& world) { TouchInput::getInstance()->ended(id, world); }

void touchCancelled(int id, const Vec2& world) { TouchInput::getInstance()->cancelled(id, world); }

void tap(const Vec2& world, int id) {
  touchBegan(id, world);
  touchEnded(id, world);
}

void keyPressed(EventKeyboard::KeyCode code) {
  EventKeyboard event(code, true);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void keyReleased(EventKeyboard::KeyCode code) {
  EventKeyboard event(code, false);
  Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void pressKey(EventKeyboard::KeyCode code) {
  keyPressed(code);
  keyReleased(code);
}

void typeText(const std::string& utf8) { SoftKeyboard::getInstance()->typeText(utf8); }

void pressBackspace() { SoftKeyboard::getInstance()->deleteBackward(); }

void pressDone() { SoftKeyboard::getInstance()->pressReturn(); }

bool settleWebViews() {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  for (;;) {
    scheduler->runFunctionsToPerform();
    if (ui::WebView::getUnansweredCount() == 0) return true;
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::yield();
  }
}

std::string dumpNodeTree(const Node* root) {
  std::string out;
  if (root != nullptr) dumpInto(root, 0, out);
  return out;
}

}  // namespace testing
}  // namespace vistrel
