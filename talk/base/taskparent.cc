// Child bookkeeping for tasks and task runners.
#include "talk/base/taskparent.h"

#include <vector>

#include "talk/base/task.h"

namespace talk_base {

// Keeps the set of running children and carries a task's end both ways: down by aborting the
// children, up by leaving the parent's set. The set does not own the tasks.
TaskParent::TaskParent(Task* derived_instance, TaskParent* parent)
    : parent_(parent), runner_(parent->GetRunner()) {
  parent_->AddChild(derived_instance);
}

TaskParent::TaskParent(TaskRunner* derived_instance) : parent_(nullptr), runner_(derived_instance) {}

TaskParent::~TaskParent() = default;

TaskParent* TaskParent::GetParent(int code) { return parent_ ? parent_->GetParent(code) : nullptr; }

void TaskParent::AddChild(Task* child) { children_.insert(child); }

void TaskParent::OnChildStopped(Task* child) {
  // Reads the child's state, so a failing task must enter STATE_ERROR before it reports its stop.
  if (child->HasError()) child_error_ = true;
  children_.erase(child);
}

void TaskParent::RemoveChild(Task* child) { children_.erase(child); }

void TaskParent::OnStopped(Task* task) {
  AbortAllChildren();
  if (parent_) parent_->OnChildStopped(task);
}

void TaskParent::AbortAllChildren() {
  // A child's abort removes it from the set: walk a copy.
  std::vector<Task*> children(children_.begin(), children_.end());
  for (Task* child : children) child->Abort(true);
}

}  // namespace talk_base
