// The node tree.
#include "platform/engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/action.h"
#include "platform/engine/action_manager.h"
#include "platform/engine/director.h"
#include "platform/engine/renderer.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/event.h"
#include "platform/engine/event_dispatcher.h"

namespace vistrel {

namespace {

// Keeps the tree of nodes through which drawing, coordinates and life-cycle calls pass. A parent
// holds one reference to each child, and the child a plain pointer back. The child list stays
// sorted by z order, with equals in order of insertion, and drawing and lookup both follow it.
// onEnter and onExit carry a change of running state down the tree, while cleanup drops a
// subtree's actions, callbacks and listeners. Those live in the director's managers, which know a
// node as their target, so they are paused, resumed and removed through calls from here.
uint64_t nextArrival() {
  static uint64_t arrival = 0;
  return ++arrival;
}

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
  // A node deleted directly may still be listed by its parent.
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  EventDispatcher::forgetDestroyedNode(this);
  // A node may be destroyed when there is no director, so the pointer is tested first.
  if (Director* director = Director::peekInstance()) director->getActionManager()->forgetTarget(this);
  std::vector<Node*> children;
  // The list is emptied and each back pointer cleared before the release, so that a child
  // destroyed here does not reach back into this dying parent. A child held elsewhere lives on
  // without a parent.
  children.swap(children_);
  for (Node* child : children) {
    child->parent_ = nullptr;
    child->release();
  }
}

void Node::describeContent(std::string& out) const {
  if (!(color_ == Color3B::WHITE)) {
    out += " color=(" + std::to_string(color_.r) + "," + std::to_string(color_.g) + "," + std::to_string(color_.b) + ")";
  }
  const size_t actions = getNumberOfRunningActions();
  if (actions > 0) out += " actions=" + std::to_string(actions);
}

uint8_t Node::getDisplayedOpacity() const {
  uint32_t opacity = opacity_;
  // Climbs as long as the next parent cascades; the first one that does not ends the walk, and its
  // own opacity is left out.
  for (const Node* p = parent_; p != nullptr && p->cascade_opacity_; p = p->parent_) {
    // Adding 127 rounds to the nearest value: 129 under a parent at 128 gives (16512 + 127) / 255
    // = 65, where plain division would give 64.
    opacity = (opacity * p->opacity_ + 127) / 255;
  }
  return static_cast<uint8_t>(opacity);
}

void Node::visit(Renderer& renderer, const AffineTransform& parent_transform, uint8_t parent_opacity) {
  // Returning here hides the whole subtree, as the children are reached from this method.
  if (!visible_) return;
  DrawState state;
  state.transform = parent_transform.concat(getNodeToParentTransform());
  state.opacity = static_cast<uint8_t>((uint32_t{opacity_} * parent_opacity + 127) / 255);
  // Handing on 255 shields the children from this node's opacity and also from what it received
  // from above.
  const uint8_t pass_down = cascade_opacity_ ? state.opacity : 255;
  // Drawing runs no game code, so the child list cannot change meanwhile.
  size_t i = 0;
  // Children with a negative z are drawn behind the node itself. As the list is sorted, one index
  // splits it: with z orders -1, 0 and 2 the order is -1, the node, 0, 2.
  for (; i < children_.size() && children_[i]->local_z_ < 0; ++i) {
    children_[i]->visit(renderer, state.transform, pass_down);
  }
  draw(renderer, state);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, state.transform, pass_down);
}

void Node::draw(Renderer&, const DrawState&) {}

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

Action* Node::runAction(Action* action) {
  if (action == nullptr) return nullptr;
  // The last argument is true while the node is not running, so that the action waits for the
  // resume in onEnter.
  getActionManager()->addAction(action, this, !running_);
  return action;
}

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const {
  // Without a director there is no action manager to ask, and the count is 0.
  Director* director = Director::peekInstance();
  return director != nullptr ? director->getActionManager()->getNumberOfRunningActionsInTarget(this) : 0;
}

