// Textures.
#include "platform/engine/texture2d.h"

#include <atomic>

#include "platform/engine/image.h"

namespace vistrel {

namespace {

// Makes textures either from a path and a size alone or from an image, whose colours are
// premultiplied by alpha on the way in. Construction and each successful initWithImage() take a
// new number from one process-wide counter, so samples cached for older pixels no longer match. A
// rejected image leaves the texture as it was.
uint64_t NextGeneration() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Texture2D::Texture2D() : generation_(NextGeneration()) {}

Texture2D::Texture2D(const std::string& path, int pixels_wide, int pixels_high)
    : path_(path), pixels_wide_(pixels_wide), pixels_high_(pixels_high), generation_(NextGeneration()) {}

bool Texture2D::initWithImage(Image* image) {
  if (image == nullptr || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
  pixels_wide_ = image->getWidth();
  pixels_high_ = image->getHeight();
  generation_ = NextGeneration();
  const unsigned char* in = image->getData();
  pixels_.resize(static_cast<size_t>(image->getDataLen()));
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    const unsigned a = in[i + 3];
    // Adding 127 rounds to nearest: 10 at alpha 200 gives 2127 / 255 = 8, where plain division
    // gives 7.
    pixels_[i] = static_cast<uint8_t>((in[i] * a + 127) / 255);
    pixels_[i + 1] = static_cast<uint8_t>((in[i + 1] * a + 127) / 255);
    pixels_[i + 2] = static_cast<uint8_t>((in[i + 2] * a + 127) / 255);
    pixels_[i + 3] = static_cast<uint8_t>(a);
  }
  return true;
}

Size Texture2D::getContentSize() const {
  return Size(static_cast<float>(pixels_wide_), static_cast<float>(pixels_high_));
}

}  // namespace vistrel
