// Golden pictures: a rendered picture compared with a PNG kept in the tree.
#ifndef PLATFORM_ENGINE_TESTING_GOLDEN_PICTURE_H_
#define PLATFORM_ENGINE_TESTING_GOLDEN_PICTURE_H_

#include <string>

namespace vistrel {

class Image;

namespace testing {

struct GoldenTolerance {
  // A pixel differs when one of its channels is off by more than this.
  int channel = 16;
  // The picture matches while differing pixels make up at most this share.
  double differing_share = 0.005;
};

// Compares |actual| with "<golden_dir>/<name>.png". Empty on a match, else
// why not; on a mismatch the picture and a difference picture (the golden
// one dimmed, differing pixels red) are written to "golden-failures/" in the
// working directory as "<name>.png" and "<name>-difference.png". With
// FENN_UPDATE_GOLDEN=1 in the environment the golden file is rewritten
// instead.
std::string compareWithGolden(const Image& actual, const std::string& golden_dir, const std::string& name,
                              const GoldenTolerance& tolerance = {});

}  // namespace testing
}  // namespace vistrel

#endif  // PLATFORM_ENGINE_TESTING_GOLDEN_PICTURE_H_
