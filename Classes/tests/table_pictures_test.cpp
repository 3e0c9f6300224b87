// Golden pictures of the table's layers and popups, drawn from the snapshot
// program's scenes and compared within the renderer's tolerance.
#include <gtest/gtest.h>

#include <string>

#include "Classes/tests/phone_frame_pictures.h"
#include "platform/engine/testing/golden_picture.h"
#include "platform/engine/vistrel.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using namespace vistrel;

TEST(TableLayerPictures, MatchTheGoldenPictures) {
  struct Case {
    const char* scene;
    double at;
  };
  const Case cases[] = {
      {"table-bid", 1.2},   {"table-trump", 1.2},      {"table-trump-wait", 0.2},
      {"table-iamback", 0.2}, {"table-player", 0.6},   {"table-scoreboard", 1.2},
      {"table-final", 2.5}, {"table-menu", 0.2},       {"table-info", 0.2},
      {"table-bid-chosen", 1.2}, {"table-trump-chosen", 0.5}, {"table-exit", 0.5},
      {"table-dialog", 0.5}, {"table-status", 0.5},     {"table-not-your-turn", 0.6},
  };
  Label::setMetrics(Label::Metrics::FREETYPE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    fenn_snapshot::SnapshotOptions options;
    options.at = c.at;
    std::string error;
    Image* image = fenn_snapshot::snapshotScene(c.scene, options, &error);
    ASSERT_NE(image, nullptr) << error;
    EXPECT_EQ(vistrel::testing::compareWithGolden(*image, FENN_GOLDEN_DIR, c.scene,
                                                  {.channel = 24, .differing_share = 0.003}),
              "");
    image->release();
  }
  Label::setMetrics(Label::Metrics::FIXED);
}

// A full hand under the own seat, the trump picker over the seats, the
// not-your-turn bar and the board between rounds on phone frames.
using TableOnPhoneFrames = phone_frames::PhoneFrameTest;

TEST_P(TableOnPhoneFrames, MatchTheGoldenPictures) {
  for (const char* scene : {"table-hand", "table-trump", "table-not-your-turn", "table-scoreboard"}) {
    phone_frames::ExpectPicture(scene, GetParam());
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, TableOnPhoneFrames, ::testing::ValuesIn(phone_frames::kFrames),
                         phone_frames::ParamName);

}  // namespace
