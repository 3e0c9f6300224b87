// The software renderer and the drawing kinds: pixels at known places for
// sprites, layers, labels, opacity, tint, flips and anchors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"

namespace vistrel {
namespace {

// A texture of |w| x |h|: left half red, right half blue, top row green.
Texture2D* makeTexture(int w, int h) {
  // Four bytes a pixel in the order red, green, blue, alpha, with row 0 as the top row of the
  // picture.
  std::vector<uint8_t> pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The row test comes before the column test, so row 0 is green over its full width. For 20 x
      // 10, rows 1 to 9 are red in columns 0 to 9 and blue in columns 10 to 19.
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
  // The length counts bytes, not pixels: 20 x 10 gives 800.
  image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), w, h);
  Texture2D* texture = new Texture2D();
  texture->initWithImage(&image);
  // Callers get a pointer they don't own. A sprite made from the texture keeps it alive once the
  // pool lets go.
  texture->autorelease();
  return texture;
}

class RenderTest : public ::testing::Test {
 protected:
  // gtest makes a new fixture for each test, so the engine is built before each body and torn down
  // after it. The renderers below have picture sizes of their own, unrelated to 960 x 640.
  testing::ScopedEngine engine_{Size(960, 640)};
};

TEST_F(RenderTest, SpritePlacedByAnchorFlippedAndTinted) {
  Node* root = Node::create();
  Sprite* sprite = Sprite::createWithTexture(makeTexture(20, 10));
  ASSERT_NE(sprite, nullptr);
  sprite->setPosition(50, 50);  // anchor in the middle: covers x 40..60, y 45..55
  root->addChild(sprite);
  {
    // There is no clear call here, so the alpha checks outside the sprite rely on a new renderer
    // starting out transparent.
    Renderer renderer(Size(100, 100), 1);
    renderer.render(root);
    // Pixel rows run down from the top: y 45..55 is rows 45..54.
    EXPECT_EQ(renderer.pixelAt(42, 50), Color4B(255, 0, 0, 255));
    EXPECT_EQ(renderer.pixelAt(58, 50), Color4B(0, 0, 255, 255));
    EXPECT_EQ(renderer.pixelAt(50, 45), Color4B(0, 255, 0, 255));  // top row
    // Columns 39 and 61 lie just outside the covered columns 40 to 59, so a sprite that is drawn
    // too wide or shifted sideways shows here.
    EXPECT_EQ(renderer.pixelAt(39, 50).a, 0);
    EXPECT_EQ(renderer.pixelAt(61, 50).a, 0);
  }
  sprite->setFlippedX(true);
  // The tint multiplies each channel: blue 255 times 128 / 255 gives the 128 expected below, and
  // red stays 0.
  sprite->setColor(Color3B(128, 128, 128));
  {
    // At scale 2 the 100 points become 200 pixels. Pixel (84, 100) is point (42, 50), which was
    // red before the flip and must be blue now.
    Renderer renderer(Size(100, 100), 2);
    renderer.render(root);
    EXPECT_EQ(renderer.getPixelsWide(), 200);
    const Color4B left = renderer.pixelAt(84, 100);
    EXPECT_EQ(left.b, 128);
    EXPECT_EQ(left.r, 0);
  }
}

// The parent's opacity of 128 must fade its own fill and leave the child alone, as cascading
// opacity isn't switched on.
TEST_F(RenderTest, LayerColorOpacityIsItsOwn) {
  LayerColor* layer = LayerColor::create(Color4B(255, 0, 0, 128), 10, 10);
  LayerColor* child = LayerColor::create(Color4B(0, 255, 0, 255), 5, 5);
  layer->addChild(child);
  Renderer renderer(Size(10, 10), 1);
  // An opaque black ground makes the blend easy to work out: red 255 at alpha 128 over 0 gives
  // 128, and the result stays opaque.
  renderer.clear(Color4B(0, 0, 0, 255));
  renderer.render(layer);
  // The child covers the lower left 5 x 5 points. Rows run down, so pixel (8, 2) shows the parent
  // by itself, and pixel (2, 8) lies in the child.
  EXPECT_EQ(renderer.pixelAt(8, 2), Color4B(128, 0, 0, 255));
  EXPECT_EQ(renderer.pixelAt(2, 8), Color4B(0, 255, 0, 255));  // not faded by the parent
}