bool Node::isSelfOrAncestor(const Node* node) const {
  for (const Node* n = this; n != nullptr; n = n->parent_) {
    if (n == node) return true;
  }
  return false;
}

void Node::insertChild(Node* child, int local_z) {
  child->local_z_ = local_z;
  child->arrival_ = nextArrival();
  // Finds the place behind all siblings of equal z, so a newcomer is drawn over its equals: a 0
  // put into -1, 0, 0, 3 goes right before the 3. The child must not be in the list already.
  auto at = std::upper_bound(children_.begin(), children_.end(), local_z,
                             [](int z, const Node* n) { return z < n->local_z_; });
  children_.insert(at, child);
}

void Node::addChild(Node* child) { addChild(child, child != nullptr ? child->local_z_ : 0); }

void Node::addChild(Node* child, int local_z) {
  addChild(child, local_z, child != nullptr ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int local_z, int tag) {
  // The last test walks from this node to the root. Were the node or one of its ancestors accepted
  // as a child, the loops that follow parent_ would not end.
  if (child == nullptr || child->parent_ != nullptr || isSelfOrAncestor(child)) {
    log("addChild refused (null, already a child, or a cycle)");
    return;
  }
  // This reference belongs to the tree; detachChild or the parent's destructor gives it back.
  child->retain();
  child->tag_ = tag;
  child->parent_ = this;
  insertChild(child, local_z);
  // The child is linked by now, so its onEnter can use its parent and world position. If this node
  // is not running yet, the calls come when it enters itself.
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::addChild(Node* child, int local_z, const std::string& name) {
  // A node that already has a parent is about to be refused, so its name is left alone.
  if (child != nullptr && child->parent_ == nullptr) child->name_ = name;
  addChild(child, local_z, child != nullptr ? child->tag_ : kInvalidTag);
}

// Searches direct children, not deeper ones. If several share the tag, the first in drawing order
// wins; getChildByName works the same way.
Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

void Node::detachChild(Node* child, bool cleanup) {
  // onExit may run code that removes the child itself: re-check afterwards.
  child->retain();
  // The exit calls go out while the child is still linked, so they can still reach its parent.
  if (running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Without clean-up a child keeps its actions, timers and listeners: onExit has paused them, and
  // the next onEnter resumes them. This suits moving a node to another parent.
  if (cleanup) child->cleanup();
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) {
    children_.erase(it);
    child->parent_ = nullptr;
    // Gives back the tree's reference; the one taken at the top keeps the child valid up to the
    // last line.
    child->release();
  }
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (child == nullptr || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) {
  removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  forEachChild([this, cleanup](Node* child) { detachChild(child, cleanup); });
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_ != nullptr) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int local_z) {
  if (child == nullptr || child->parent_ != this) return;
  // The tree's reference carries over and no enter or exit calls are made. Even with an unchanged
  // z the child ends up above its siblings of equal z.
  std::erase(children_, child);
  insertChild(child, local_z);
}

void Node::setLocalZOrder(int local_z) {
  if (parent_ != nullptr) {
    // A child has to go through its parent, since writing the value alone would break the sorting
    // that visit and insertChild rely on.
    parent_->reorderChild(this, local_z);
  } else {
    local_z_ = local_z;
  }
}

void Node::forEachChild(const std::function<void(Node*)>& fn) {
  // Works on a copy because the function may add or remove children. The copied ones are retained
  // until the end; one that has left this parent meanwhile is skipped, and one added meanwhile is
  // not visited.
  std::vector<Node*> snapshot = children_;
  for (Node* child : snapshot) child->retain();
  for (Node* child : snapshot) {
    if (child->parent_ == this) fn(child);
  }
  for (Node* child : snapshot) child->release();
}

void Node::onEnter() {
  // Set before the children enter: a child added during their onEnter is then entered by addChild,
  // and as it is not in the copied list it is not entered twice.
  running_ = true;
  forEachChild([](Node* child) { child->onEnter(); });
  // The node's own actions, timers and listeners start once its children have entered.
  resume();
}

void Node::onEnterTransitionDidFinish() {
  forEachChild([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
  forEachChild([](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
  pause();
  // With the flag down, a child that removes itself in its onExit gets no second exit call from
  // detachChild.
  running_ = false;
  forEachChild([](Node* child) { child->onExit(); });
}

void Node::cleanup() {
  // Each node drops its own entries and then passes the call on. The node can be added again
  // afterwards but starts without them, so a listener has to be registered anew, as Menu does on
  // entry.
  stopAllActions();
  unscheduleAllCallbacks();
  dispatcher()->removeEventListenersForTarget(this);
  forEachChild([](Node* child) { child->cleanup(); });
}

void Node::pause() {
  // Acts on this node alone; the children are paused by their own onExit.
  scheduler()->pauseTarget(this);
  getActionManager()->pauseTarget(this);
  dispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
  scheduler()->resumeTarget(this);
  getActionManager()->resumeTarget(this);
  dispatcher()->resumeEventListenersForTarget(this);
}

Scheduler* Node::getScheduler() const { return scheduler(); }
EventDispatcher* Node::getEventDispatcher() const { return dispatcher(); }

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
  schedule(std::move(callback), 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
  // The key names the callback within this node, and unschedule and isScheduled look it up by the
  // same pair. As with actions, a node that is not running has its callback wait for onEnter.
  scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
  return scheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
  scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

Vec2 Node::getAnchorPointInPoints() const {
  // The anchor is a fraction of the content size: (0.5, 0.5) of 200 x 100 is the point (100, 50).
  return Vec2(anchor_.x * content_size_.width, anchor_.y * content_size_.height);
}

AffineTransform Node::getNodeToParentTransform() const {
  const Vec2 anchor = getAnchorPointInPoints();
  float x = position_.x;
  float y = position_.y;
  // The position then means the lower-left corner, so the anchor offset is added here and taken
  // off again below, while rotation and scale still work about the anchor. A 200 x 100 layer at
  // (0, 0) with a centred anchor gets x = 100; at scale 2, tx is 100 - 200 = -100, so it grows
  // evenly to both sides.
  if (ignore_anchor_) {
    x += anchor.x;
    y += anchor.y;
  }
  // Clockwise degrees become a counter-clockwise angle in radians.
  const double radians = -static_cast<double>(rotation_) * std::numbers::pi / 180.0;
  const float cosine = static_cast<float>(std::cos(radians));
  const float sine = static_cast<float>(std::sin(radians));
  AffineTransform t;
  // Scales first and then rotates; (a, b) is where the x axis goes and (c, d) where the y axis
  // goes. A rotation of 90 gives cosine 0 and sine -1, so at scale 1 the x axis maps to (0, -1), a
  // clockwise quarter turn.
  t.a = cosine * scale_x_;
  t.b = sine * scale_x_;
  t.c = -sine * scale_y_;
  t.d = cosine * scale_y_;
  // The anchor point lands on the position.
  t.tx = x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor goes on the left, so a point passes through this node's transform first and the
  // root's last. The product is worked out anew on each call.
  for (const Node* p = parent_; p != nullptr; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& world) const {
  // Measures from the anchor point instead of the lower-left corner: in a 200 x 100 node with a
  // centred anchor, the local point (100, 50) becomes (0, 0).
  return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& local) const {
  // The anchor offset is in local units, so it is added before the transform and not after it.
  return convertToWorldSpace(local + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  // A null touch gives (0, 0), the same result as a touch on the node's lower-left corner.
  return touch != nullptr ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
  // The box is in the parent's space and comes from this node's content size; children that reach
  // outside it do not count.
  return getNodeToParentTransform().applyToRect(Rect(0, 0, content_size_.width, content_size_.height));
}

}  // namespace vistrel
