// Golden pictures.
#include "platform/engine/testing/golden_picture.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/engine/image.h"

namespace vistrel {
namespace testing {

std::string compareWithGolden(const Image& actual, const std::string& golden_dir, const std::string& name,
                              const GoldenTolerance& tolerance) {
  const std::string golden_path = golden_dir + "/" + name + ".png";
  const char* update = std::getenv("FENN_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    return actual.saveToFile(golden_path) ? "" : "cannot write " + golden_path;
  }
  const int width = actual.getWidth();
  const int height = actual.getHeight();
  Image golden;
  std::string failure;
  size_t differing = 0;
  std::vector<uint8_t> difference;
  if (!golden.initWithImageFile(golden_path)) {
    failure = "no golden picture " + golden_path + " (FENN_UPDATE_GOLDEN=1 writes it)";
  } else if (golden.getWidth() != width || golden.getHeight() != height) {
    failure = "size " + std::to_string(width) + "x" + std::to_string(height) + " against golden " +
              std::to_string(golden.getWidth()) + "x" + std::to_string(golden.getHeight());
  } else {
    const uint8_t* a = actual.getData();
    const uint8_t* e = golden.getData();
    const size_t length = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    difference.assign(length, 0);
    for (size_t i = 0; i < length; i += 4) {
      bool differs = false;
      for (size_t c = 0; c < 4; ++c) differs = differs || std::abs(int{a[i + c]} - int{e[i + c]}) > tolerance.channel;
      difference[i] = differs ? 255 : e[i] / 4;
      difference[i + 1] = differs ? 0 : e[i + 1] / 4;
      difference[i + 2] = differs ? 0 : e[i + 2] / 4;
      difference[i + 3] = 255;
      if (differs) ++differing;
    }
    const double share = static_cast<double>(differing) / (static_cast<double>(width) * height);
    if (share <= tolerance.differing_share) return "";
    failure = std::to_string(differing) + " pixels differ";
  }
  std::error_code ec;
  std::filesystem::create_directories("golden-failures", ec);
  actual.saveToFile("golden-failures/" + name + ".png");
  if (differing > 0) {
    Image map;
    if (map.initWithRawData(difference.data(), static_cast<ssize_t>(difference.size()), width, height)) {
      map.saveToFile("golden-failures/" + name + "-difference.png");
    }
  }
  return name + ": " + failure + "; the picture is in " + std::filesystem::absolute("golden-failures").string() +
         " (FENN_UPDATE_GOLDEN=1 rewrites the golden pictures)";
}

}  // namespace testing
}  // namespace vistrel