TEST_F(RenderTest, LabelDrawsGlyphsInsideItsBox) {
  Label* label = Label::createWithSystemFont("HI", "no-such-font", 20);
  // With the anchor at the corner the box starts at the origin. Its 24 x 25 points then fill
  // columns 0 to 23 and rows 5 to 29 of the 30 x 30 picture, which gives the limits tested in the
  // loop.
  label->setAnchorPoint(Vec2(0, 0));
  label->setTextColor(Color4B(255, 255, 0, 255));
  // These exact sizes belong to the font that stands in for the unknown name, so a change of that
  // font or its metrics changes them.
  EXPECT_FLOAT_EQ(label->getContentSize().width, 24);
  EXPECT_FLOAT_EQ(label->getContentSize().height, 25);
  Renderer renderer(Size(30, 30), 1);
  renderer.render(label);
  int lit = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const Color4B p = renderer.pixelAt(x, y);
      // Faint pixels at the soft edges of the glyphs are skipped. The text is yellow, so a counted
      // pixel has no blue.
      if (p.a > 128) {
        ++lit;
        EXPECT_EQ(p.b, 0);
        EXPECT_LT(x, 24);
        EXPECT_GE(y, 5);
      }
    }
  }
  // The checks in the loop would also pass on an empty picture. This count proves that glyphs were
  // drawn.
  EXPECT_GT(lit, 30);
}

// Pictures that share an edge cover every pixel along it once: no gap shows
// what lies under them, and no pixel is blended twice. The edges are put on
// and near pixel centres, and at lengths a float does not hold exactly.
TEST_F(RenderTest, PicturesSharingAnEdgeCoverItOnce) {
  // Plain white texels keep the sampled colour the same everywhere, so a wrong value can come only
  // from coverage.
  const std::vector<uint8_t> white(4 * 4 * 4, 255);
  Image image;
  image.initWithRawData(white.data(), static_cast<ssize_t>(white.size()), 4, 4);
  Texture2D* texture = new Texture2D();
  texture->initWithImage(&image);
  texture->autorelease();
  for (float scale : {0.5f, 0.5625f, 0.75f, 1.f, 1.125f}) {
    for (float start : {0.f, 0.25f, 1.f / 3, 0.5f, 0.7f, 1.f, 1.1f, 2.9f}) {
      for (float width : {10.f, 10.3f, 17.5f, 0.1f * 73}) {
        SCOPED_TRACE(::testing::Message() << "scale " << scale << " start " << start << " width " << width);
        Node* root = Node::create();
        float x = start;
        // Adding the width step by step carries float rounding into each start, so one part's
        // computed right edge may differ slightly from the next part's left edge.
        for (int i = 0; i < 3; ++i, x += width) {
          Sprite* part = Sprite::createWithTexture(texture);
          part->setAnchorPoint(Vec2(0, 0));
          // Four texels are stretched to the wanted width, 2.5 times for a width of 10. The
          // vertical scale of 2 makes the parts 8 points high, the full height of the picture.
          part->setScaleX(width / 4);
          part->setScaleY(2);
          part->setPosition(x, 0);
          // Half opacity tells the faults apart. White over black once gives 128, a gap leaves 0,
          // and a second blend gives about 192.
          part->setOpacity(128);
          root->addChild(part);
        }
        Renderer renderer(Size(80, 8), scale);
        renderer.clear(Color4B(0, 0, 0, 255));
        renderer.render(root);
        // The outer ends may cover a pixel in part, so they are left out while the two shared
        // edges stay in. With scale 1, start 0.25 and width 10 the loop runs over pixels 2 to 28,
        // and the shared edges are at 10.25 and 20.25.
        const int first = static_cast<int>(std::ceil(start * scale)) + 1;
        const int last = static_cast<int>(std::floor((start + 3 * width) * scale)) - 1;
        for (int px = first; px < last; ++px) EXPECT_EQ(renderer.pixelAt(px, renderer.getPixelsHigh() / 2).r, 128) << "pixel " << px;
      }
    }
  }
}

