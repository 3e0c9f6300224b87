// Textures.
#include "platform/engine/texture2d.h"

namespace vistrel {

Texture2D::Texture2D(const std::string& path, int pixels_wide, int pixels_high)
    : path_(path), pixels_wide_(pixels_wide), pixels_high_(pixels_high) {}

Size Texture2D::getContentSize() const {
  return Size(static_cast<float>(pixels_wide_), static_cast<float>(pixels_high_));
}

}  // namespace vistrel
