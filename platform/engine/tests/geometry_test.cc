// Drawing geometry: bounding boxes, nine-slice parts, fixed-metric label
// sizes, wrapping and alignment, menu padding, and what opacity and colour
// reach.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/testing/solid_texture.h"
#include "platform/engine/vistrel.h"

namespace vistrel {
namespace {

// Builds small nodes from plain textures and compares the boxes, slices, positions and opacities
// the engine reports, or the pixels a Renderer paints, with numbers worked out by hand. The
// fixture's ScopedEngine supplies the 960 x 640 screen that the default menu position is checked
// against. Layout tests query nodes directly, while the alignment, colour and placeholder tests
// draw into a small Renderer and read pixels back. World y grows upwards but pixel rows and
// texture parts count from the top, so expected values on the two sides are mirrored.
Texture2D* solid(int w, int h, const Color4B& c) { return testing::solidTexture(w, h, c); }

// The tolerance absorbs float rounding, such as that of a quarter turn. The checks are non-fatal,
// so one call can report several wrong sides, and |what| names the table row.
void expectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3) << what;
  EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3) << what;
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << what;
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << what;
}

class GeometryTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so no test sees nodes or settings of this
  // engine left by another.
  testing::ScopedEngine engine_{Size(960, 640)};
};

// The box is in the parent's space, after scale and rotation about the anchor. For "scaled", 40 x
// 20 becomes 80 x 10, and half of that is taken off (100, 50), which gives (60, 45). Rotation is
// clockwise: about the corner anchor the 40 wide side turns to point down, so y runs from 10 to
// 50. A negative scale moves the box to the other side of the anchor but keeps its width positive,
// whereas a flip mirrors the picture inside an unchanged box.
TEST_F(GeometryTest, BoundingBoxes) {
  struct Case {
    const char* what;
    Vec2 anchor;
    float sx, sy, rotation;
    bool flip;
    Rect box;
  };
  // A 40 x 20 sprite at (100, 50).
  const Case cases[] = {
      {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, false, Rect(80, 40, 40, 20)},
      {"corner anchor", {0, 0}, 1, 1, 0, false, Rect(100, 50, 40, 20)},
      {"scaled", {0.5f, 0.5f}, 2, 0.5f, 0, false, Rect(60, 45, 80, 10)},
      {"negative scale", {0, 0}, -1, 1, 0, false, Rect(60, 50, 40, 20)},
      {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, false, Rect(90, 30, 20, 40)},
      {"quarter turn about a corner", {0, 0}, 1, 1, 90, false, Rect(100, 10, 20, 40)},
      {"flipped keeps its box", {0.5f, 0.5f}, 1, 1, 0, true, Rect(80, 40, 40, 20)},
  };
  for (const Case& c : cases) {
    Sprite* sprite = Sprite::createWithTexture(solid(40, 20, Color4B::WHITE));
    sprite->setAnchorPoint(c.anchor);
    sprite->setPosition(100, 50);
    sprite->setScaleX(c.sx);
    sprite->setScaleY(c.sy);
    sprite->setRotation(c.rotation);
    sprite->setFlippedX(c.flip);
    expectRect(sprite->getBoundingBox(), c.box, c.what);
  }
}

// Slices come in rows from the top left, so with all nine present index 4 is the centre and index
// 8 the bottom right.
TEST_F(GeometryTest, NineSliceParts) {
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  (void)cache;
  ui::Scale9Sprite* panel = ui::Scale9Sprite::create();
  panel->initWithTexture(solid(30, 60, Color4B::WHITE), Rect(0, 0, 30, 60), false);
  panel->setContentSize(Size(90, 100));
  // Rect::ZERO: a third of each side, so corners of 10 x 20.
  std::vector<ui::Scale9Sprite::Slice> slices = panel->getSlices();
  // Fatal, because indexes up to 8 are read below.
  ASSERT_EQ(slices.size(), 9u);
  // |dest| counts y from the bottom and |part| from the top of the texture. The same top left
  // corner is therefore at y = 100 - 20 = 80 in one and at y = 0 in the other.
  expectRect(slices[0].dest, Rect(0, 80, 10, 20), "top left");
  expectRect(slices[0].part, Rect(0, 0, 10, 20), "top left part");
  // The centre takes what the corners leave: 90 - 2 * 10 = 70 wide and 100 - 2 * 20 = 60 high.
  expectRect(slices[4].dest, Rect(10, 20, 70, 60), "centre");
  expectRect(slices[4].part, Rect(10, 20, 10, 20), "centre part");
  expectRect(slices[8].dest, Rect(80, 0, 10, 20), "bottom right");
  expectRect(slices[8].part, Rect(20, 40, 10, 20), "bottom right part");

  // The insets name the stretchable middle of the 30 x 60 texture. What remains is 5 on the left
  // and right (30 - 5 - 20) and 10 at the top and bottom (60 - 10 - 40).
  panel->setCapInsets(Rect(5, 10, 20, 40));
  panel->setContentSize(Size(8, 100));  // narrower than the two corners (5 + 5)
  slices = panel->getSlices();
  ASSERT_EQ(slices.size(), 6u);  // no centre column
  // The two corners share the width of 8 evenly, 4 each. The height of 100 has room for both rows,
  // so they keep their 10 and the top one starts at 90.
  expectRect(slices[0].dest, Rect(0, 90, 4, 10), "shrunk corner");
  expectRect(slices[1].dest, Rect(4, 90, 4, 10), "shrunk right corner");
}

