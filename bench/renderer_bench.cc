// The software renderer: a 960 x 640 scene of 200 sprites, 40 labels, 20
// nine-slice panels and 10 clipping nodes drawn into a buffer, without PNG
// encoding. The goal is at least 10 frames a second.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using namespace vistrel;

// Builds the same scene on each call: positions and angles come from the loop index, not from a
// random source, so timings of separate runs compare like with like. The caller gets an unretained
// root and must retain it to keep it.
Node* busyScene() {
  Node* root = LayerColor::create(Color4B(20, 90, 50, 255), 960, 640);
  const char* cards[4] = {"Club_3.png", "Heart_12.png", "Spade_1.png", "Diamond_5.png"};  // Club_5 is rotated
  for (int i = 0; i < 200; ++i) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(i % 5 == 0 ? "Club_5.png" : cards[i % 4]);
    // 47 shares no factor with 960, nor 83 with 640, so no two of the 200 sprites share an x or a
    // y. The angle runs from -20 to 19 degrees: i = 3 gives 39 - 20 = 19.
    sprite->setPosition(static_cast<float>((i * 47) % 960), static_cast<float>((i * 83) % 640));
    sprite->setRotation(static_cast<float>((i * 13) % 40) - 20);
    root->addChild(sprite);
  }
  for (int i = 0; i < 20; ++i) {
    ui::Scale9Sprite* panel = ui::Scale9Sprite::create("Common/Pop-up.png");
    panel->setContentSize(Size(160, 60));
    panel->setPosition(static_cast<float>(80 + (i % 5) * 190), static_cast<float>(60 + (i / 5) * 150));
    root->addChild(panel);
  }
  for (int i = 0; i < 40; ++i) {
    Label* label = Label::createWithTTF("Player " + std::to_string(i) + " bids 4", "fonts/Lato-Medium.ttf", 16);
    label->setPosition(static_cast<float>(60 + (i % 8) * 115), static_cast<float>(30 + (i / 8) * 130));
    root->addChild(label);
  }
  for (int i = 0; i < 10; ++i) {
    // The mask sprite is the stencil and is not added as a child; the avatar added below is the
    // content it cuts.
    ClippingNode* clip = ClippingNode::create(Sprite::create("GameScreen/Profile_Pic_Base_Mask.png"));
    clip->setAlphaThreshold(0.5f);
    clip->setPosition(static_cast<float>(90 + i * 90), 580);
    clip->addChild(Sprite::create("AvtarImages/guest_avatar_4.png"));
    root->addChild(clip);
  }
  return root;
}

void BM_DrawBusyScene(benchmark::State& state) {
  testing::ScopedEngine engine(Size(960, 640));
  fenn_snapshot::useAssetPack("");
  // Set before the scene is built, so that its labels are created under these metrics; FIXED is
  // put back at the end for whatever runs next in the process.
  Label::setMetrics(Label::Metrics::FREETYPE);
  Node* root = busyScene();
  root->retain();
  for (auto _ : state) {
    // A new renderer each time, so the cost of setting up its buffer is part of the frame.
    Renderer renderer(Size(960, 640), 1);
    renderer.render(root);
    benchmark::DoNotOptimize(renderer.pixelAt(10, 10));
  }
  // With no UseRealTime here, the rate divides by CPU time, not wall time.
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  root->release();
  Label::setMetrics(Label::Metrics::FIXED);
}
BENCHMARK(BM_DrawBusyScene)->Unit(benchmark::kMillisecond);

}  // namespace
