// A task: a small state machine stepped by its task runner, with a time-out.
#ifndef TALK_BASE_TASK_H_
#define TALK_BASE_TASK_H_

#include <cstdint>
#include <string>

#include "talk/base/sigslot.h"
#include "talk/base/taskparent.h"

namespace talk_base {

// A unit of work that its runner steps while it is not blocked. Each step
// calls Process with the current state and moves to the state it returns;
// BLOCKED keeps the state and waits for Wake. DONE and ERROR end the task:
// it is stopped (its children are aborted) and its runner deletes it.
// A task belongs to its creator until Start, and to its runner from then on.
class Task : public TaskParent {
 public:
  // Task states; a derived task numbers its own from STATE_NEXT on.
  enum {
    STATE_BLOCKED = -1,
    STATE_INIT = 0,
    STATE_START = 1,
    STATE_DONE = 2,
    STATE_ERROR = 3,
    STATE_RESPONSE = 4,
    STATE_NEXT = 5,  // first of a derived task's own states
  };

  explicit Task(TaskParent* parent);
  ~Task() override;

  // A number unique to this task in the process.
  int32_t unique_id() const { return unique_id_; }

  // Hands the task to its runner, which steps it. Only from INIT, once.
  void Start();
  // Runs one step (the runner calls this).
  void Step();
  int GetState() const { return state_; }
  bool HasError() const { return GetState() == STATE_ERROR; }
  bool Blocked() const { return blocked_; }
  bool IsDone() const { return done_; }
  // Milliseconds since Start.
  int64_t ElapsedTime();

  // Ends the task in the error state at once (or after its running step),
  // aborting its children; unless |nowake| the runner is woken to delete it.
  void Abort(bool nowake = false);

  // True when the time-out is armed and has passed.
  bool TimedOut();
  // Runner time at which the task times out; 0 when none is armed.
  int64_t timeout_time() const { return timeout_time_; }
  int timeout_seconds() const { return timeout_seconds_; }
  // Sets the time-out (0: none) and restarts it.
  void set_timeout_seconds(int timeout_seconds);

  // Emitted after OnTimeout ran.
  sigslot::signal0<> SignalTimeout;

  // Unblocks the task and asks the runner to run it.
  void Wake();

 protected:
  // A name for |state| (for logs).
  virtual std::string GetStateName(int state) const;
  // One step: first the time-out (OnTimeout when it has passed), else the
  // handler of |state|. Returns the next state or BLOCKED.
  virtual int Process(int state);
  // Called once when the task ends (done, error or abort); its children are
  // aborted right after it.
  virtual void Stop();
  virtual int ProcessStart() = 0;
  virtual int ProcessResponse() { return STATE_DONE; }

  // Restarts the time-out from now (armed only outside INIT, DONE and ERROR).
  void ResetTimeout();
  void ClearTimeout();
  // Holds the time-out while suspended; resuming restarts it.
  void SuspendTimeout();
  void ResumeTimeout();
  // Called instead of the state's handler once the time-out has passed;
  // returns the next state.
  virtual int OnTimeout() { return STATE_DONE; }

  // Ends the task in the error state at its next step.
  void Error();

 private:
  friend class TaskRunner;
  int64_t CurrentTime();
  // Runs Stop once, then aborts the children and tells the parent.
  void DoStop();

  int state_ = STATE_INIT;
  bool blocked_ = false;
  bool done_ = false;
  bool aborted_ = false;
  bool busy_ = false;
  bool error_ = false;
  bool stopped_ = false;
  bool started_ = false;
  int64_t start_time_ = 0;
  int64_t timeout_time_ = 0;
  int timeout_seconds_ = 0;
  bool timeout_suspended_ = false;
  int32_t unique_id_;
};

}  // namespace talk_base

#endif  // TALK_BASE_TASK_H_
