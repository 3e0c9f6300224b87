// The node tree: child order, tags, enter and exit, reference counting,
// transforms and the node-tree dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"

namespace vistrel {
namespace {

// Builds small node trees and checks them through getters, reference counts, a text dump and, for
// entry and exit, this log. Screen appends to the log from its callbacks, and the fixture clears
// it before each test, since it outlives the engine that a test owns. Nodes come from create()
// with one reference held by the autorelease pool, which drops it when a frame is stepped; a test
// that needs a node longer retains it or gives it a parent.
std::vector<std::string> g_log;

// A node that logs entry and exit, and builds a child on entry as screens do.
class Screen : public Layer {
 public:
  static Screen* create() { return createAutoreleased<Screen>(); }
  void onEnter() override {
    // The base call comes first: it makes this node running and enters the children it already
    // has, so a child added below enters at once and inner screens log before outer ones.
    Layer::onEnter();
    g_log.push_back("enter " + getName());
    Node* built = Node::create();
    built->setName(getName() + ".built");
    addChild(built);
    g_log.push_back(built->isRunning() ? "built running" : "built idle");
  }
  void onExit() override {
    // Logged before the base call, which passes the exit on to the children, so a parent's line
    // precedes theirs.
    g_log.push_back("exit " + getName());
    Layer::onExit();
  }
};

// A node kind that adds its own dump fields.
class Caption : public Node {
 public:
  static Caption* create() { return createAutoreleased<Caption>(); }
  const char* getTypeName() const override { return "Caption"; }
  void describeContent(std::string& out) const override { out += " text=\"Play\""; }
};

class NodeTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  testing::ScopedEngine engine_{Size(960, 640)};
};

TEST_F(NodeTest, ChildrenOrderedByZThenArrivalAndTagLookupTakesTheFirst) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  Node* d = Node::create();
  parent->addChild(a, 5, 7);
  parent->addChild(b, 0, 7);
  parent->addChild(c, 5, 8);
  parent->addChild(d, -1);
  EXPECT_EQ((std::vector<Node*>{d, b, a, c}), parent->getChildren());
  // a was added first with tag 7, but the lookup follows the sorted order and b has the lower z.
  EXPECT_EQ(parent->getChildByTag(7), b);
  EXPECT_EQ(parent->getChildByTag(99), nullptr);

  b->setLocalZOrder(5);  // moves behind the others of z 5
  EXPECT_EQ((std::vector<Node*>{d, a, c, b}), parent->getChildren());
  EXPECT_EQ(parent->getChildByTag(7), a);

  c->setName("card");
  EXPECT_EQ(parent->getChildByName("card"), c);
  // Takes out one match, the first: a goes while b, with the same tag, stays.
  parent->removeChildByTag(7);
  EXPECT_EQ((std::vector<Node*>{d, c, b}), parent->getChildren());
}

