// Golden pictures of the table in motion: a deal under way, the local turn,
// a full trick and the third round's plate.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/testing/golden_picture.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

TEST(TableMotionPictures, MatchTheGoldenFiles) {
  vistrel::Label::setMetrics(vistrel::Label::Metrics::FREETYPE);
  struct Case {
    const char* scene;
    const char* golden;
    double at;
  } cases[] = {{"table-deal", "table_deal_at_1.5s", 1.5},
               {"table-hand", "table_hand", 0.5},
               {"table-trick", "table_trick", 0.5},
               {"table-round", "table_round", 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    fenn_snapshot::SnapshotOptions options;
    options.at = c.at;
    std::string error;
    vistrel::Image* image = fenn_snapshot::snapshotScene(c.scene, options, &error);
    ASSERT_NE(image, nullptr) << error;
    EXPECT_EQ(vistrel::testing::compareWithGolden(*image, FENN_GOLDEN_DIR, c.golden), "");
    image->release();
  }
  vistrel::Label::setMetrics(vistrel::Label::Metrics::FIXED);
}

}  // namespace
