// Textures of one colour.
#include "platform/engine/testing/solid_texture.h"

#include <vector>

#include "platform/engine/image.h"
#include "platform/engine/texture2d.h"

namespace vistrel {
namespace testing {

// Fills a buffer with one four-byte RGBA pixel after another, 24 bytes for 2 x 3, and loads it
// through an image into a texture; callers must retain the result to keep it beyond the pool's
// next drain.
Texture2D* solidTexture(int width, int height, const Color4B& color) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
  Image image;
  image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), width, height);
  auto* texture = new Texture2D();
  texture->initWithImage(&image);
  texture->autorelease();
  return texture;
}

}  // namespace testing
}  // namespace vistrel
