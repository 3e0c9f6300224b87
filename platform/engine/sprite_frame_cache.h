// The sprite-frame cache: the frames of the loaded texture atlases, by name.
#ifndef PLATFORM_ENGINE_SPRITE_FRAME_CACHE_H_
#define PLATFORM_ENGINE_SPRITE_FRAME_CACHE_H_

#include <map>
#include <set>
#include <string>

#include "platform/engine/sprite_frame.h"

namespace vistrel {

// One per process, created on first use. Each cached frame is retained once
// by the cache. An atlas counts as loaded until one of its frames leaves the
// cache; loading it again then adds the missing frames back. Main thread
// only.
class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();
  // Drops every frame and the instance (the director does this when it is
  // destroyed).
  static void destroyInstance();

  SpriteFrameCache(const SpriteFrameCache&) = delete;
  SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

  // Loads the frames described by the property list |plist| (found through
  // the file utilities) and their atlas texture, which is named in the
  // list's metadata and found beside it. A frame whose name is cached
  // already is kept as it is. A missing or malformed file adds nothing and
  // is logged; so is a single malformed frame, which is skipped.
  void addSpriteFramesWithFile(const std::string& plist);
  // True when every frame of |plist| is in the cache.
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
  // The frame called |name|; null when there is none.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  // Drops every frame that only the cache still holds.
  void removeUnusedSpriteFrames();
  // Drops the cache's reference to every frame and forgets every atlas;
  // sprites keep the frames they show.
  void removeSpriteFrames();
  size_t getSpriteFrameCount() const { return frames_.size(); }

 private:
  SpriteFrameCache() = default;
  ~SpriteFrameCache();
  // Drops the frame at |it| and forgets the atlases that listed it.
  void eraseFrame(std::map<std::string, SpriteFrame*>::iterator it);

  std::map<std::string, SpriteFrame*> frames_;
  // The frame names of each loaded atlas, by the atlas's full path.
  std::map<std::string, std::set<std::string>> loaded_files_;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_SPRITE_FRAME_CACHE_H_
