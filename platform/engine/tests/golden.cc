// Golden pictures.
#include "platform/engine/tests/golden.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/engine/image.h"
#include "platform/engine/renderer.h"

namespace vistrel {

namespace {

// Compares a rendered picture with a stored PNG pixel by pixel and returns the outcome as a gtest
// assertion result. matchesGolden takes the size and the RGBA bytes from the renderer, then either
// stores them as the new golden file or loads the old one and counts the differing pixels.
// writePng serves golden files and failure pictures alike.
constexpr int kChannelTolerance = 16;
// The limit is inclusive: a 100 x 100 picture passes with 50 differing pixels and fails with 51.
constexpr double kMaxDifferingShare = 0.005;

std::string goldenPath(const std::string& name) { return std::string(FENN_GOLDEN_DIR) + "/" + name + ".png"; }

bool writePng(const std::vector<uint8_t>& pixels, int width, int height, const std::string& path) {
  Image image;
  if (!image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), width, height)) return false;
  return image.saveToFile(path);
}

}  // namespace

::testing::AssertionResult matchesGolden(const Renderer& renderer, const std::string& name) {
  const int width = renderer.getPixelsWide();
  const int height = renderer.getPixelsHigh();
  const std::vector<uint8_t> actual = renderer.straightPixels();
  const char* update = std::getenv("FENN_UPDATE_GOLDEN");
  // Only the exact value "1" rewrites the file; any other value compares as usual.
  if (update != nullptr && std::string(update) == "1") {
    if (!writePng(actual, width, height, goldenPath(name))) {
      return ::testing::AssertionFailure() << "cannot write " << goldenPath(name);
    }
    return ::testing::AssertionSuccess();
  }
  Image golden;
  if (!golden.initWithImageFile(goldenPath(name))) {
    return ::testing::AssertionFailure() << "no golden picture " << goldenPath(name)
                                         << " (FENN_UPDATE_GOLDEN=1 writes it)";
  }
  std::string failure;
  // Starts as transparent black, so matching pixels stay invisible in the map and differing ones
  // become opaque red.
  std::vector<uint8_t> difference(actual.size(), 0);
  size_t differing = 0;
  // Sizes come first, because the loop below uses the same offset into both buffers.
  if (golden.getWidth() != width || golden.getHeight() != height) {
    failure = "size " + std::to_string(width) + "x" + std::to_string(height) + " against golden " +
              std::to_string(golden.getWidth()) + "x" + std::to_string(golden.getHeight());
  } else {
    const uint8_t* expected = golden.getData();
    for (size_t i = 0; i < actual.size(); i += 4) {
      bool differs = false;
      // One channel is enough: a difference of 16 still matches, 17 does not.
      for (size_t c = 0; c < 4; ++c) differs |= std::abs(int{actual[i + c]} - int{expected[i + c]}) > kChannelTolerance;
      if (!differs) continue;
      ++differing;
      difference[i] = 255;
      difference[i + 3] = 255;
    }
    const double share = static_cast<double>(differing) / (static_cast<double>(width) * height);
    if (share <= kMaxDifferingShare) return ::testing::AssertionSuccess();
    failure = std::to_string(differing) + " pixels differ";
  }
  std::error_code ec;
  // The error_code form does not throw, so the mismatch itself is still what gets reported.
  std::filesystem::create_directories("golden-failures", ec);
  writePng(actual, width, height, "golden-failures/" + name + ".png");
  // After a size mismatch the count is still 0, and no map is written.
  if (differing > 0) writePng(difference, width, height, "golden-failures/" + name + "-difference.png");
  return ::testing::AssertionFailure() << name << ": " << failure << "; the picture is in golden-failures/";
}

}  // namespace vistrel