TEST_F(RenderTest, TreeDumpShowsEachKindsFields) {
  Node* root = Node::create();
  Sprite* sprite = Sprite::createWithTexture(makeTexture(4, 4));
  sprite->setColor(Color3B(10, 20, 30));
  sprite->setFlippedX(true);
  root->addChild(sprite, 0, 5);
  // The quotes and the line break are there for the dump to escape, so that the text stays on one
  // line and its end can be told.
  Label* label = Label::createWithTTF("Hi \"you\"\nthere", "fonts/Lato-Heavy.ttf", 14);
  label->setTextColor(Color4B(255, 0, 0, 255));
  root->addChild(label);
  root->addChild(LayerColor::create(Color4B(1, 2, 3, 4), 10, 10));
  ProgressTimer* timer = ProgressTimer::create(Sprite::create());
  timer->setPercentage(33);
  root->addChild(timer);
  // The action is only attached, as no frame is stepped. It must be added before the dump, which
  // counts it as actions=1.
  sprite->runAction(MoveBy::create(1, Vec2(1, 1)));
  const std::string dump = testing::dumpNodeTree(root);
  // Searching for fragments lets the dump gain fields elsewhere. Within a fragment that names
  // several fields, their order and spacing are fixed.
  EXPECT_NE(dump.find("Sprite tag=5"), std::string::npos) << dump;
  EXPECT_NE(dump.find("flippedX=1 color=(10,20,30) actions=1"), std::string::npos) << dump;
  EXPECT_NE(dump.find("text=\"Hi \\\"you\\\"\\nthere\" font=\"fonts/Lato-Heavy.ttf\" size=14 textColor=(255,0,0,255)"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("LayerColor tag=-1"), std::string::npos) << dump;
  EXPECT_NE(dump.find("fill=(1,2,3,4)"), std::string::npos) << dump;
  EXPECT_NE(dump.find("type=radial percent=33"), std::string::npos) << dump;
}

TEST_F(RenderTest, TexturesFromBytesAndTheCachesReset) {
  Image* ramp = new Image();
  std::vector<uint8_t> pixels(8 * 8 * 4, 255);
  ramp->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 8, 8);
  const std::vector<uint8_t> png = ramp->encode(Image::Format::PNG);
  // The encoded bytes are a vector of their own, so the source image can go before they are
  // decoded.
  ramp->release();
  Image decoded;
  ASSERT_TRUE(decoded.initWithImageData(png.data(), static_cast<ssize_t>(png.size())));
  TextureCache* cache = Director::getInstance()->getTextureCache();
  Texture2D* texture = cache->addImage(&decoded, "downloaded:1");
  ASSERT_NE(texture, nullptr);
  // A second add under the same key must return the texture already held, not build another one.
  EXPECT_EQ(cache->addImage(&decoded, "downloaded:1"), texture);
  Sprite* sprite = Sprite::createWithTexture(texture);
  // The sprite has no parent, so this reference keeps it, and through it the texture, until the
  // release below.
  sprite->retain();
  // Emptying the cache gives up the cache's own references. A texture that a sprite still shows
  // must keep both its identity and its pixels.
  cache->removeAllTextures();
  EXPECT_EQ(cache->getTextureCount(), 0u);
  EXPECT_EQ(sprite->getTexture(), texture);  // still held by the sprite
  EXPECT_TRUE(texture->hasPixels());
  sprite->release();

  // The list of shown boxes may hold entries from before, so it is emptied to make the count of 2
  // below exact.
  clearShownMessageBoxes();
  // The message comes first and the title second. Null for both must still record a box, with
  // empty text.
  MessageBox("No network", "Fenn");
  MessageBox(nullptr, nullptr);
  const std::vector<ShownMessageBox> shown = getShownMessageBoxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, "Fenn");
  EXPECT_EQ(shown[0].message, "No network");
  EXPECT_EQ(shown[1].message, "");
}

