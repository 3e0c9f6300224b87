// Golden pictures of the splash, the login scene and the guest sign-up in
// three states, on a 3:2 and a 4:3 screen.
#include <gtest/gtest.h>

#include <string>

#include "Classes/testing/StartupSnapshotScenes.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/testing/golden_picture.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

// Renders each startup scene at two screen sizes and compares the result with a stored picture.
// Labels use the FreeType metrics during the run and go back to the fixed ones at the end, because
// the setting is shared by the whole program.
TEST(StartupPictures, MatchTheGoldenFiles) {
  startup_snapshots::RegisterScenes();
  vistrel::Label::setMetrics(vistrel::Label::Metrics::FREETYPE);
  struct Case {
    const char* scene;
    double at;
  } cases[] = {{"splash", 1},
               {"login", 0.5},
               {"guest-signup", 0.5},
               {"guest-signup-typed", 0.5},
               {"guest-signup-empty", 0.5}};
  for (const vistrel::Size size : {vistrel::Size(960, 640), vistrel::Size(1280, 960)}) {
    for (const Case& c : cases) {
      // Scene and size together name the golden file, as in "login_1280x960", so each combination
      // needs a picture of its own.
      const std::string name = std::string(c.scene) + "_" + std::to_string(static_cast<int>(size.width)) + "x" +
                               std::to_string(static_cast<int>(size.height));
      SCOPED_TRACE(name);
      fenn_snapshot::SnapshotOptions options;
      options.size = size;
      options.at = c.at;
      std::string error;
      vistrel::Image* image = fenn_snapshot::snapshotScene(c.scene, options, &error);
      ASSERT_NE(image, nullptr) << error;
      EXPECT_EQ(image->getWidth(), static_cast<int>(size.width));
      EXPECT_EQ(image->getHeight(), static_cast<int>(size.height));
      // An empty string means a match; otherwise the returned text appears in the failure.
      EXPECT_EQ(vistrel::testing::compareWithGolden(*image, FENN_GOLDEN_DIR, name), "");
      // The snapshot is handed over with a reference that the caller must give back, once per
      // picture.
      image->release();
    }
  }
  vistrel::Label::setMetrics(vistrel::Label::Metrics::FIXED);
}

}  // namespace