TEST_F(NodeTest, RefusesNullSecondParentsAndCycles) {
  Node* root = Node::create();
  Node* child = Node::create();
  Node* other = Node::create();
  root->addChild(child);
  // The four calls from here on must be refused without changing the tree: a second parent, a
  // cycle, a node within itself and null.
  other->addChild(child);
  child->addChild(root);
  root->addChild(root);
  root->addChild(nullptr);
  EXPECT_EQ(child->getParent(), root);
  EXPECT_EQ(other->getChildrenCount(), 0u);
  EXPECT_EQ(child->getChildrenCount(), 0u);
  EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST_F(NodeTest, EnterAndExitTravelTheSubtreeAndChildrenOfRunningParentsEnterAtOnce) {
  Scene* scene = Scene::create();
  Screen* outer = Screen::create();
  outer->setName("outer");
  Screen* inner = Screen::create();
  inner->setName("inner");
  outer->addChild(inner);
  scene->addChild(outer);
  Director::getInstance()->runWithScene(scene);
  engine_.frames().stepFrame();
  EXPECT_EQ((std::vector<std::string>{"enter inner", "built running", "enter outer", "built running"}), g_log);

  g_log.clear();
  Screen* late = Screen::create();
  late->setName("late");
  outer->addChild(late);
  EXPECT_TRUE(late->isRunning());
  EXPECT_EQ((std::vector<std::string>{"enter late", "built running"}), g_log);

  g_log.clear();
  // Keeps outer, and through it inner, alive so that inner can be asked after the removal.
  outer->retain();
  outer->removeFromParentAndCleanup(true);
  EXPECT_FALSE(inner->isRunning());
  EXPECT_EQ((std::vector<std::string>{"exit outer", "exit inner", "exit late"}), g_log);
  outer->release();
}

TEST_F(NodeTest, ReferenceCountingAndThePool) {
  Node* node = Node::create();
  EXPECT_EQ(node->getReferenceCount(), 1u);
  EXPECT_TRUE(AutoreleasePool::getInstance()->contains(node));
  node->retain();
  engine_.frames().stepFrame();  // the pool's release
  // The count goes from 1 after create() to 2 after retain(), then back to 1 when the pool lets
  // go.
  EXPECT_EQ(node->getReferenceCount(), 1u);
  EXPECT_FALSE(AutoreleasePool::getInstance()->contains(node));

  // Deleted directly while still pooled: the pool forgets it.
  Node* direct = new Node();
  direct->autorelease();
  delete direct;
  EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
  // Had the pool kept the deleted node, this frame would release freed memory.
  engine_.frames().stepFrame();
  node->release();
}

TEST_F(NodeTest, ParentHoldsItsChildrenUntilRemoved) {
  Node* parent = Node::create();
  parent->retain();
  Node* child = Node::create();
  parent->addChild(child);
  engine_.frames().stepFrame();
  // The pool has let go, so this one reference is the parent's; removeChild() below drops it and
  // leaves the test's own.
  EXPECT_EQ(child->getReferenceCount(), 1u);
  child->retain();
  parent->removeChild(child);
  EXPECT_EQ(child->getReferenceCount(), 1u);
  EXPECT_EQ(child->getParent(), nullptr);
  child->release();
  parent->release();
}

TEST_F(NodeTest, TransformsAndBoundingBox) {
  Layer* layer = Layer::create();
  layer->setPosition(100, 50);
  Node* box = Node::create();
  box->setContentSize(Size(40, 20));
  box->setAnchorPoint(Vec2(0.5f, 0.5f));
  box->setPosition(200, 100);
  layer->addChild(box);

  // In the layer's coordinates: 200 - 40 / 2 = 180 and 100 - 20 / 2 = 90. World points add the
  // layer's (100, 50), giving (280, 140) for the box's own origin.
  const Rect bounds = box->getBoundingBox();
  EXPECT_FLOAT_EQ(bounds.getMinX(), 180);
  EXPECT_FLOAT_EQ(bounds.getMinY(), 90);
  EXPECT_FLOAT_EQ(bounds.size.width, 40);
  const Vec2 world = box->convertToWorldSpace(Vec2(0, 0));
  EXPECT_FLOAT_EQ(world.x, 280);
  EXPECT_FLOAT_EQ(world.y, 140);
  const Vec2 back = box->convertToNodeSpace(Vec2(300, 150));
  EXPECT_FLOAT_EQ(back.x, 20);
  EXPECT_FLOAT_EQ(back.y, 10);
  // Measured from the anchor, which sits at (20, 10) in the box, the same world point has x = 0.
  EXPECT_FLOAT_EQ(box->convertToNodeSpaceAR(Vec2(300, 150)).x, 0);

  box->setScale(2);
  EXPECT_FLOAT_EQ(box->getBoundingBox().size.width, 80);
  box->setScale(1);
  box->setRotation(90);  // clockwise: the box now stands upright
  const Rect turned = box->getBoundingBox();
  EXPECT_NEAR(turned.size.width, 20, 1e-4);
  EXPECT_NEAR(turned.size.height, 40, 1e-4);
  // The right-hand middle point turns to below the anchor (300, 150).
  const Vec2 right = box->convertToWorldSpace(Vec2(40, 10));
  EXPECT_NEAR(right.x, 300, 1e-4);
  EXPECT_NEAR(right.y, 130, 1e-4);
}

TEST_F(NodeTest, DumpShowsTheTreeWithEachNodesFields) {
  Scene* scene = Scene::create();
  Layer* layer = Layer::create();
  layer->setTag(3211);
  layer->setName("dialog");
  // The camera that comes with the scene has z 0, so it is listed before this layer; each level
  // down indents by two spaces.
  scene->addChild(layer, 5000);
  Caption* caption = Caption::create();
  caption->setPosition(12.5f, -3);
  caption->setContentSize(Size(100, 20));
  caption->setVisible(false);
  caption->setOpacity(100);
  layer->addChild(caption, 2, 10101);
  EXPECT_EQ(testing::dumpNodeTree(scene),
            "Scene tag=-1 name=\"\" pos=(0,0) size=(960,640) z=0 visible=1 opacity=255\n"
            "  Camera tag=-1 name=\"\" pos=(0,0) size=(0,0) z=0 visible=1 opacity=255\n"
            "  Layer tag=3211 name=\"dialog\" pos=(0,0) size=(960,640) z=5000 visible=1 opacity=255\n"
            "    Caption tag=10101 name=\"\" pos=(12.5,-3) size=(100,20) z=2 visible=0 opacity=100 "
            "text=\"Play\"\n");
}

}  // namespace
}  // namespace vistrel
