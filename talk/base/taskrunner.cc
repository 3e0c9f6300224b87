// Running, deleting and polling tasks.
#include "talk/base/taskrunner.h"

#include <algorithm>

#include "talk/base/task.h"
#include "talk/base/timeutils.h"

namespace talk_base {

TaskRunner::TaskRunner() : TaskParent(this) {}

TaskRunner::~TaskRunner() {
  // Aborting stops every task (children first through their parents); then
  // every started task is deleted. Nothing is stepped: the derived part is gone.
  AbortAllChildren();
  tasks_running_ = true;
  std::vector<Task*> tasks;
  tasks.swap(tasks_);
  for (Task* task : tasks) delete task;
}

int64_t TaskRunner::CurrentTime() { return TimeMillis(); }

void TaskRunner::StartTask(Task* task) {
  tasks_.push_back(task);
  UpdateTaskTimeout(task, 0);
  WakeTasks();
}

void TaskRunner::RunTasks() {
  // A step that calls RunTasks again is served by the loop already running.
  if (tasks_running_) return;
  tasks_running_ = true;
  // A step that throws leaves through the message-loop guard; the flag must
  // not stay set, or no task of this runner would ever run again.
  struct RunningReset {
    bool& running;
    ~RunningReset() { running = false; }
  } reset{tasks_running_};
  bool did_run = true;
  while (did_run) {
    did_run = false;
    // Steps may start tasks: index, and read the size anew.
    for (size_t i = 0; i < tasks_.size(); ++i) {
      while (tasks_[i] && !tasks_[i]->Blocked()) {
        tasks_[i]->Step();
        did_run = true;
      }
    }
  }
  std::vector<Task*> ended;
  std::vector<Task*> live;
  for (Task* task : tasks_) {
    if (!task) continue;
    (task->IsDone() ? ended : live).push_back(task);
  }
  tasks_.swap(live);
  tasks_running_ = false;
  // Deleted after the list is settled: a destructor may start tasks.
  for (Task* task : ended) delete task;
  CheckForTimeoutChange();
}

void TaskRunner::PollTasks() {
  // Waking may start a run that changes the list: walk a copy and skip
  // tasks that left the list meanwhile.
  std::vector<Task*> tasks = tasks_;
  for (Task* task : tasks) {
    if (std::find(tasks_.begin(), tasks_.end(), task) == tasks_.end()) continue;
    if (task && !task->IsDone() && task->TimedOut()) task->Wake();
  }
}

int64_t TaskRunner::next_task_timeout() const {
  int64_t next = 0;
  for (Task* task : tasks_) {
    if (!task || task->IsDone() || task->timeout_time() == 0) continue;
    if (next == 0 || task->timeout_time() < next) next = task->timeout_time();
  }
  return next;
}

void TaskRunner::UpdateTaskTimeout(Task*, int64_t) {
  if (!tasks_running_) CheckForTimeoutChange();
}

void TaskRunner::CheckForTimeoutChange() {
  int64_t next = next_task_timeout();
  if (next == last_next_timeout_) return;
  last_next_timeout_ = next;
  OnTimeoutChange();
}

void TaskRunner::OnTaskDeleted(Task* task) {
  for (Task*& entry : tasks_) {
    if (entry == task) entry = nullptr;
  }
  if (!tasks_running_) tasks_.erase(std::remove(tasks_.begin(), tasks_.end(), nullptr), tasks_.end());
}

}  // namespace talk_base
