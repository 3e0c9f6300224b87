// The action manager: the actions that run on nodes, stepped once a frame.
#ifndef PLATFORM_ENGINE_ACTION_MANAGER_H_
#define PLATFORM_ENGINE_ACTION_MANAGER_H_

#include <cstddef>
#include <vector>

namespace vistrel {

class Action;
class Node;

// Owned by the director, which steps it in every frame that the director
// is not paused. Actions and their targets are retained while the actions
// run, so a node lives while it has actions and an action may remove its
// own node (or an ancestor) with cleanup. A node deleted directly loses its
// actions. Actions added during a step first run in the next frame. Main
// thread only.
class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts |action| on |target|; |paused| applies when the target has no
  // actions yet. An action runs on one target at a time: adding a running
  // action again is refused.
  void addAction(Action* action, Node* target, bool paused);
  // Stops |action| and drops it.
  void removeAction(Action* action);
  // Stops the first action of |target| with |tag|.
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  size_t getNumberOfRunningActions() const;
  // True when update() would step an action: one whose target is not paused.
  bool hasActionsToStep() const;

  // A paused target's actions keep their state and do not advance.
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  // Steps every action by |dt| seconds and drops those that are done.
  void update(float dt);

  // Drops |target|'s actions without stopping them or releasing it (its
  // destructor runs).
  void forgetTarget(Node* target);

 private:
  struct Entry {
    Action* action;
    Node* target;
  };
  // Index of |action| in entries_, or -1.
  long find(const Action* action) const;
  void removeAt(size_t index, bool stop);

  // In order of addition.
  std::vector<Entry> entries_;
  std::vector<Node*> paused_targets_;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_ACTION_MANAGER_H_
