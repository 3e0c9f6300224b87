// The director's texture cache: one texture per image file.
#ifndef PLATFORM_ENGINE_TEXTURE_CACHE_H_
#define PLATFORM_ENGINE_TEXTURE_CACHE_H_

#include <map>
#include <string>

#include "platform/engine/texture2d.h"

namespace vistrel {

// Textures keyed by the full path of their image, each retained once by the
// cache. Main thread only.
class TextureCache {
 public:
  TextureCache() = default;
  // Drops the cache's reference to every texture.
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of the image |path| (found through the file utilities),
  // loaded on first use. Null, logged, when there is no such file.
  Texture2D* addImage(const std::string& path);
  // The cached texture of |key| (a full path, or a name the file utilities
  // resolve to one); null when it is not cached.
  Texture2D* getTextureForKey(const std::string& key) const;
  // Drops every texture that only the cache still holds.
  void removeUnusedTextures();
  size_t getTextureCount() const { return textures_.size(); }

 private:
  std::map<std::string, Texture2D*> textures_;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_TEXTURE_CACHE_H_
