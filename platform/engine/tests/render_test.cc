// The software renderer and the drawing kinds: pixels at known places for
// sprites, layers, labels, opacity, tint, flips and anchors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"

namespace vistrel {
namespace {

// A texture of |w| x |h|: left half red, right half blue, top row green.
Texture2D* makeTexture(int w, int h) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (y == 0) {
        pixels.insert(pixels.end(), {0, 255, 0, 255});
      } else if (x < w / 2) {
        pixels.insert(pixels.end(), {255, 0, 0, 255});
      } else {
        pixels.insert(pixels.end(), {0, 0, 255, 255});
      }
    }
  }
  Image image;
  image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), w, h);
  Texture2D* texture = new Texture2D();
  texture->initWithImage(&image);
  texture->autorelease();
  return texture;
}

class RenderTest : public ::testing::Test {
 protected:
  testing::ScopedEngine engine_{Size(960, 640)};
};

TEST_F(RenderTest, SpritePlacedByAnchorFlippedAndTinted) {
  Node* root = Node::create();
  Sprite* sprite = Sprite::createWithTexture(makeTexture(20, 10));
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(50, 50);  // anchor in the middle: covers x 40..60, y 45..55
  root->addChild(sprite);
  {
    Renderer renderer(Size(100, 100), 1);
    renderer.render(root);
    // Pixel rows run down from the top: y 45..55 is rows 45..54.
    EXPECT_EQ(renderer.pixelAt(42, 50), Color4B(255, 0, 0, 255));
    EXPECT_EQ(renderer.pixelAt(58, 50), Color4B(0, 0, 255, 255));
    EXPECT_EQ(renderer.pixelAt(50, 45), Color4B(0, 255, 0, 255));  // top row
    EXPECT_EQ(renderer.pixelAt(39, 50).a, 0);
    EXPECT_EQ(renderer.pixelAt(61, 50).a, 0);
  }
  sprite->setFlippedX(true);
  sprite->setColor(Color3B(128, 128, 128));
  {
    Renderer renderer(Size(100, 100), 2);
    renderer.render(root);
    EXPECT_EQ(renderer.getPixelsWide(), 200);
    const Color4B left = renderer.pixelAt(84, 100);
    EXPECT_EQ(left.b, 128);
    EXPECT_EQ(left.r, 0);
  }
}

TEST_F(RenderTest, LayerColorOpacityIsItsOwn) {
  LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 128), 10, 10);
  LayerColor* child = LayerColor::create(Color4B(0, 255, 0, 255), 5, 5);
  layer->addChild(child);
  Renderer renderer(Size(10, 10), 1);
  renderer.clear(Color4B(0, 0, 0, 255));
  renderer.render(layer);
  EXPECT_EQ(renderer.pixelAt(8, 2), Color4B(128, 0, 0, 255));
  EXPECT_EQ(renderer.pixelAt(2, 8), Color4B(0, 255, 0, 255));  // not faded by the parent
}

TEST_F(RenderTest, LabelDrawsGlyphsInsideItsBox) {
  Label* label = Label::createWithSystemFont("HI", "no-such-font", 20);
  label->setAnchorPoint(Vec2(0, 0));
  label->setTextColor(Color4B(255, 255, 0, 255));
  EXPECT_FLOAT_EQ(label->getContentSize().width, 24);
  EXPECT_FLOAT_EQ(label->getContentSize().height, 25);
  Renderer renderer(Size(30, 30), 1);
  renderer.render(label);
  int lit = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const Color4B p = renderer.pixelAt(x, y);
      if (p.a > 128) {
        ++lit;
        EXPECT_EQ(p.b, 0);
        EXPECT_LT(x, 24);
        EXPECT_GE(y, 5);
      }
    }
  }
  EXPECT_GT(lit, 30);
}

}  // namespace
}  // namespace vistrel
