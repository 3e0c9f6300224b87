// Golden pictures: scenes and node kinds drawn now against the PNGs kept in
// the tree, within a per-channel tolerance and a small share of differing
// pixels. A failure writes the picture and a difference picture beside the
// test; FENN_UPDATE_GOLDEN=1 rewrites the kept pictures instead.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/testing/golden_picture.h"
#include "platform/engine/vistrel.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace fenn_snapshot {
namespace {

using namespace vistrel;

// Compares |actual| with the golden picture |name|; releases |actual|.
::testing::AssertionResult matchesGolden(Image* actual, const std::string& name) {
  if (actual == nullptr) return ::testing::AssertionFailure() << "no picture for " << name;
  const std::string failure =
      vistrel::testing::compareWithGolden(*actual, FENN_GOLDEN_DIR, name, {.channel = 24, .differing_share = 0.003});
  actual->release();
  if (failure.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << failure;
}

class GoldenTest : public ::testing::Test {
 protected:
  void TearDown() override { Label::setMetrics(Label::Metrics::FIXED); }
};

TEST_F(GoldenTest, Scenes) {
  Label::setMetrics(Label::Metrics::FREETYPE);
  std::string error;
  SnapshotOptions options;
  EXPECT_TRUE(matchesGolden(snapshotScene("gallery", options, &error), "gallery")) << error;
  EXPECT_TRUE(matchesGolden(snapshotScene("cards", options, &error), "cards")) << error;
  // Later instants move the actions on.
  options.at = 1.5;
  options.scale = 0.5f;
  EXPECT_TRUE(matchesGolden(snapshotScene("gallery", options, &error), "gallery_at_1.5s_half")) << error;
}

// Draws |root| alone into a picture of |size| on a dark ground.
Image* draw(Node* root, const Size& size, float scale = 1) {
  Renderer renderer(size, scale);
  renderer.clear(Color4B(40, 40, 48, 255));
  renderer.render(root);
  return renderer.makeImage();
}

Node* labelBoard() {
  Node* root = Node::create();
  struct Case {
    const char* text;
    const char* font;
    float size;
    Size box;
    TextHAlignment h;
    TextVAlignment v;
  };
  const Case cases[] = {
      {"Lato Heavy 24", "fonts/Lato-Heavy.ttf", 24, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP},
      {"Lato Medium, two\nlines", "fonts/Lato-Medium.ttf", 16, Size::ZERO, TextHAlignment::CENTER,
       TextVAlignment::TOP},
      {"wrapping at the blanks of a long sentence", "fonts/Lato-Medium.ttf", 14, Size(150, 70),
       TextHAlignment::RIGHT, TextVAlignment::BOTTOM},
      {"missing font falls back", "no/such.ttf", 14, Size::ZERO, TextHAlignment::LEFT, TextVAlignment::TOP},
      {"bad \xff\xfe UTF-8 \xe2\x82", "fonts/Lato-Medium.ttf", 16, Size::ZERO, TextHAlignment::LEFT,
       TextVAlignment::TOP},
      {"\xe2\x99\xa0 \xe2\x99\xa5 glyphs from DejaVu", "fonts/Lato-Medium.ttf", 16, Size::ZERO,
       TextHAlignment::LEFT, TextVAlignment::TOP},
  };
  float y = 300;
  for (const Case& c : cases) {
    Label* label = Label::createWithTTF(c.text, c.font, c.size, c.box, c.h, c.v);
    label->setAnchorPoint(Vec2(0, 1));
    label->setPosition(10, y);
    // The box shows behind the text.
    LayerColor* box = LayerColor::create(Color4B(90, 90, 120, 255), label->getContentSize().width,
                                         label->getContentSize().height);
    box->setPosition(10, y - label->getContentSize().height);
    root->addChild(box);
    root->addChild(label);
    y -= label->getContentSize().height + 8;
  }
  return root;
}

TEST_F(GoldenTest, LabelsInBothMetrics) {
  vistrel::testing::ScopedEngine engine;
  useAssetPack("");
  Label::setMetrics(Label::Metrics::FIXED);
  EXPECT_TRUE(matchesGolden(draw(labelBoard(), Size(320, 310)), "labels_fixed"));
  Label::setMetrics(Label::Metrics::FREETYPE);
  EXPECT_TRUE(matchesGolden(draw(labelBoard(), Size(320, 310)), "labels_freetype"));
}

TEST_F(GoldenTest, ClippedAvatarAndTimers) {
  vistrel::testing::ScopedEngine engine;
  useAssetPack("");
  Node* root = Node::create();
  Sprite* frame = Sprite::create("GameScreen/Profile_Pic_Base.png");
  frame->setPosition(70, 70);
  root->addChild(frame);
  Sprite* mask = Sprite::create("GameScreen/Profile_Pic_Base_Mask.png");
  ClippingNode* clip = ClippingNode::create(mask);
  clip->setAlphaThreshold(0.5f);
  clip->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
  Sprite* picture = Sprite::create("AvtarImages/guest_avatar_7.png");
  picture->setScale(mask->getContentSize().width / picture->getContentSize().width * 1.3f);
  clip->addChild(picture);
  frame->addChild(clip);
  // Inverted, the same mask keeps only the corners.
  ClippingNode* inverted = ClippingNode::create(Sprite::create("GameScreen/Profile_Pic_Base_Mask.png"));
  inverted->setAlphaThreshold(0.5f);
  inverted->setInverted(true);
  inverted->setPosition(190, 70);
  inverted->addChild(Sprite::create("AvtarImages/guest_avatar_3.png"));
  root->addChild(inverted);
  EXPECT_TRUE(matchesGolden(draw(root, Size(260, 140)), "clipped_avatar"));

  Node* timers = Node::create();
  const float percents[3] = {0, 33, 100};
  for (int i = 0; i < 3; ++i) {
    Sprite* ring = Sprite::create("GameScreen/Timer.png");
    ProgressTimer* timer = ProgressTimer::create(ring);
    timer->setType(ProgressTimer::Type::RADIAL);
    timer->setMidpoint(Vec2(0.5f, 0.5f));
    timer->setPercentage(percents[i]);
    timer->setPosition(70 + 140 * i, 70);
    timers->addChild(timer);
  }
  EXPECT_TRUE(matchesGolden(draw(timers, Size(420, 140)), "timers_0_33_100"));
}

}  // namespace
}  // namespace fenn_snapshot