TEST_F(RenderTest, Utf8DecodingMarksEachBadByte) {
  struct Case {
    const char* bytes;
    std::u32string code_points;
  };
  // Each byte of a bad sequence becomes one mark, not one mark for the whole sequence: the two
  // bytes of the cut sequence give two, and the three of the surrogate give three.
  const Case cases[] = {
      {"abc", U"abc"},
      {"\xe2\x99\xa0", U"\u2660"},
      {"\xf0\x9f\x82\xa1", U"\U0001F0A1"},
      {"\xff", U"\uFFFD"},
      {"\xc0\xaf", U"\uFFFD\uFFFD"},          // overlong
      {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\xe2\x82", U"\uFFFD\uFFFD"},          // cut short
      {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeUtf8(c.bytes), c.code_points) << c.bytes;
    // An edit box counts the characters a label draws, the marks left out.
    const auto marks = std::count(c.code_points.begin(), c.code_points.end(), U'\uFFFD');
    // No case holds a genuine U+FFFD, so counting the marks counts the bad bytes. For the cut
    // sequence that is 2 - 2, a length of 0.
    EXPECT_EQ(utf8Length(c.bytes), c.code_points.size() - static_cast<size_t>(marks)) << c.bytes;
    // The one-pass check judges as the reader does, also inside and after
    // runs of plain ASCII that it reads by words.
    for (const std::string& around : {std::string(), std::string("abcdefghij")}) {
      // With letters around it, the sequence starts at byte 10 instead of 0. The letter after it
      // isn't a continuation byte, so a cut sequence stays cut.
      const std::string text = around + c.bytes + around;
      size_t count = 0;
      ASSERT_EQ(scanUtf8(text, count), marks == 0) << text;
      if (marks == 0) {
        EXPECT_EQ(count, utf8Length(text)) << text;
        // The prefix is asked for in characters and answered in bytes. For the spade after ten
        // letters, 11 characters take 13 bytes.
        EXPECT_EQ(utf8PrefixBytes(text, around.size() + c.code_points.size()),
                  around.size() + std::strlen(c.bytes)) << text;
        // Asking for more characters than the text holds gives its full length in bytes.
        EXPECT_EQ(utf8PrefixBytes(text, count + 5), text.size()) << text;
      }
    }
  }
}

TEST_F(RenderTest, MissingFontsAndGlyphsFallBackToDejaVu) {
  FontCache* fonts = FontCache::getInstance();
  EXPECT_FALSE(fonts->isLoadable("no/such/font.ttf"));
  // The fallback itself must load, or the glyph checks below could not hold.
  EXPECT_TRUE(fonts->isLoadable(FontCache::kFallbackFont));
  const Glyph& missing_font = fonts->glyph("no/such/font.ttf", 20, U'A');
  EXPECT_GT(missing_font.width, 0);
  // Lato has no card suits: the spade comes from DejaVu Sans.
  const Glyph& spade = fonts->glyph("/usr/share/fonts/truetype/lato/Lato-Medium.ttf", 20, U'\u2660');
  EXPECT_GT(spade.width, 0);
  // A code point no font has draws the replacement mark.
  const Glyph& unknown = fonts->glyph(FontCache::kFallbackFont, 20, U'\U0010FFFD');
  EXPECT_GT(unknown.width, 0);
}

// A texture whose texels all differ, so that any change in sampling shows.
Texture2D* makeRamp(Texture2D* texture, int w, int h, int seed) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Every third diagonal is fully transparent and the rest has alpha 128 to 255. Texel (0, 0)
      // gets 0, and texel (1, 0) with seed 0 gets 135.
      const int alpha = (x + y) % 3 == 0 ? 0 : 128 + (x * 7 + y * 5 + seed) % 128;
      // The casts keep the low eight bits, so large values wrap. At x 22, y 16 and seed 41, blue
      // is 123 + 352 = 475, which is stored as 219.
      pixels.insert(pixels.end(), {static_cast<uint8_t>(x * 9 + seed), static_cast<uint8_t>(y * 13),
                                   static_cast<uint8_t>(seed * 3 + x * y), static_cast<uint8_t>(alpha)});
    }
  }
  Image image;
  image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), w, h);
  // The given texture is filled in place. A sprite that already holds it sees the new pixels
  // through the same pointer, which the "new pixels" steps below depend on.
  texture->initWithImage(&image);
  return texture;
}

