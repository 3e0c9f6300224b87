// A texture: the image file it came from and its size in pixels.
#ifndef PLATFORM_ENGINE_TEXTURE2D_H_
#define PLATFORM_ENGINE_TEXTURE2D_H_

#include <string>

#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"

namespace vistrel {

// Headless, a texture holds no pixels: only the full path of its image and
// the size read from the image header (0 x 0 when it is not a PNG).
// Main thread only.
class Texture2D : public Ref {
 public:
  Texture2D(const std::string& path, int pixels_wide, int pixels_high);

  const std::string& getPath() const { return path_; }
  int getPixelsWide() const { return pixels_wide_; }
  int getPixelsHigh() const { return pixels_high_; }
  // The size in points (one point per pixel).
  Size getContentSize() const;

 private:
  const std::string path_;
  const int pixels_wide_;
  const int pixels_high_;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_TEXTURE2D_H_
