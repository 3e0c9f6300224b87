// Golden pictures of the table's layers and popups, drawn from the snapshot
// program's scenes and compared within the renderer's tolerance.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/testing/TableSnapshotScenes.h"
#include "Classes/tests/phone_frame_pictures.h"
#include "platform/engine/testing/golden_picture.h"
#include "platform/engine/vistrel.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using namespace vistrel;

// Each scene is drawn at an instant of its own and compared in turn. The snapshot call reports
// trouble through a null image and the error text, while the comparison reports through the text
// it returns, so both reasons reach the test output.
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
  // The metrics are a static setting of Label, so they apply to each label the scenes build and
  // stay in force after the loop until set back.
  Label::setMetrics(Label::Metrics::FREETYPE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    fenn_snapshot::SnapshotOptions options;
    options.at = c.at;
    std::string error;
    Image* image = fenn_snapshot::snapshotScene(c.scene, options, &error);
    // The assertion ends the test here, since the comparison below dereferences the image.
    ASSERT_NE(image, nullptr) << error;
    EXPECT_EQ(vistrel::testing::compareWithGolden(*image, FENN_GOLDEN_DIR, c.scene,
                                                  {.channel = 24, .differing_share = 0.003}),
              "");
    // The caller owns the image that snapshotScene returns, so each pass gives its own back.
    image->release();
  }
  Label::setMetrics(Label::Metrics::FIXED);
}

// Every table scene on each phone frame, at the scene's own instant. The
// waiting, offline and seats scenes have their 1280 x 720 pictures at full
// scale in table_scene_test.
struct PhoneCase {
  const char* scene;
  Size frame;
};

// Pairs 23 scenes with each phone frame, less the full-scale pairs left to the other test.
std::vector<PhoneCase> PhoneCases() {
  const char* const scenes[] = {
      "table-bid",    "table-bid-chosen", "table-deal",       "table-dialog",       "table-exit",
      "table-final",  "table-hand",       "table-iamback",    "table-info",         "table-menu",
      "table-not-your-turn", "table-offline", "table-player", "table-round",        "table-scoreboard",
      "table-seats",  "table-status",     "table-trick",      "table-trump",        "table-trump-chosen",
      "table-trump-wait", "table-waiting", "winner",
  };
  const std::set<std::string> atFullScale = {"table-waiting", "table-offline", "table-seats"};
  std::vector<PhoneCase> cases;
  for (const char* scene : scenes) {
    for (const Size& frame : phone_frames::kFrames) {
      // Only the width decides: on a frame 1280 wide "table-waiting" is left out but "table-bid"
      // stays, and on other widths both are kept.
      if (frame.width == 1280 && atFullScale.count(scene)) continue;
      cases.push_back({scene, frame});
    }
  }
  return cases;
}

class TableOnPhoneFrames : public ::testing::TestWithParam<PhoneCase> {};

TEST_P(TableOnPhoneFrames, MatchTheGoldenPictures) {
  // A case may be run alone, so each registers the scenes itself; registering must therefore bear
  // repetition within one process.
  table_snapshots::RegisterScenes();
  phone_frames::ExpectPicture(GetParam().scene, GetParam().frame);
}

// gtest needs a distinct name for each case, hence one made from both scene and frame.
INSTANTIATE_TEST_SUITE_P(Scenes, TableOnPhoneFrames, ::testing::ValuesIn(PhoneCases()),
                         [](const ::testing::TestParamInfo<PhoneCase>& info) {
                           return phone_frames::TestName(info.param.scene, info.param.frame);
                         });

}  // namespace
