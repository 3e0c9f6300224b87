// The desktop window's frames drawn only where they changed equal frames
// drawn whole, byte for byte, through a whole offline game at the window's
// frame rate: the login scene, the deal, the bids with their countdowns, the
// tricks and the scores. Every frame that drew is compared, and frames that
// drew nothing at intervals.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/MainApp.h"
#include "Classes/testing/OfflineGameRecorder.h"
#include "platform/android/storage/ProtectedStorage.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/label.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/testing/engine_test_support.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

constexpr int64_t kFrameNanos = 1000000000 / 60;
// Of a run of frames with nothing to draw, the first and every this many
// after it are compared with a whole redraw.
constexpr int kRestStride = 12;

// The first pixel where |a| and |b| differ, as "x,y"; empty when none.
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width) {
  if (a.size() != b.size()) return "sizes differ";
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) {
      const size_t pixel = i / 4;
      return std::to_string(pixel % static_cast<size_t>(width)) + "," + std::to_string(pixel / static_cast<size_t>(width));
    }
  }
  return "";
}

TEST(PartialRedrawTest, EveryFrameOfAnOfflineGameEqualsAWholeRedraw) {
  const vistrel::Size size(960, 640);
  vistrel::testing::ScopedEngine engine(size);
  vistrel::FileUtils::getInstance()->setDefaultResourceRootPath(fenn_snapshot::defaultAssetPack());
  vistrel::Label::setMetrics(vistrel::Label::Metrics::FREETYPE);
  fenn::android::ProtectedStorage::getInstance()->setDirectory(engine.writablePath() + "/protected");
  // As the program: network, no device id; no service to reach.
  MainApp::connection() = {"127.0.0.1", 1, "game.test", "tarsu.game.test", false, "fenng_", "_tarsugm"};
  MainApp::setDevice({[] { return true; }, [] { return std::string(); }, [](std::function<void(bool*)>) {}});
  const vistrel::Color4B black(0, 0, 0, 255);
  // As the window draws: changes only, with the sample cache.
  // At a quarter of the window's scale, to keep the test quick: what is
  // compared is the same at any scale.
  vistrel::Renderer partial(size, 0.25f);
  partial.setSampleCache(true);
  vistrel::Renderer whole(size, 0.25f);
  vistrel::Director* director = vistrel::Director::getInstance();

  AppController controller;
  ASSERT_TRUE(controller.launch());
  offline_testing::OfflineGameRecorder recorder(controller, offline_testing::Policy::kFirstLegal);
  recorder.setTouch(offline_testing::TouchMode::kTap);
  int frames = 0, unchanged = 0, parts = 0, compared = 0;
  int resting = 0;  // unchanged frames in a row
  auto frame = [&] {
    engine.clock().AdvanceTimeNanos(kFrameNanos);
    director->mainLoop();
    vistrel::Scene* scene = director->getRunningScene();
    const std::vector<vistrel::Renderer::PixelRect> changed = partial.renderChanges(scene, black);
    ++frames;
    resting = changed.empty() ? resting + 1 : 0;
    if (changed.empty()) ++unchanged;
    // Every frame that drew is compared; of a run of frames that drew
    // nothing, the first and every kRestStride-th, so that a change the
    // list missed at rest shows within a few frames.
    if (resting > 1 && (resting - 1) % kRestStride != 0) return true;
    ++compared;
    whole.clear(black);
    whole.render(scene);
    if (!changed.empty() && !(changed.size() == 1 && changed.front().w == partial.getPixelsWide() &&
                              changed.front().h == partial.getPixelsHigh())) {
      ++parts;
    }
    const std::string at =
        FirstDifference(partial.premultipliedPixels(), whole.premultipliedPixels(), partial.getPixelsWide());
    EXPECT_EQ(at, "") << "frame " << frames;
    return at.empty();
  };
  // The login scene at rest.
  for (int i = 0; i < 120; ++i) ASSERT_TRUE(frame());
  controller.playOffline();
  while (controller.getCurrentGame() != nullptr && frames < 60000) {
    ASSERT_TRUE(frame());
    recorder.act();
  }
  // The picture the game ends on.
  whole.clear(black);
  whole.render(director->getRunningScene());
  EXPECT_EQ(FirstDifference(partial.premultipliedPixels(), whole.premultipliedPixels(), partial.getPixelsWide()), "");
  EXPECT_TRUE(recorder.ended());
  EXPECT_EQ(recorder.touchError(), "");
  // The game had frames with nothing to draw and frames drawn in part.
  EXPECT_GT(unchanged, 0);
  EXPECT_GT(parts, 0);
  std::printf("%d frames: %d unchanged, %d drawn in part, %d compared\n", frames, unchanged, parts, compared);
}

}  // namespace
