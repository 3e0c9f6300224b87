// Fuzzes the atlas property-list reader through the sprite-frame cache.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/engine/director.h"
#include "platform/engine/sprite_frame_cache.h"

namespace {

const std::string& FuzzFile() {
  static const std::string path = "/tmp/sprite_frames_fuzz." + std::to_string(getpid()) + ".plist";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(FuzzFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  vistrel::SpriteFrameCache* cache = vistrel::SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFile(FuzzFile());
  cache->getSpriteFrameByName("Card_background.png");
  vistrel::Director::getInstance()->purgeCachedData();
  // A fresh cache, so that the next input is read even when this one loaded.
  vistrel::SpriteFrameCache::destroyInstance();
  unlink(FuzzFile().c_str());
  return 0;
}
