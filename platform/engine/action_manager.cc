// The action manager.
#include "platform/engine/action_manager.h"

#include <algorithm>

#include "platform/engine/action.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/node.h"

namespace vistrel {

// Keeps a list of action and target pairs, holding one reference to each, and steps them from
// update(). addAction() takes the references, and removal outside the destructor goes through
// removeAt(), which gives them back. Pausing is kept per target in a separate list of plain
// pointers that holds no references, so a target's mark is erased when its last action goes or
// when forgetTarget() runs. Stopping or stepping an action can call back into this class, so the
// entry list may change in the middle of an operation.
ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
  // The list is emptied before anything is released, so a target destructor that calls back finds
  // no entries to drop a second time.
  std::vector<Entry> entries;
  entries.swap(entries_);
  for (Entry& e : entries) {
    e.action->release();
    e.target->release();
  }
}

long ActionManager::find(const Action* action) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].action == action) return static_cast<long>(i);
  }
  return -1;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (action == nullptr || target == nullptr) return;
  if (find(action) >= 0) {
    log("runAction refused: the action is running already");
    return;
  }
  // The paused argument counts only for a target without entries. Any earlier mark is replaced:
  // after pauseTarget() on an idle node, adding an action with paused false lets it run.
  const bool known = std::any_of(entries_.begin(), entries_.end(), [target](const Entry& e) { return e.target == target; });
  if (!known) {
    std::erase(paused_targets_, target);
    if (paused) paused_targets_.push_back(target);
  }
  action->retain();
  target->retain();
  entries_.push_back({action, target});
  // Started last, when the entry is listed and both references are held, so code run by the start
  // can already find or remove the action.
  action->startWithTarget(target);
}

void ActionManager::removeAt(size_t index, bool stop) {
  // Both pointers are copied because erasing the entry invalidates it. The entry goes before
  // stop() runs, so a callback that looks for this action no longer finds it.
  Action* action = entries_[index].action;
  Node* target = entries_[index].target;
  entries_.erase(entries_.begin() + static_cast<long>(index));
  if (std::none_of(entries_.begin(), entries_.end(), [target](const Entry& e) { return e.target == target; })) {
    std::erase(paused_targets_, target);
  }
  if (stop) action->stop();
  action->release();
  // Last: this may delete the target, whose destructor calls back here.
  if (stop) target->release();
}

void ActionManager::removeAction(Action* action) {
  const long at = find(action);
  if (at >= 0) removeAt(static_cast<size_t>(at), true);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].target == target && entries_[i].action->getTag() == tag) {
      removeAt(i, true);
      return;
    }
  }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
  // The index stays put after a removal, since the next entry slides into the gap: removing index
  // 1 of three moves the entry at 2 to 1.
  for (size_t i = 0; i < entries_.size();) {
    if (entries_[i].target == target && entries_[i].action->getTag() == tag) {
      removeAt(i, true);
    } else {
      ++i;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  // stop() may run code that touches the list: remove one at a time.
  for (size_t i = 0; i < entries_.size();) {
    if (entries_[i].target == target) {
      removeAt(i, true);
      i = 0;
    } else {
      ++i;
    }
  }
}

void ActionManager::removeAllActions() {
  while (!entries_.empty()) removeAt(entries_.size() - 1, true);
}

void ActionManager::forgetTarget(Node* target) {
  for (size_t i = 0; i < entries_.size();) {
    if (entries_[i].target == target) {
      removeAt(i, false);
    } else {
      ++i;
    }
  }
  // Also covers a target that was paused without having actions, which the loop never touches.
  std::erase(paused_targets_, target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (const Entry& e : entries_) {
    if (e.target == target && e.action->getTag() == tag) return e.action;
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [target](const Entry& e) { return e.target == target; }));
}

size_t ActionManager::getNumberOfRunningActions() const { return entries_.size(); }

bool ActionManager::hasActionsToStep() const {
  return std::any_of(entries_.begin(), entries_.end(), [this](const Entry& e) { return !isTargetPaused(e.target); });
}

void ActionManager::pauseTarget(Node* target) {
  if (target == nullptr || isTargetPaused(target)) return;
  paused_targets_.push_back(target);
}

void ActionManager::resumeTarget(Node* target) { std::erase(paused_targets_, target); }

bool ActionManager::isTargetPaused(const Node* target) const {
  return std::find(paused_targets_.begin(), paused_targets_.end(), target) != paused_targets_.end();
}

void ActionManager::update(float dt) {
  // A step may add, remove or finish any action, and delete nodes: the walk
  // uses a retained snapshot and re-checks each entry before it steps.
  std::vector<Entry> snapshot = entries_;
  for (Entry& e : snapshot) e.action->retain();
  for (Entry& e : snapshot) {
    // An earlier step in this pass may have removed this action or paused its target; either way
    // it is skipped.
    if (find(e.action) < 0 || isTargetPaused(e.target)) continue;
    Node* target = e.target;
    // Keeps the target alive through the step and the removal, even if the step drops its other
    // references.
    target->retain();
    e.action->step(dt);
    if (e.action->isDone()) {
      // Looked up again because the step may have removed the action itself or shifted its index.
      const long at = find(e.action);
      if (at >= 0) removeAt(static_cast<size_t>(at), true);
    }
    target->release();
  }
  for (Entry& e : snapshot) e.action->release();
}

}  // namespace vistrel
