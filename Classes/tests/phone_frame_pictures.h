// Golden pictures of snapshot scenes on the frame sizes of phones, beside the
// 960 x 640 ones: the screens keep their text and their parts apart on each.
#ifndef CLASSES_TESTS_PHONE_FRAME_PICTURES_H_
#define CLASSES_TESTS_PHONE_FRAME_PICTURES_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/geometry.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/testing/golden_picture.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace phone_frames {

inline const vistrel::Size kFrames[] = {vistrel::Size(1280, 720), vistrel::Size(1920, 1080),
                                        vistrel::Size(2400, 1080)};

inline std::string FrameName(const vistrel::Size& frame) {
  return std::to_string(static_cast<int>(frame.width)) + "x" + std::to_string(static_cast<int>(frame.height));
}

// Draws |scene| on |frame| at its own instant, half scale, and compares it with
// the golden picture "|scene|_WxH".
inline void ExpectPicture(const std::string& scene, const vistrel::Size& frame) {
  const std::string name = scene + "_" + FrameName(frame);
  SCOPED_TRACE(name);
  vistrel::Label::setMetrics(vistrel::Label::Metrics::FREETYPE);
  fenn_snapshot::SnapshotOptions options;
  options.size = frame;
  options.scale = 0.5f;
  const fenn_snapshot::SceneInfo* info = fenn_snapshot::findScene(scene);
  ASSERT_NE(info, nullptr);
  options.at = info->at;
  std::string error;
  vistrel::Image* image = fenn_snapshot::snapshotScene(scene, options, &error);
  vistrel::Label::setMetrics(vistrel::Label::Metrics::FIXED);
  ASSERT_NE(image, nullptr) << error;
  EXPECT_EQ(vistrel::testing::compareWithGolden(*image, FENN_GOLDEN_DIR, name,
                                                {.channel = 24, .differing_share = 0.003}),
            "");
  image->release();
}

// The test name of |scene| on |frame|: "table_hand_1280x720".
inline std::string TestName(const std::string& scene, const vistrel::Size& frame) {
  std::string name = scene + "_" + FrameName(frame);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

}  // namespace phone_frames

#endif  // CLASSES_TESTS_PHONE_FRAME_PICTURES_H_
