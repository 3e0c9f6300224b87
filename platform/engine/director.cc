// The director and the frame.
#include "platform/engine/director.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>

#include "platform/engine/sprite_frame_cache.h"
#include "talk/base/timeutils.h"

namespace vistrel {

namespace {
// Other threads reach the director only to post to the main-thread queue.
std::atomic<Director*> g_director{nullptr};
// Held for creating the director and for clearing the pointer. Plain reads go through the atomic
// and take no lock.
std::mutex g_create_mutex;
}  // namespace

Director* Director::getInstance() {
  Director* director = g_director.load(std::memory_order_acquire);
  if (director != nullptr) return director;
  std::lock_guard<std::mutex> lock(g_create_mutex);
  // Looked up again under the lock, because another thread may have created the director between
  // the first load and the lock. The release store pairs with the acquire loads, so a thread that
  // sees the pointer also sees a fully constructed director.
  director = g_director.load(std::memory_order_acquire);
  if (director == nullptr) {
    director = new Director();
    g_director.store(director, std::memory_order_release);
  }
  return director;
}

Director* Director::peekInstance() { return g_director.load(std::memory_order_acquire); }

void Director::destroyInstance() {
  Director* director = g_director.load(std::memory_order_acquire);
  if (director == nullptr) return;
  // The scenes leave while the director is still reachable: their exit code
  // reaches the scheduler and dispatcher through getInstance().
  director->purge();
  AutoreleasePool::getInstance()->clear();
  SpriteFrameCache::destroyInstance();
  {
    std::lock_guard<std::mutex> lock(g_create_mutex);
    // Cleared before the delete, so peekInstance() gives null while the members are being
    // destroyed.
    g_director.store(nullptr, std::memory_order_release);
  }
  delete director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      dispatcher_(std::make_unique<EventDispatcher>()),
      textures_(std::make_unique<TextureCache>()),
      actions_(std::make_unique<ActionManager>()) {}

Director::~Director() {
  if (view_ != nullptr) view_->release();
}

void Director::setOpenGLView(GLView* view) {
  if (view == view_) return;
  if (view != nullptr) view->retain();
  if (view_ != nullptr) view_->release();
  view_ = view;
}

void Director::setAnimationInterval(double interval) {
  // Zero, negative and NaN intervals fail this test and leave the previous value in place.
  if (interval > 0) animation_interval_ = interval;
}

Size Director::getWinSize() const { return view_ != nullptr ? view_->getDesignResolutionSize() : Size(); }
Size Director::getVisibleSize() const { return view_ != nullptr ? view_->getVisibleSize() : Size(); }
Vec2 Director::getVisibleOrigin() const { return view_ != nullptr ? view_->getVisibleOrigin() : Vec2(); }

void Director::runWithScene(Scene* scene) {
  if (scene == nullptr) return;
  if (stack_.empty()) {
    pushScene(scene);
  } else {
    replaceScene(scene);
  }
  startAnimation();
}

void Director::replaceScene(Scene* scene) {
  if (scene == nullptr) return;
  if (stack_.empty()) {
    pushScene(scene);
    return;
  }
  // Retained before the old top is released, so replacing the top scene with itself cannot drop
  // its last reference. The running scene also has a reference of its own from setNextScene(), so
  // it lives on until it has exited.
  scene->retain();
  stack_.back()->release();
  stack_.back() = scene;
  next_ = scene;
}

void Director::pushScene(Scene* scene) {
  if (scene == nullptr) return;
  scene->retain();
  stack_.push_back(scene);
  next_ = scene;
}

void Director::popScene() {
  if (stack_.empty()) return;
  // With three scenes this asks for level 2 and pops one. With a single scene it asks for level 0,
  // which ends the director.
  popToSceneStackLevel(static_cast<int>(stack_.size()) - 1);
}

void Director::popToSceneStackLevel(int level) {
  if (level <= 0) {
    end();
    return;
  }
  if (static_cast<size_t>(level) >= stack_.size()) return;
  while (stack_.size() > static_cast<size_t>(level)) {
    stack_.back()->release();
    stack_.pop_back();
  }
  // A push undone before the next frame leaves next_ equal to running_, and setNextScene() then
  // does nothing: the pushed scene never enters.
  next_ = stack_.back();
}

void Director::purgeCachedData() {
  SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
  textures_->removeUnusedTextures();
}

void Director::pause() { paused_ = true; }

void Director::resume() {
  if (!paused_) return;
  paused_ = false;
  next_delta_zero_ = true;
}

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
  if (animating_) return;
  animating_ = true;
  next_delta_zero_ = true;
}

// Only sets a flag, so code inside a frame can call it without the running scene being torn down
// beneath it. The next step() does the purge.
void Director::end() { end_requested_ = true; }

void Director::setNextScene() {
  Scene* old = running_;
  Scene* next = next_;
  // Cleared before the enter and exit calls below, so a scene change requested from one of them is
  // kept for the following frame.
  next_ = nullptr;
  if (next == old) return;
  running_ = next;
  if (next != nullptr) next->retain();
  if (old != nullptr) {
    old->onExitTransitionDidStart();
    old->onExit();
    // A scene still on the stack (below a pushed one) keeps its schedules.
    if (std::find(stack_.begin(), stack_.end(), old) == stack_.end()) old->cleanup();
    old->release();
  }
  if (next != nullptr) {
    next->onEnter();
    next->onEnterTransitionDidFinish();
  }
}

// Reached from step() after end(), and from destroyInstance(). A second run finds no running scene
// and an empty stack. Nothing resets ended_, so this director runs no more frames.
void Director::purge() {
  end_requested_ = false;
  ended_ = true;
  animating_ = false;
  next_ = nullptr;
  if (running_ != nullptr) {
    Scene* old = running_;
    running_ = nullptr;
    old->onExitTransitionDidStart();
    old->onExit();
    old->cleanup();
    old->release();
  }
  std::vector<Scene*> stack;
  // The releases may destroy scenes. With the stack swapped out first, code they run sees depth 0
  // and cannot alter the vector being walked.
  stack.swap(stack_);
  for (Scene* scene : stack) scene->release();
}

bool Director::mainLoop() {
  const int64_t now = talk_base::TimeNanos();
  float dt = 0;
  if (have_last_frame_) {
    // A clock that went backwards counts as no time. The division is done in double before
    // narrowing: 50,000,000 ns gives 0.05.
    dt = static_cast<float>(static_cast<double>(std::max<int64_t>(0, now - last_frame_nanos_)) /
                            talk_base::kNumNanosecsPerSec);
  }
  last_frame_nanos_ = now;
  have_last_frame_ = true;
  return step(dt);
}

double Director::secondsUntilDue() const {
  if (ended_) return std::numeric_limits<double>::infinity();
  // The tests follow what step() does: an end request is served even with the animation stopped,
  // and a scene change or a queued function even while paused.
  if (end_requested_) return 0;
  if (!animating_) return std::numeric_limits<double>::infinity();
  if (next_ != nullptr || scheduler_->pendingFunctionCount() > 0) return 0;
  if (paused_) return std::numeric_limits<double>::infinity();
  if (actions_->hasActionsToStep()) return 0;
  return scheduler_->secondsUntilDue();
}

bool Director::step(float dt) {
  if (ended_) return false;
  if (end_requested_) {
    purge();
    AutoreleasePool::getInstance()->clear();
    return false;
  }
  if (!animating_) return false;
  if (next_delta_zero_ || dt < 0) {
    dt = 0;
    next_delta_zero_ = false;
  }
  delta_ = dt;
  if (!paused_) actions_->update(dt);
  if (next_ != nullptr) setNextScene();
  scheduler_->runFunctionsToPerform();
  // paused_ is read again here, so a pause() from an action, an entering scene or a queued
  // function already holds back the timers of this frame.
  if (!paused_) scheduler_->update(dt);
  ++total_frames_;
  AutoreleasePool::getInstance()->clear();
  return true;
}

}  // namespace vistrel
