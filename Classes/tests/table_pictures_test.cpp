// Golden pictures of the table's layers and popups, drawn from the snapshot
// program's scenes and compared within the renderer's tolerance.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
