// The texture cache and the headless image header reader.
#include "platform/engine/texture_cache.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/engine/engine_log.h"
#include "platform/engine/file_utils.h"

namespace vistrel {

namespace {

uint32_t readBigEndian32(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

// The width and height of a PNG file from its IHDR chunk, which the format
// puts first; 0 x 0 when the file is not a PNG or the header is damaged.
void readPngSize(const std::string& full_path, int* width, int* height) {
  *width = 0;
  *height = 0;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char header[24];
  std::ifstream in(full_path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header), sizeof(header))) return;
  if (std::memcmp(header, kSignature, sizeof(kSignature)) != 0) return;
  if (std::memcmp(header + 12, "IHDR", 4) != 0) return;
  const uint32_t w = readBigEndian32(header + 16);
  const uint32_t h = readBigEndian32(header + 20);
  // The format allows 1 to 2^31 - 1 in each direction.
  if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [path, texture] : textures_) texture->release();
}

Texture2D* TextureCache::addImage(const std::string& path) {
  const std::string full_path = FileUtils::getInstance()->fullPathForFilename(path);
  if (full_path.empty()) {
    log("image not found: %s", path.c_str());
    return nullptr;
  }
  auto it = textures_.find(full_path);
  if (it != textures_.end()) return it->second;
  int width = 0;
  int height = 0;
  readPngSize(full_path, &width, &height);
  Texture2D* texture = new Texture2D(full_path, width, height);
  textures_.emplace(full_path, texture);
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = textures_.find(key);
  if (it == textures_.end()) it = textures_.find(FileUtils::getInstance()->fullPathForFilename(key));
  return it != textures_.end() ? it->second : nullptr;
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace vistrel