TEST_F(GeometryTest, FixedMetricLabels) {
  // The sizes in the table hold for the fixed metrics only.
  ASSERT_EQ(Label::getMetrics(), Label::Metrics::FIXED);
  struct Case {
    const char* text;
    float size;
    Size dimensions;
    float max_width;
    std::vector<std::u32string> lines;
    Size content;
  };
  const Case cases[] = {
      {"abc", 20, Size::ZERO, 0, {U"abc"}, Size(36, 25)},
      {"ab\ncde", 10, Size::ZERO, 0, {U"ab", U"cde"}, Size(18, 25)},
      {"aa bb cc", 10, Size::ZERO, 30, {U"aa bb", U"cc"}, Size(30, 25)},
      {"aa bb cc", 10, Size(40, 40), 0, {U"aa bb", U"cc"}, Size(40, 40)},
      {"longword x", 10, Size::ZERO, 20, {U"longword", U"x"}, Size(48, 25)},
      {"", 10, Size::ZERO, 0, {}, Size(0, 0)},
      {"\xe2\x99\xa0\xff!", 10, Size::ZERO, 0, {U"\u2660\uFFFD!"}, Size(18, 12.5f)},
  };
  for (const Case& c : cases) {
    Label* label = Label::createWithSystemFont(c.text, "", c.size, c.dimensions);
    // Zero sets no limit. In the row with a 40 x 40 box, it is the box's width that wraps the
    // text, and the content size is the box itself.
    label->setMaxLineWidth(c.max_width);
    std::vector<std::u32string> lines;
    for (const Label::Line& line : label->getLines()) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines) << c.text;
    EXPECT_EQ(label->getContentSize(), c.content) << c.text;
  }
}

TEST_F(GeometryTest, LabelAlignmentPlacesTheInk) {
  // One character of size 20 (a 12 x 25 cell) in a 100 x 100 box.
  auto inkX = [](TextHAlignment h, TextVAlignment v, int* top) {
    Label* label = Label::createWithSystemFont("I", "", 20, Size(100, 100), h, v);
    label->setAnchorPoint(Vec2(0, 0));
    Renderer renderer(Size(100, 100), 1);
    renderer.render(label);
    // Any value above 99 works as a start: it lies outside the picture, so it survives only if
    // nothing was drawn.
    int min_x = 1000;
    *top = 1000;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        // Counts pixels that are more than half opaque, so faint edges of the glyph do not shift
        // the result.
        if (renderer.pixelAt(x, y).a > 128) {
          min_x = std::min(min_x, x);
          *top = std::min(*top, y);
        }
      }
    }
    return min_x;
  };
  int top_left = 0, top_centre = 0, top_right = 0;
  const int left = inkX(TextHAlignment::LEFT, TextVAlignment::TOP, &top_left);
  const int centre = inkX(TextHAlignment::CENTER, TextVAlignment::CENTER, &top_centre);
  const int right = inkX(TextHAlignment::RIGHT, TextVAlignment::BOTTOM, &top_right);
  EXPECT_LT(left, 12);
  // The glyph has its own margin inside the cell, so positions are compared with the left one, not
  // with absolute numbers. The free width is 100 - 12 = 88, half of which is 44.
  EXPECT_NEAR(centre, left + 44, 1);
  EXPECT_NEAR(right, left + 88, 1);
  // The free height is 100 - 25 = 75. Its half, 37.5, falls between two pixel rows, hence the
  // tolerance of 1.
  EXPECT_NEAR(top_centre, top_left + 37.5, 1);
  EXPECT_NEAR(top_right, top_left + 75, 1);
}