// A gradient, a nine-slice panel and a cascading group of two overlapping
// children at the same z, added to root.
struct MixedNodes {
  // These pointers are borrowed. The nodes belong to the tree under root and must not be used
  // after it is gone.
  LayerGradient* shade;
  ui::Scale9Sprite* panel;
  Node* group;
  Sprite* under;
  Sprite* atop;
};
MixedNodes addMixedNodes(Node* root, Texture2D* ramp) {
  LayerGradient* shade = LayerGradient::create(Color4B(200, 0, 0, 255), Color4B(0, 0, 200, 120));
  shade->setContentSize(Size(30, 20));
  shade->setPosition(5, 5);
  root->addChild(shade);
  ui::Scale9Sprite* panel = ui::Scale9Sprite::create();
  panel->setTexture(ramp);
  panel->setTextureRect(Rect(0, 0, 23, 17));
  panel->setContentSize(Size(30, 12));
  panel->setPosition(30, 20);
  root->addChild(panel);
  // Two children at the same z overlap; a cascading parent fades them.
  Node* group = Node::create();
  // Without this the group's opacity would not reach its children, and the "parent faded" step
  // would change nothing.
  group->setCascadeOpacityEnabled(true);
  group->setPosition(55, 70);
  root->addChild(group);
  Sprite* under = Sprite::createWithTexture(makeTexture(14, 14));
  // At equal z the order of arrival decides, so this child is drawn first and the next one covers
  // part of it.
  group->addChild(under);
  Sprite* atop = Sprite::createWithTexture(ramp);
  atop->setPosition(4, 3);
  group->addChild(atop);
  // The values fill the fields by position. The last two have the same type, so swapping them
  // would still compile.
  return {shade, panel, group, under, atop};
}

