// The director's texture cache: one texture per image file.
#ifndef PLATFORM_ENGINE_TEXTURE_CACHE_H_
#define PLATFORM_ENGINE_TEXTURE_CACHE_H_

#include <map>
#include <string>

#include "platform/engine/image.h"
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
  // decoded on first use. Null, logged, when there is no such file or it
  // is not a picture the decoder takes.
  Texture2D* addImage(const std::string& path);
  // A texture of |image| cached under |key|; an existing texture of that key
  // is returned as it is. Null for a null or empty image.
  Texture2D* addImage(Image* image, const std::string& key);
  // The cached texture of |key| (a full path, or a name the file utilities
  // resolve to one); null when it is not cached.
  Texture2D* getTextureForKey(const std::string& key) const;
  // Drops every texture that only the cache still holds.
  void removeUnusedTextures();
  // Drops the cache's reference to every texture; textures that nodes still
  // use live on with them.
  void removeAllTextures();
  // Drops the texture cached under |key|.
  void removeTextureForKey(const std::string& key);
  size_t getTextureCount() const { return textures_.size(); }

 private:
  std::map<std::string, Texture2D*> textures_;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_TEXTURE_CACHE_H_