TEST_F(GeometryTest, MenuPadding) {
  MenuItem* wide = MenuItem::create();
  wide->setContentSize(Size(100, 20));
  MenuItem* narrow = MenuItem::create();
  narrow->setContentSize(Size(50, 40));
  narrow->setScale(2);  // counts as 100 x 80
  Menu* menu = Menu::create(wide, narrow, nullptr);
  menu->alignItemsHorizontallyWithPadding(10);
  // The row is 100 + 10 + 100 = 210 wide and centred on the menu's origin, so it starts at -105
  // and the first item's centre is at -105 + 50.
  EXPECT_EQ(wide->getPosition(), Vec2(-55, 0));
  EXPECT_EQ(narrow->getPosition(), Vec2(55, 0));
  menu->alignItemsVerticallyWithPadding(0);
  // The column is 20 + 80 = 100 high and runs down from 50: the first centre is at 50 - 10 = 40,
  // the second at 30 - 40 = -10.
  EXPECT_EQ(wide->getPosition(), Vec2(0, 40));
  EXPECT_EQ(narrow->getPosition(), Vec2(0, -10));
  // By default a menu sits at the screen's centre.
  EXPECT_EQ(menu->getPosition(), Vec2(480, 320));
}

TEST_F(GeometryTest, OpacityCascadesOnlyThroughMenusItemsAndWidgets) {
  Sprite* plain_parent = Sprite::createWithTexture(solid(4, 4, Color4B::WHITE));
  plain_parent->setOpacity(100);
  Sprite* plain_child = Sprite::createWithTexture(solid(4, 4, Color4B::WHITE));
  plain_parent->addChild(plain_child);
  EXPECT_EQ(plain_child->getDisplayedOpacity(), 255);

  MenuItemSprite* item = MenuItemSprite::create(Sprite::createWithTexture(solid(4, 4, Color4B::WHITE)), nullptr);
  Menu* menu = Menu::create(item, nullptr);
  menu->setOpacity(128);
  item->setOpacity(128);
  // Menu and item multiply: 128 * 128 / 255 is about 64.
  EXPECT_EQ(item->getNormalImage()->getDisplayedOpacity(), 64);

  ui::Widget* widget = ui::Widget::create();
  widget->setOpacity(51);
  Node* inside = Node::create();
  widget->addChild(inside);
  EXPECT_EQ(inside->getDisplayedOpacity(), 51);

  // Colour tints a node's own pixels only.
  Node* root = Node::create();
  Sprite* red = Sprite::createWithTexture(solid(10, 10, Color4B::WHITE));
  red->setAnchorPoint(Vec2(0, 0));
  red->setColor(Color3B(255, 0, 0));
  Sprite* white = Sprite::createWithTexture(solid(10, 10, Color4B::WHITE));
  white->setAnchorPoint(Vec2(0, 0));
  white->setPosition(10, 0);
  // The child sits beside its parent's 10 pixels, not on them, so the pixel at x = 15 shows the
  // child alone. It would come out red if colour were passed down.
  red->addChild(white);
  root->addChild(red);
  Renderer renderer(Size(20, 10), 1);
  renderer.render(root);
  EXPECT_EQ(renderer.pixelAt(5, 5), Color4B(255, 0, 0, 255));
  EXPECT_EQ(renderer.pixelAt(15, 5), Color4B(255, 255, 255, 255));
}

// A sprite that already has a size keeps it, and the new texture is stretched into it; only a
// sprite without one adopts the texture's size.
TEST_F(GeometryTest, SetTextureFillsThePlaceholdersBox) {
  Sprite* placeholder = Sprite::createWithTexture(solid(50, 50, Color4B::WHITE));
  placeholder->setTexture(solid(200, 100, Color4B(0, 0, 255, 255)));
  EXPECT_EQ(placeholder->getContentSize(), Size(50, 50));
  placeholder->setAnchorPoint(Vec2(0, 0));
  Renderer renderer(Size(60, 60), 1);
  renderer.render(placeholder);
  // The 50 x 50 box stands on the bottom of the 60 high picture and so covers rows 10 to 59. The
  // two blue probes lie near opposite corners of it, and (55, 5) lies outside.
  EXPECT_EQ(renderer.pixelAt(1, 58), Color4B(0, 0, 255, 255));
  EXPECT_EQ(renderer.pixelAt(48, 11), Color4B(0, 0, 255, 255));
  EXPECT_EQ(renderer.pixelAt(55, 5).a, 0);
  // An empty sprite takes the texture's size.
  Sprite* empty = Sprite::create();
  empty->setTexture(solid(30, 20, Color4B::WHITE));
  EXPECT_EQ(empty->getContentSize(), Size(30, 20));
  // Missing files give no sprite.
  EXPECT_EQ(Sprite::create("no/such.png"), nullptr);
  EXPECT_EQ(Sprite::create(""), nullptr);
  EXPECT_EQ(Sprite::createWithSpriteFrameName("Nope.png"), nullptr);
}

}  // namespace
}  // namespace vistrel