// A renderer that keeps its samples across frames draws, frame after frame,
// exactly what a fresh one draws: for a still scene, for a moved, tinted or
// faded sprite, for a texture given new pixels, and under a clip.
TEST_F(RenderTest, TheSampleCacheDrawsWhatAFreshRendererDraws) {
  Texture2D* ramp = makeRamp(new Texture2D(), 23, 17, 0);
  ramp->autorelease();
  Node* root = Node::create();
  Sprite* turned = Sprite::createWithTexture(ramp);
  // A turn of 30 degrees with a scale of 1.7 puts the sampling points between texels, where a
  // wrong sample would be seen.
  turned->setPosition(40, 50);
  turned->setRotation(30);
  turned->setScale(1.7f);
  root->addChild(turned);
  Sprite* faded = Sprite::createWithTexture(ramp, Rect(3, 2, 12, 9), true);
  faded->setPosition(70, 30);
  faded->setFlippedX(true);
  faded->setOpacity(140);
  faded->setColor(Color3B(200, 90, 255));
  root->addChild(faded);
  Sprite* stencil = Sprite::createWithTexture(ramp);
  stencil->setScale(2);
  ClippingNode* clip = ClippingNode::create(stencil);
  // The visible texels of the ramp have alpha from about 0.5 to 1, so a threshold of 0.6 splits
  // them and gives a mask with many small holes.
  clip->setAlphaThreshold(0.6f);
  clip->setInverted(true);
  clip->setPosition(60, 70);
  clip->addChild(Sprite::createWithTexture(makeTexture(40, 30)));
  root->addChild(clip);
  addMixedNodes(root, ramp);

  // 100 points at scale 1.5 make 150 pixels, so points and pixels don't line up one to one.
  Renderer kept(Size(100, 100), 1.5f);
  kept.setSampleCache(true);
  auto frame = [&] {
    // The kept renderer still holds the last frame's pixels, so both renderers must be cleared to
    // the same ground before they draw.
    kept.clear(Color4B(10, 20, 30, 255));
    kept.render(root);
    Renderer fresh(Size(100, 100), 1.5f);
    fresh.clear(Color4B(10, 20, 30, 255));
    fresh.render(root);
    // The whole buffers are compared with no tolerance, alpha included. One differing pixel fails
    // the frame.
    return kept.premultipliedPixels() == fresh.premultipliedPixels();
  };
  // The steps add up: each one works on the scene that the earlier ones left, so their order is
  // part of the test.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"still", [] {}},
      {"moved a fraction", [&] { turned->setPosition(40.3f, 50); }},
      {"tinted", [&] { faded->setColor(Color3B(255, 255, 255)); }},
      {"faded", [&] { turned->setOpacity(90); }},
      {"new pixels", [&] { makeRamp(ramp, 23, 17, 41); }},
      {"unclipped", [&] { clip->setInverted(false); }},
      {"removed", [&] { faded->removeFromParent(); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    // The change is made once and four frames follow. The first must not use samples that the
    // change made stale, and the later ones draw a still scene.
    change();
    // Seen, recorded, then drawn from the record.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(frame()) << "frame " << i;
  }
}

TEST_F(RenderTest, RedrawingOnlyTheChangesDrawsWhatAWholeRedrawDraws) {
  Texture2D* ramp = makeRamp(new Texture2D(), 23, 17, 0);
  ramp->autorelease();
  Node* root = Node::create();
  LayerColor* backdrop = LayerColor::create(Color4B(40, 60, 80, 255), 100, 100);
  root->addChild(backdrop);
  Sprite* turned = Sprite::createWithTexture(ramp);
  turned->setPosition(40, 50);
  turned->setRotation(30);
  root->addChild(turned);
  Sprite* over = Sprite::createWithTexture(makeTexture(20, 10));
  // This sprite overlaps the turned one, so repainting a part must draw both in the right order.
  over->setPosition(45, 50);
  root->addChild(over);
  Label* label = Label::createWithSystemFont("HI", "no-such-font", 12);
  label->setPosition(20, 85);
  root->addChild(label);
  ProgressTimer* ring = ProgressTimer::create(Sprite::createWithTexture(ramp));
  ring->setPercentage(40);
  ring->setPosition(80, 80);
  root->addChild(ring);
  Sprite* stencil = Sprite::createWithTexture(ramp);
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.6f);
  clip->setPosition(70, 25);
  clip->addChild(Sprite::createWithTexture(makeTexture(40, 30)));
  root->addChild(clip);
  // A clip within a clip: the inner mask is cut by the outer one, and both
  // are made again for each changed part.
  Sprite* inner_stencil = Sprite::createWithTexture(makeTexture(10, 10));
  ClippingNode* inner = ClippingNode::create(inner_stencil);
  inner->setInverted(true);
  inner->addChild(Sprite::createWithTexture(makeTexture(30, 20)));
  clip->addChild(inner);
  // The names refer to nodes already in the tree, so the changes below can alter them without
  // searching for them.
  auto [shade, panel, group, under, atop] = addMixedNodes(root, ramp);

  Renderer kept(Size(100, 100), 1.5f);
  kept.setSampleCache(true);
  const Color4B background(10, 20, 30, 255);
  // The first call has no earlier frame to compare with, so it draws the whole picture: 100 points
  // at 1.5 give 150 x 150 pixels.
  std::vector<Renderer::PixelRect> changed = kept.renderChanges(root, background);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed.front(), (Renderer::PixelRect{0, 0, 150, 150}));
  // The kept picture is compared with a full redraw of the same tree. A place left stale, such as
  // where a moved sprite used to be, shows as a difference.
  auto same = [&] {
    Renderer fresh(Size(100, 100), 1.5f);
    fresh.clear(background);
    fresh.render(root);
    return kept.premultipliedPixels() == fresh.premultipliedPixels();
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
    bool draws;  // the picture changes
  };
  // Order matters here too: the group must be hidden before it can be shown, and the turned sprite
  // is moved and raised before it is removed.
  const std::vector<Change> changes = {
      {"still", [] {}, false},
      {"moved a fraction", [&] { turned->setPosition(40.3f, 50); }, true},
      {"moved under another", [&] { turned->setPosition(47, 52); }, true},
      {"raised over it", [&] { turned->setLocalZOrder(5); }, true},
      {"tinted", [&] { over->setColor(Color3B(200, 90, 255)); }, true},
      {"faded", [&] { turned->setOpacity(90); }, true},
      {"new pixels", [&] { makeRamp(ramp, 23, 17, 41); }, true},
      {"new text", [&] { label->setString("HA"); }, true},
      {"timer ran", [&] { ring->setPercentage(55); }, true},
      {"stencil moved", [&] { stencil->setPosition(3, 2); }, true},
      {"inner stencil moved", [&] { inner_stencil->setPosition(6, 4); }, true},
      {"inner clip moved", [&] { inner->setPosition(-3, 2); }, true},
      {"unclipped", [&] { clip->setInverted(true); }, true},
      {"hidden", [&] { over->setVisible(false); }, true},
      {"backdrop recoloured", [&] { backdrop->setColor(Color3B(90, 10, 10)); }, true},
      {"gradient recoloured", [&] { shade->setStartColor(Color3B(0, 200, 0)); }, true},
      {"gradient turned", [&] { shade->setVector(Vec2(1, 0)); }, true},
      {"panel stretched", [&] { panel->setContentSize(Size(44, 18)); }, true},
      {"same z, raised by arrival", [&] { group->reorderChild(under, 0); }, true},
      {"parent faded", [&] { group->setOpacity(100); }, true},
      {"parent moved", [&] { group->setPosition(57, 69); }, true},
      {"parent hidden", [&] { group->setVisible(false); }, true},
      {"parent shown", [&] { group->setVisible(true); }, true},
      {"stencil threshold", [&] { clip->setAlphaThreshold(0.2f); }, true},
      {"text recoloured", [&] { label->setTextColor(Color4B(255, 200, 0, 255)); }, true},
      {"removed", [&] { turned->removeFromParent(); }, true},
      {"added", [&] { root->addChild(Sprite::createWithTexture(makeTexture(8, 8))); }, true},
      {"still again", [] {}, false},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    changed = kept.renderChanges(root, background);
    // The list must be empty exactly when the picture stays the same. Redrawing a still scene
    // fails as surely as missing a change.
    EXPECT_EQ(!changed.empty(), change.draws);
    EXPECT_TRUE(same());
    for (const Renderer::PixelRect& rect : changed) {
      EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.x + rect.w <= 150 && rect.y + rect.h <= 150);
    }
    // The next frame, with nothing changed, draws nothing.
    EXPECT_TRUE(kept.renderChanges(root, background).empty());
    EXPECT_TRUE(same());
  }
  // A small change is drawn in part.
  Sprite* dot = Sprite::createWithTexture(makeTexture(4, 4));
  dot->setPosition(10, 10);
  root->addChild(dot);
  // This draws the new dot, so the next call has just its move to deal with.
  kept.renderChanges(root, background);
  dot->setPosition(11, 10);
  changed = kept.renderChanges(root, background);
  ASSERT_EQ(changed.size(), 1u);
  // The old and new places together span 5 x 4 points, or 7.5 x 6 pixels. The limit of 144 pixels
  // leaves room for rounding and is far below the 22500 of the whole picture.
  EXPECT_LE(changed.front().w * changed.front().h, 12 * 12);
  EXPECT_TRUE(same());
  // Drawing whole in between makes the next change drawn whole.
  kept.clear(background);
  kept.render(root);
  // Nothing in the tree has changed since the last call. The full rectangle comes from the clear
  // and render in between.
  changed = kept.renderChanges(root, background);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed.front(), (Renderer::PixelRect{0, 0, 150, 150}));
}

