// Task stepping, ending, aborting and time-outs.
#include "talk/base/task.h"

#include <atomic>

#include "talk/base/taskrunner.h"

namespace talk_base {
namespace {

// Moves a task through its states: the runner calls Step, Step hands the current state to Process,
// and the result becomes the next state or blocks the task until Wake. A returned DONE or ERROR, a
// call to Error and an Abort all lead to DoStop, which stops the task once and then its children.
// Changes to the time-out are passed to the runner, which tracks the earliest deadline.
std::atomic<int32_t> g_unique_id_seed{0};

}  // namespace

Task::Task(TaskParent* parent) : TaskParent(this, parent), unique_id_(g_unique_id_seed++) {}

Task::~Task() {
  // A task deleted before it ended (by its creator, before Start) takes its
  // children down and leaves its parent and runner.
  if (!stopped_) {
    // Stop is not called on this path, because the derived part is already destroyed.
    AbortAllChildren();
    if (GetParent()) GetParent()->RemoveChild(this);
  }
  if (started_) GetRunner()->OnTaskDeleted(this);
}

void Task::Start() {
  if (state_ != STATE_INIT || started_ || done_) return;
  started_ = true;
  start_time_ = CurrentTime();
  GetRunner()->StartTask(this);
}

void Task::Step() {
  if (done_) {
    blocked_ = true;
    return;
  }
  if (error_) {
    // Error() was called between steps.
    done_ = true;
    state_ = STATE_ERROR;
    blocked_ = true;
    DoStop();
    return;
  }
  // While this is set, Abort only marks the task, so its state does not change under a running
  // handler.
  busy_ = true;
  int new_state = Process(state_);
  busy_ = false;
  if (aborted_) {
    // The state Process returned is dropped. No wake is needed, as the runner deletes ended tasks
    // after its loop.
    Abort(true);
    return;
  }
  if (new_state == STATE_BLOCKED) {
    blocked_ = true;  // the time-out keeps running
  } else {
    state_ = new_state;
    blocked_ = false;
    // Returning the same state also counts as progress and restarts the time-out; only BLOCKED
    // leaves it running.
    ResetTimeout();
  }
  if (new_state == STATE_DONE) {
    done_ = true;
  } else if (new_state == STATE_ERROR) {
    done_ = true;
    error_ = true;
  }
  if (done_) {
    blocked_ = true;
    DoStop();
  }
}

int64_t Task::ElapsedTime() { return CurrentTime() - start_time_; }

void Task::Abort(bool nowake) {
  if (done_) return;
  aborted_ = true;
  // A task in the middle of its step is ended when the step returns.
  if (busy_) return;
  done_ = true;
  blocked_ = true;
  error_ = true;
  state_ = STATE_ERROR;
  DoStop();
  if (!nowake && started_) GetRunner()->WakeTasks();
}

void Task::Error() {
  if (error_ || done_) return;
  error_ = true;
  Wake();
}

void Task::Wake() {
  if (done_) return;
  if (blocked_) {
    blocked_ = false;
    if (started_) GetRunner()->WakeTasks();
  }
}

void Task::DoStop() {
  if (stopped_) return;
  // Set before Stop, so an end requested from inside Stop does not run it again.
  stopped_ = true;
  Stop();
  OnStopped(this);
}

void Task::Stop() {}

std::string Task::GetStateName(int state) const {
  switch (state) {
    case STATE_BLOCKED:
      return "BLOCKED";
    case STATE_INIT:
      return "INIT";
    case STATE_START:
      return "START";
    case STATE_DONE:
      return "DONE";
    case STATE_ERROR:
      return "ERROR";
    case STATE_RESPONSE:
      return "RESPONSE";
  }
  return "??";
}

int Task::Process(int state) {
  if (TimedOut()) {
    // Disarmed first; otherwise an OnTimeout that returns BLOCKED would find the same time-out
    // expired at the next step.
    ClearTimeout();
    int new_state = OnTimeout();
    SignalTimeout();
    return new_state;
  }
  switch (state) {
    case STATE_INIT:
      return STATE_START;
    case STATE_START:
      return ProcessStart();
    case STATE_RESPONSE:
      return ProcessResponse();
    case STATE_DONE:
    case STATE_ERROR:
      return STATE_BLOCKED;
  }
  return STATE_ERROR;
}

int64_t Task::CurrentTime() { return GetRunner()->CurrentTime(); }

bool Task::TimedOut() {
  return timeout_seconds_ > 0 && timeout_time_ != 0 && CurrentTime() >= timeout_time_;
}

void Task::set_timeout_seconds(int timeout_seconds) {
  timeout_seconds_ = timeout_seconds;
  ResetTimeout();
}

void Task::ResetTimeout() {
  int64_t previous = timeout_time_;
  // A time-out set before Start is only stored; the step from INIT to START arms it. With 30
  // seconds at runner time 5000, it falls due at 35000.
  bool allowed = state_ != STATE_INIT && state_ != STATE_DONE && state_ != STATE_ERROR;
  if (timeout_seconds_ > 0 && allowed && !timeout_suspended_) {
    timeout_time_ = CurrentTime() + static_cast<int64_t>(timeout_seconds_) * 1000;
  } else {
    timeout_time_ = 0;
  }
  GetRunner()->UpdateTaskTimeout(this, previous);
}

void Task::ClearTimeout() {
  int64_t previous = timeout_time_;
  timeout_time_ = 0;
  GetRunner()->UpdateTaskTimeout(this, previous);
}

void Task::SuspendTimeout() {
  if (timeout_suspended_) return;
  timeout_suspended_ = true;
  ResetTimeout();
}

void Task::ResumeTimeout() {
  if (!timeout_suspended_) return;
  timeout_suspended_ = false;
  ResetTimeout();
}

}  // namespace talk_base
