// A texture: decoded pixels, the name they came from and their size.
#ifndef PLATFORM_ENGINE_TEXTURE2D_H_
#define PLATFORM_ENGINE_TEXTURE2D_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/ref.h"

namespace vistrel {

class Image;

// Pixels are kept as 8-bit RGBA with premultiplied alpha, rows top first,
// which is what the software renderer samples. Main thread only.
class Texture2D : public Ref {
 public:
  Texture2D();
  // A texture without pixels, known only by its path and size.
  Texture2D(const std::string& path, int pixels_wide, int pixels_high);

  // Takes the pixels of |image|. False for a null or empty image.
  bool initWithImage(Image* image);

  // The full path of the image file; empty for a texture made from an image
  // in memory.
  const std::string& getPath() const { return path_; }
  void setPath(const std::string& path) { path_ = path; }
  int getPixelsWide() const { return pixels_wide_; }
  int getPixelsHigh() const { return pixels_high_; }
  // The size in points (one point per pixel).
  Size getContentSize() const;
  // Premultiplied RGBA, getPixelsWide() * getPixelsHigh() * 4 bytes; empty
  // for a texture without pixels.
  const std::vector<uint8_t>& getPixels() const { return pixels_; }
  bool hasPixels() const { return !pixels_.empty(); }
  // Changes whenever the pixels do and differs between textures alive at
  // once: what a cache of samples keys on.
  uint64_t getGeneration() const { return generation_; }

 private:
  std::string path_;
  int pixels_wide_ = 0;
  int pixels_high_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t generation_;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_TEXTURE2D_H_
