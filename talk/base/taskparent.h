// The parent side of tasks: children, their abort, and the type-code search.
#ifndef TALK_BASE_TASKPARENT_H_
#define TALK_BASE_TASKPARENT_H_

#include <set>

namespace talk_base {

class Task;
class TaskRunner;

// Something tasks can be children of: a task or a task runner.
class TaskParent {
 public:
  // A task's parent side, under |parent|.
  TaskParent(Task* derived_instance, TaskParent* parent);
  // The runner's parent side (the root).
  explicit TaskParent(TaskRunner* derived_instance);
  virtual ~TaskParent();
  TaskParent(const TaskParent&) = delete;
  TaskParent& operator=(const TaskParent&) = delete;

  TaskParent* GetParent() { return parent_; }
  TaskRunner* GetRunner() { return runner_; }
  // The object of type |code| among this one and its parents; by default
  // the question goes up the chain, and the root answers nullptr.
  virtual TaskParent* GetParent(int code);

  // True when no child is left (every child has stopped).
  bool AllChildrenDone() const { return children_.empty(); }
  // True when a child stopped in the error state.
  bool AnyChildError() const { return child_error_; }

 protected:
  // Called when |task| (this object's own task) has stopped: aborts the children
  // and leaves the parent.
  void OnStopped(Task* task);
  // Aborts every child (without waking the runner).
  void AbortAllChildren();

 private:
  friend class Task;
  void AddChild(Task* child);
  void OnChildStopped(Task* child);
  void RemoveChild(Task* child);

  TaskParent* parent_;
  TaskRunner* runner_;
  bool child_error_ = false;
  std::set<Task*> children_;
};

}  // namespace talk_base

#endif  // TALK_BASE_TASKPARENT_H_
