// The director: the GL view, the scene stack and the frame.
#ifndef PLATFORM_ENGINE_DIRECTOR_H_
#define PLATFORM_ENGINE_DIRECTOR_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/action_manager.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/glview.h"
#include "platform/engine/scene.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/texture_cache.h"

namespace vistrel {

// One per process, created on first use (from any thread). The caller's main loop steps the
// frames. A frame, in order: the actions advance (not while paused), the
// pending scene change takes effect, the main-thread queue is drained, the
// scheduler runs (not while paused), and the autorelease pool is drained.
// Actions go first so that an action started anywhere in a frame counts its
// time from the next frame on. Main thread only, except the scheduler's
// main-thread queue.
class Director {
 public:
  static Director* getInstance();
  // The director when there is one; never creates it.
  static Director* peekInstance();
  // Ends the running scene, drops the sprite-frame cache and deletes the
  // director with its texture cache (tests use this to start afresh). The
  // next getInstance() makes a new one.
  static void destroyInstance();

  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  GLView* getOpenGLView() const { return view_; }
  // Retains |view|.
  void setOpenGLView(GLView* view);

  // Seconds per frame that the main loop aims at.
  void setAnimationInterval(double interval);
  double getAnimationInterval() const { return animation_interval_; }

  // The effective design resolution; zero without a GL view.
  Size getWinSize() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;

  // Scene changes take effect at the start of the next frame; when several
  // are asked for before it, the last one wins.
  // The first scene; with a scene already there it replaces the top one.
  void runWithScene(Scene* scene);
  // Replaces the top of the stack (or starts the stack when it is empty).
  // The replaced scene is cleaned up when it leaves.
  void replaceScene(Scene* scene);
  void pushScene(Scene* scene);
  // Pops the top scene; popping the last one ends the director.
  void popScene();
  // Pops until |level| scenes remain; level 0 ends the director.
  void popToSceneStackLevel(int level);
  size_t getSceneStackDepth() const { return stack_.size(); }
  // The scene that entered last; null before the first frame.
  Scene* getRunningScene() const { return running_; }

  // A paused director skips the scheduler's timers; the queue still drains.
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  // Without animation no frame runs at all (the app in the background).
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const { return animating_; }
  // Asks the app to quit: at the next frame the running scene leaves, the
  // stack is emptied and no frame runs any more.
  void end();
  bool isEnded() const { return ended_; }

  // One frame timed by the clock: dt is the clock's time since the previous
  // call. Returns true when a frame ran.
  bool mainLoop();
  // One frame of |dt| seconds. Returns true when a frame ran.
  bool step(float dt);
  // Seconds until a frame would do anything besides advancing time: 0 when
  // an action runs, a frame update is scheduled, a scene change, the end or
  // a queued function waits; else until the next timer is due (infinity
  // without one, and while no frame runs at all). A main loop may wait that
  // long, or until input arrives, before its next frame.
  double secondsUntilDue() const;

  Scheduler* getScheduler() const { return scheduler_.get(); }
  EventDispatcher* getEventDispatcher() const { return dispatcher_.get(); }
  TextureCache* getTextureCache() const { return textures_.get(); }
  ActionManager* getActionManager() const { return actions_.get(); }
  // Frees what the caches hold for nobody else: unused sprite frames first,
  // so that the textures only they held become unused too, then unused
  // textures.
  void purgeCachedData();
  uint64_t getTotalFrames() const { return total_frames_; }
  // The dt of the last frame.
  float getDeltaTime() const { return delta_; }
  // The next frame gets dt 0.
  void setNextDeltaTimeZero(bool zero) { next_delta_zero_ = zero; }

 private:
  Director();
  ~Director();
  void setNextScene();
  void purge();

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<EventDispatcher> dispatcher_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<ActionManager> actions_;
  GLView* view_ = nullptr;
  double animation_interval_ = 1.0 / 60;
  // Retained scenes, bottom first.
  std::vector<Scene*> stack_;
  Scene* running_ = nullptr;
  // The scene to enter at the next frame, when it differs from running_.
  Scene* next_ = nullptr;
  bool paused_ = false;
  bool animating_ = true;
  bool end_requested_ = false;
  bool ended_ = false;
  bool next_delta_zero_ = true;
  int64_t last_frame_nanos_ = 0;
  bool have_last_frame_ = false;
  float delta_ = 0;
  uint64_t total_frames_ = 0;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_DIRECTOR_H_
