// The texture cache.
#include "platform/engine/texture_cache.h"

#include "platform/engine/engine_log.h"
#include "platform/engine/file_utils.h"

namespace vistrel {

// Keeps textures in one map that owns a single reference to each, namely the one a new texture is
// born with. Both addImage() forms return a pointer borrowed from that map, so a caller that wants
// the texture to survive removal must retain it.
TextureCache::~TextureCache() { removeAllTextures(); }

Texture2D* TextureCache::addImage(const std::string& path) {
  const std::string full_path = FileUtils::getInstance()->fullPathForFilename(path);
  if (full_path.empty()) {
    log("image not found: %s", path.c_str());
    return nullptr;
  }
  // The lookup uses the resolved path, so different names for one file share a texture.
  auto it = textures_.find(full_path);
  if (it != textures_.end()) return it->second;
  Image image;
  if (!image.initWithImageFile(full_path)) {
    log("image not loaded: %s", path.c_str());
    return nullptr;
  }
  Texture2D* texture = new Texture2D();
  texture->initWithImage(&image);
  texture->setPath(full_path);
  textures_.emplace(full_path, texture);
  return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  Texture2D* texture = new Texture2D();
  if (!texture->initWithImage(image)) {
    texture->release();
    return nullptr;
  }
  textures_.emplace(key, texture);
  return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = textures_.find(key);
  // The key is tried as given first, because textures added from memory are stored under free-form
  // keys that need not name a file.
  if (it == textures_.end()) it = textures_.find(FileUtils::getInstance()->fullPathForFilename(key));
  return it != textures_.end() ? it->second : nullptr;
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of one is the cache's own reference.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeAllTextures() {
  std::map<std::string, Texture2D*> textures;
  // The map is emptied before the releases, so anything they trigger sees an empty cache.
  textures.swap(textures_);
  for (auto& [key, texture] : textures) texture->release();
}

void TextureCache::removeTextureForKey(const std::string& key) {
  auto it = textures_.find(key);
  if (it == textures_.end()) it = textures_.find(FileUtils::getInstance()->fullPathForFilename(key));
  if (it == textures_.end()) return;
  it->second->release();
  textures_.erase(it);
}

}  // namespace vistrel
