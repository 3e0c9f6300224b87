// Golden pictures: scenes and node kinds drawn now against the PNGs kept in
// the tree, within a per-channel tolerance and a small share of differing
// pixels. A failure writes the picture and a difference picture beside the
// test; FENN_UPDATE_GOLDEN=1 rewrites the kept pictures instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace fenn_snapshot {
namespace {

using namespace vistrel;

// Draws scenes and hand-built node trees, then compares the pictures channel by channel with PNGs
// kept in the tree. Pictures come from snapshotScene, which starts its own engine, or from draw,
// for which the test first opens a ScopedEngine and loads the asset pack. Either way they end in
// matchesGolden, which owns the image from then on. Label metrics are a shared static setting: a
// test sets them before it builds labels, and the fixture puts the fixed ones back.
constexpr int kChannelTolerance = 24;
// Of a 960 by 640 picture, 614400 pixels, up to 1843 may differ.
constexpr double kDifferingShare = 0.003;

// Compares |actual| with the golden picture |name|; releases |actual|.
::testing::AssertionResult matchesGolden(Image* actual, const std::string& name) {
  // snapshotScene returns null on a bad name or option; that becomes a failed check here, and the
  // caller appends the error text.
  if (actual == nullptr) return ::testing::AssertionFailure() << "no picture for " << name;
  const std::string golden = std::string(FENN_GOLDEN_DIR) + "/" + name + ".png";
  const char* update = std::getenv("FENN_UPDATE_GOLDEN");
  // Only the exact value 1 rewrites; the function then returns without comparing.
  if (update != nullptr && std::string(update) == "1") {
    const bool ok = actual->saveToFile(golden);
    actual->release();
    return ok ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "cannot write " << golden;
  }
  const std::string out_dir = std::filesystem::current_path().string() + "/golden_out";
  std::filesystem::create_directories(out_dir);
  Image expected;
  std::string why;
  long differing = 0;
  // A missing golden picture is a failure too, and the new picture is still written below.
  if (!expected.initWithImageFile(golden)) {
    why = "no golden picture " + golden;
  } else if (expected.getWidth() != actual->getWidth() || expected.getHeight() != actual->getHeight()) {
    why = "size " + std::to_string(actual->getWidth()) + "x" + std::to_string(actual->getHeight()) + " against " +
          std::to_string(expected.getWidth()) + "x" + std::to_string(expected.getHeight());
  } else {
    Image diff;
    std::vector<uint8_t> pixels(static_cast<size_t>(actual->getDataLen()), 0);
    const unsigned char* a = actual->getData();
    const unsigned char* e = expected.getData();
    // Steps over four bytes a pixel and relies on both pictures having that layout; equal width
    // and height were checked above.
    for (ssize_t i = 0; i < actual->getDataLen(); i += 4) {
      bool differs = false;
      // The bytes widen to int before the subtraction, so it can go negative. A difference of 24
      // passes and 25 counts, in alpha as in colour.
      for (int k = 0; k < 4; ++k) differs = differs || std::abs(a[i + k] - e[i + k]) > kChannelTolerance;
      // Differing pixels turn solid red over the golden picture at a quarter of its brightness:
      // 200 becomes 50.
      pixels[i] = differs ? 255 : e[i] / 4;
      pixels[i + 1] = differs ? 0 : e[i + 1] / 4;
      pixels[i + 2] = differs ? 0 : e[i + 2] / 4;
      pixels[i + 3] = 255;
      if (differs) ++differing;
    }
    const double share = static_cast<double>(differing) / (actual->getWidth() * actual->getHeight());
    if (share <= kDifferingShare) {
      actual->release();
      return ::testing::AssertionSuccess();
    }
    diff.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), actual->getWidth(), actual->getHeight());
    diff.saveToFile(out_dir + "/" + name + ".diff.png");
    why = std::to_string(differing) + " pixels differ";
  }
  // Reached for each kind of mismatch; a difference picture is made only when the sizes agreed.
  actual->saveToFile(out_dir + "/" + name + ".png");
  actual->release();
  return ::testing::AssertionFailure() << name << ": " << why << "; wrote " << out_dir << "/" << name
                                       << ".png (FENN_UPDATE_GOLDEN=1 rewrites the golden pictures)";
}

class GoldenTest : public ::testing::Test {
 protected:
  // Runs even after a failed check, so FREETYPE does not carry over into a later test.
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
  // Half a pixel a point gives a 480 by 320 picture from the same layout.
  options.scale = 0.5f;
  EXPECT_TRUE(matchesGolden(snapshotScene("gallery", options, &error), "gallery_at_1.5s_half")) << error;
}

// Draws |root| alone into a picture of |size| on a dark ground.
Image* draw(Node* root, const Size& size, float scale = 1) {
  // No director or scene takes part here, so actions do not advance: nodes are drawn as they
  // stand.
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
  // Starts 10 points below the top of the 310 high picture; y is the top edge of the next label.
  float y = 300;
  for (const Case& c : cases) {
    Label* label = Label::createWithTTF(c.text, c.font, c.size, c.box, c.h, c.v);
    label->setAnchorPoint(Vec2(0, 1));
    label->setPosition(10, y);
    // The box shows behind the text.
    LayerColor* box = LayerColor::create(Color4B(90, 90, 120, 255), label->getContentSize().width,
                                         label->getContentSize().height);
    // The box is placed by its lower left corner, hence the subtraction, and is added before the
    // label so that it lies behind.
    box->setPosition(10, y - label->getContentSize().height);
    root->addChild(box);
    root->addChild(label);
    // A label 30 high at y = 300 puts the next one at 262.
    y -= label->getContentSize().height + 8;
  }
  return root;
}

TEST_F(GoldenTest, LabelsInBothMetrics) {
  vistrel::testing::ScopedEngine engine;
  useAssetPack("");
  Label::setMetrics(Label::Metrics::FIXED);
  EXPECT_TRUE(matchesGolden(draw(labelBoard(), Size(320, 310)), "labels_fixed"));
  // The board is built anew after the switch, because its positions come from measured label
  // sizes.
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
  // Scales the picture to 1.3 times the mask's width so that it reaches past the mask's sides: a
  // mask of 100 and a picture of 200 give 0.65.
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
    // Centres at 70, 210 and 350 split the 420 wide picture into three cells of 140.
    timer->setPosition(70 + 140 * i, 70);
    timers->addChild(timer);
  }
  EXPECT_TRUE(matchesGolden(draw(timers, Size(420, 140)), "timers_0_33_100"));
}

}  // namespace
}  // namespace fenn_snapshot
