// Golden pictures of the lobby: the home screen of a guest and of a
// Facebook login before its name, the stake picker in three states, the
// leaderboard and the shop.
#include <gtest/gtest.h>

#include <string>

#include "Classes/testing/LobbySnapshotScenes.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/testing/golden_picture.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

TEST(LobbyPictures, MatchTheGoldenFiles) {
  lobby_snapshots::RegisterScenes();
  vistrel::Label::setMetrics(vistrel::Label::Metrics::FREETYPE);
  const char* scenes[] = {"home",         "home-facebook", "stake-picker", "stake-picker-variation",
                          "stake-picker-unaffordable", "leaderboard", "shop"};
  for (const char* scene : scenes) {
    SCOPED_TRACE(scene);
    fenn_snapshot::SnapshotOptions options;
    options.at = 0.5;
    options.scale = 0.5f;
    std::string error;
    vistrel::Image* image = fenn_snapshot::snapshotScene(scene, options, &error);
    ASSERT_NE(image, nullptr) << error;
    EXPECT_EQ(vistrel::testing::compareWithGolden(*image, FENN_GOLDEN_DIR, std::string("lobby_") + scene), "");
    image->release();
  }
  vistrel::Label::setMetrics(vistrel::Label::Metrics::FIXED);
}

}  // namespace
