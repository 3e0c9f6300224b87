// Test support: textures of one colour, made in memory.
#ifndef PLATFORM_ENGINE_TESTING_SOLID_TEXTURE_H_
#define PLATFORM_ENGINE_TESTING_SOLID_TEXTURE_H_

#include "platform/engine/geometry.h"

namespace vistrel {

class Texture2D;

namespace testing {

// An autoreleased |width| x |height| texture of one colour.
Texture2D* solidTexture(int width, int height, const Color4B& color);

}  // namespace testing
}  // namespace vistrel

#endif  // PLATFORM_ENGINE_TESTING_SOLID_TEXTURE_H_
