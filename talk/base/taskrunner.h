// The task runner: steps its tasks, deletes ended ones, polls time-outs.
#ifndef TALK_BASE_TASKRUNNER_H_
#define TALK_BASE_TASKRUNNER_H_

#include <cstdint>
#include <vector>

#include "talk/base/sigslot.h"
#include "talk/base/taskparent.h"

namespace talk_base {

class Task;

// The root of a tree of tasks. The owner makes WakeTasks arrange for
// RunTasks to be called soon, and calls PollTasks now and then so that
// blocked tasks whose time-out passed get to run. Deleting the runner
// aborts and deletes every started task.
class TaskRunner : public TaskParent, public sigslot::has_slots<> {
 public:
  TaskRunner();
  ~TaskRunner() override;
  TaskRunner(const TaskRunner&) = delete;
  TaskRunner& operator=(const TaskRunner&) = delete;

  // Asks for RunTasks to be called soon.
  virtual void WakeTasks() = 0;
  // The runner's clock in milliseconds; time-outs are measured with it.
  // By default the one clock's TimeMillis.
  virtual int64_t CurrentTime();

  // Takes a started task (Task::Start calls this) and wakes the runner.
  void StartTask(Task* task);
  // Steps every task that is not blocked until all are blocked, then
  // deletes the tasks that ended.
  void RunTasks();
  // Wakes every task whose time-out has passed.
  void PollTasks();

  // The earliest armed time-out of a live task; 0 when none.
  int64_t next_task_timeout() const;
  bool HasPendingTimeoutTask() const { return next_task_timeout() != 0; }
  // Tasks call this when their time-out moves.
  void UpdateTaskTimeout(Task* task, int64_t previous_task_timeout_time);

 protected:
  // Called when the earliest time-out changes.
  virtual void OnTimeoutChange() {}

 private:
  friend class Task;
  void OnTaskDeleted(Task* task);
  void CheckForTimeoutChange();

  std::vector<Task*> tasks_;  // started tasks; nullptr for one deleted while running
  bool tasks_running_ = false;
  int64_t last_next_timeout_ = 0;
};

}  // namespace talk_base

#endif  // TALK_BASE_TASKRUNNER_H_
