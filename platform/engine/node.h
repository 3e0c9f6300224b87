// The node tree: children ordered by local z, tags and names, enter and exit,
// clean-up, per-node schedules and the node's transform.
#ifndef PLATFORM_ENGINE_NODE_H_
#define PLATFORM_ENGINE_NODE_H_

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"
#include "platform/engine/scheduler.h"

namespace vistrel {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Touch;
struct DrawState;

// Base of everything on screen. Children are kept in the order of their
// local z, and of arrival among equal z. A parent retains its children.
// Properties are plain values; drawing subclasses read them.
// Main thread only.
class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // An autoreleased empty node.
  static Node* create();
  Node();
  ~Node() override;

  // Engine-style initialisation; false makes create() fail.
  virtual bool init() { return true; }

  // The node's kind in the node-tree dump ("Node", "Layer", "Sprite", ...).
  virtual const char* getTypeName() const { return "Node"; }
  // Appends the kind-specific fields of the dump (text, image, ...), each
  // starting with a blank, for example ` text="Play"`.
  virtual void describeContent(std::string& out) const;

  // Children. Adding a child that has a parent, the node itself or one of its
  // ancestors, or null, is refused. A child added to a running node enters
  // at once.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int local_z);
  virtual void addChild(Node* child, int local_z, int tag);
  virtual void addChild(Node* child, int local_z, const std::string& name);
  // The first child in child order with |tag| (or |name|); null when none.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }

  // Removal. With |cleanup| the child's subtree stops its schedules and
  // loses its listeners. The removed child is released.
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  // Moves |child| to |local_z|, after the children already there.
  void reorderChild(Node* child, int local_z);

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  int getLocalZOrder() const { return local_z_; }
  void setLocalZOrder(int local_z);
  void* getUserData() const { return user_data_; }
  void setUserData(void* data) { user_data_ = data; }

  // Life in the running scene. onEnter and onExit travel through the
  // subtree; an override must call the base.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops the subtree's schedules and removes its listeners.
  virtual void cleanup();
  bool isRunning() const { return running_; }
  // Stops or restarts this node's schedules and listeners (not the children's).
  virtual void pause();
  virtual void resume();

  // The director's scheduler and event dispatcher.
  Scheduler* getScheduler() const;
  EventDispatcher* getEventDispatcher() const;

  // Schedules with this node as target. They are paused while the node is
  // not running. Scheduling the same key or member function again updates it.
  // A member function of the node's own class:
  //   schedule(&LoginScene::tick, 1.0f);
  template <class T>
  void schedule(void (T::*method)(float), float interval = 0,
                unsigned int repeat = Scheduler::kRepeatForever, float delay = 0) {
    static_assert(std::is_base_of_v<Node, T>, "a member function of the node");
    T* self = static_cast<T*>(this);
    schedule([self, method](float dt) { (self->*method)(dt); }, interval, repeat, delay,
             Scheduler::methodKey(method));
  }
  template <class T>
  void scheduleOnce(void (T::*method)(float), float delay) {
    schedule(method, 0, 0, delay);
  }
  template <class T>
  void unschedule(void (T::*method)(float)) {
    unschedule(Scheduler::methodKey(method));
  }
  template <class T>
  bool isScheduled(void (T::*method)(float)) const {
    return isScheduled(Scheduler::methodKey(method));
  }
  void schedule(std::function<void(float)> callback, const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, unsigned int repeat,
                float delay, const std::string& key);
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;
  // Calls update() every frame.
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float dt);

  // Placement in the parent.
  virtual void setPosition(const Vec2& position) { position_ = position; }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  // Anchor as a fraction of the content size; (0, 0) is the lower left.
  virtual void setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
  const Vec2& getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const;
  virtual void setContentSize(const Size& size) { content_size_ = size; }
  const Size& getContentSize() const { return content_size_; }
  virtual void setScale(float scale) { scale_x_ = scale_y_ = scale; }
  void setScaleX(float scale) { scale_x_ = scale; }
  void setScaleY(float scale) { scale_y_ = scale; }
  // The common scale; meaningful when both scales are equal.
  float getScale() const { return scale_x_; }
  float getScaleX() const { return scale_x_; }
  float getScaleY() const { return scale_y_; }
  // Degrees, clockwise.
  virtual void setRotation(float degrees) { rotation_ = degrees; }
  float getRotation() const { return rotation_; }
  // When set, the position places the lower-left corner whatever the anchor.
  void setIgnoreAnchorPointForPosition(bool ignore) { ignore_anchor_ = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return ignore_anchor_; }
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t getOpacity() const { return opacity_; }
  // A node that cascades its opacity multiplies its children's by it
  // (menus, menu items and widgets do; other kinds keep their own).
  virtual void setCascadeOpacityEnabled(bool cascade) { cascade_opacity_ = cascade; }
  bool isCascadeOpacityEnabled() const { return cascade_opacity_; }
  // The opacity the node is drawn with: its own times that of each
  // ancestor reached through an unbroken chain of cascading parents.
  uint8_t getDisplayedOpacity() const;
  virtual void setColor(const Color3B& color) { color_ = color; }
  const Color3B& getColor() const { return color_; }

  // Drawing. visit() draws the subtree when the node is visible: children
  // with a negative z, the node's own draw(), then the other children.
  // |parent_opacity| is what the parent passes down (255 when it does not
  // cascade).
  virtual void visit(Renderer& renderer, const AffineTransform& parent_transform, uint8_t parent_opacity);
  // Draws the node's own pixels; a plain node has none. Kinds override it.
  virtual void draw(Renderer& renderer, const DrawState& state);

  // Actions, run by the director's action manager while the node runs.
  // runAction retains |action| and returns it.
  Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActions();
  // The first running action with |tag|; null when none.
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;
  ActionManager* getActionManager() const;

  // Transforms between the node's space, its parent's and the world's.
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& world) const;
  Vec2 convertToWorldSpace(const Vec2& local) const;
  // The same, measured from the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& world) const;
  Vec2 convertToWorldSpaceAR(const Vec2& local) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  // The content rectangle in the parent's space.
  Rect getBoundingBox() const;

 protected:
  // Calls |fn| for each child present when the walk started that is still a
  // child when its turn comes; |fn| may change the children.
  void forEachChild(const std::function<void(Node*)>& fn);

 private:
  void insertChild(Node* child, int local_z);
  // True when |node| is this node or one of its ancestors.
  bool isSelfOrAncestor(const Node* node) const;
  void detachChild(Node* child, bool cleanup);

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  int tag_ = kInvalidTag;
  std::string name_;
  int local_z_ = 0;
  uint64_t arrival_ = 0;
  void* user_data_ = nullptr;
  bool running_ = false;

  Vec2 position_;
  Vec2 anchor_;
  Size content_size_;
  float scale_x_ = 1;
  float scale_y_ = 1;
  float rotation_ = 0;
  bool ignore_anchor_ = false;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  bool cascade_opacity_ = false;
  Color3B color_;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_NODE_H_