TEST_F(RenderTest, AbsurdPicturesAreRefused) {
  // An empty side, a side far too long and negative sides must each leave an invalid renderer that
  // can still be called.
  for (const Size& size : {Size(0, 10), Size(100000, 10), Size(-5, -5)}) {
    Renderer renderer(size, 1);
    EXPECT_FALSE(renderer.isValid());
    renderer.render(Node::create());  // draws nothing, does not crash
  }
  Renderer scaled(Size(100, 100), 0);
  EXPECT_FALSE(scaled.isValid());

  // Non-finite sizes and scales draw nothing instead of failing.
  Node* root = Node::create();
  Label* label = Label::createWithTTF("x", "", std::nanf(""), Size(std::nanf(""), -3));
  // A NaN never equals itself, so this check also proves that none is left in the size.
  EXPECT_EQ(label->getContentSize(), Size(0, 0));
  root->addChild(label);
  Sprite* sprite = Sprite::createWithTexture(makeTexture(4, 4));
  sprite->setScale(std::nanf(""));
  root->addChild(sprite);
  // 1e30 is finite, so a test for NaN or infinity alone would let it through to the layout.
  Label* huge = Label::createWithTTF("huge", "", 1e30f, Size(1e30f, 1e30f));
  root->addChild(huge);
  Renderer renderer(Size(50, 50), 1);
  renderer.render(root);
  EXPECT_EQ(renderer.pixelAt(25, 25).a, 0);
}

}  // namespace
}  // namespace vistrel
