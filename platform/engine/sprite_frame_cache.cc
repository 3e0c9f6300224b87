// The sprite-frame cache and its reader of texture-atlas property lists.
#include "platform/engine/sprite_frame_cache.h"

#include <charconv>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/engine/director.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/property_list.h"
#include "platform/engine/texture_cache.h"

namespace vistrel {

namespace {

// Reads atlas property lists into named frames and keeps them for lookup by name.
// addSpriteFramesWithFile() finds the file, parses it, loads the atlas image and makes one frame
// per valid entry, with the helpers below decoding the fields. Two maps must agree: frames_ holds
// one reference to each frame, and loaded_files_ records the names each file listed, so that a
// file is read once. Removing a frame also forgets the files that listed it, which lets them be
// added again.
SpriteFrameCache* g_cache = nullptr;

// Reads exactly |count| numbers from a text such as "{{2,4},{50,70}}";
// braces, commas and blanks only separate them.
bool parseNumbers(std::string_view text, size_t count, float* out) {
  size_t found = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') {
      ++p;
      continue;
    }
    // A number too many fails the whole text and keeps the write inside the caller's array.
    // "{{2,4},{50,70}}" passes for a count of 4 but fails for 2.
    if (found == count) return false;
    float value = 0;
    // from_chars ignores the locale, so the decimal point is a dot on every device. It takes no
    // leading plus sign, so "+3" fails.
    const std::from_chars_result result = std::from_chars(p, end, value);
    if (result.ec != std::errc()) return false;
    out[found++] = value;
    p = result.ptr;
  }
  // Too few numbers fail too. The output may be partly filled by then, so callers use it only on
  // success.
  return found == count;
}

bool parseRect(const std::string& text, Rect* rect) {
  float v[4];
  if (!parseNumbers(text, 4, v)) return false;
  *rect = Rect(v[0], v[1], v[2], v[3]);
  return true;
}

// A point or size; |fallback| when the text is absent or malformed.
Vec2 parsePair(const std::string& text, const Vec2& fallback) {
  float v[2];
  return parseNumbers(text, 2, v) ? Vec2(v[0], v[1]) : fallback;
}

// One frame's fields, from either of the two atlas layouts: "frame",
// "offset", "rotated", "sourceSize", or "textureRect", "spriteOffset",
// "textureRotated", "spriteSourceSize".
struct FrameFields {
  Rect rect;
  bool rotated = false;
  Vec2 offset;
  Size original_size;
};

bool readFrame(const PlistValue& entry, FrameFields* fields) {
  // The presence of "frame" picks the layout for all four fields; the two key sets are never mixed
  // within an entry.
  const bool classic = entry.find("frame") != nullptr;
  const char* rect_key = classic ? "frame" : "textureRect";
  // Only the rectangle is required. A missing offset becomes zero and a missing source size
  // becomes the rectangle's size.
  if (!parseRect(entry.stringFor(rect_key), &fields->rect)) return false;
  fields->rotated = entry.boolFor(classic ? "rotated" : "textureRotated");
  fields->offset = parsePair(entry.stringFor(classic ? "offset" : "spriteOffset"), Vec2());
  const Vec2 size = parsePair(entry.stringFor(classic ? "sourceSize" : "spriteSourceSize"),
                              Vec2(fields->rect.size.width, fields->rect.size.height));
  fields->original_size = Size(size.x, size.y);
  return true;
}

std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // The slash is kept so that a file name can be appended directly: "atlas/ui.plist" gives
  // "atlas/", and a bare name gives an empty text.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The atlas image named by the metadata, or the list's own name with ".png".
std::string textureNameFor(const PlistValue& root, const std::string& plist) {
  if (const PlistValue* metadata = root.find("metadata")) {
    for (const char* key : {"realTextureFileName", "textureFileName"}) {
      const std::string name = metadata->stringFor(key);
      if (!name.empty()) return name;
    }
  }
  // Without a slash, npos + 1 wraps to 0 and the whole name is kept. "atlas/ui.plist" ends up as
  // "ui.png".
  std::string name = plist.substr(plist.rfind('/') + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
  if (g_cache == nullptr) g_cache = new SpriteFrameCache();
  return g_cache;
}

void SpriteFrameCache::destroyInstance() {
  delete g_cache;
  g_cache = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() {
  // Gives up only the cache's reference; a frame retained elsewhere lives on.
  for (auto& [name, frame] : frames_) frame->release();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  const std::string full_path = FileUtils::getInstance()->fullPathForFilename(plist);
  if (full_path.empty()) {
    log("sprite frames: %s not found", plist.c_str());
    return;
  }
  // Keyed by full path, so different spellings that resolve to the same file load it once.
  if (loaded_files_.count(full_path) > 0) return;
  PlistValue root;
  std::string error;
  if (!parsePropertyList(FileUtils::getInstance()->getStringFromFile(full_path), &root, &error)) {
    log("sprite frames: %s is not a property list (%s)", plist.c_str(), error.c_str());
    return;
  }
  const PlistValue* frames = root.find("frames");
  if (frames == nullptr || !frames->isDict()) {
    log("sprite frames: %s has no frames", plist.c_str());
    return;
  }

  const std::string texture_name = textureNameFor(root, full_path);
  // A relative image name is taken from the list's own directory.
  const std::string texture_path =
      FileUtils::isAbsolutePath(texture_name) ? texture_name : directoryOf(full_path) + texture_name;
  Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(texture_path);

  std::set<std::string> names;
  for (size_t i = 0; i < frames->keys.size(); ++i) {
    const std::string& name = frames->keys[i];
    FrameFields fields;
    if (!frames->values[i].isDict() || !readFrame(frames->values[i], &fields)) {
      log("sprite frames: %s has a malformed frame %s", plist.c_str(), name.c_str());
      continue;
    }
    // Recorded before the duplicate test, so the file also lists names that another file brought
    // in first. The earlier frame stays in the cache.
    names.insert(name);
    if (frames_.count(name) > 0) continue;
    // The reference from new becomes the cache's own, which is why removeUnusedSpriteFrames()
    // looks for a count of 1.
    SpriteFrame* frame =
        new SpriteFrame(name, texture_name, fields.rect, fields.rotated, fields.offset, fields.original_size);
    frame->setTexture(texture);
    frames_.emplace(name, frame);
  }
  // Reached only after the list parsed, so a file that was missing or unreadable can be tried
  // again.
  loaded_files_[full_path] = std::move(names);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  const std::string full_path = FileUtils::getInstance()->fullPathForFilename(plist);
  return !full_path.empty() && loaded_files_.count(full_path) > 0;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it != frames_.end() ? it->second : nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  auto it = frames_.find(name);
  if (it != frames_.end()) eraseFrame(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  for (auto it = frames_.begin(); it != frames_.end();) {
    // Taken first because eraseFrame() invalidates the current iterator; a map's other iterators
    // stay valid.
    auto next = std::next(it);
    if (it->second->getReferenceCount() == 1) eraseFrame(it);
    it = next;
  }
}

void SpriteFrameCache::removeSpriteFrames() {
  std::map<std::string, SpriteFrame*> frames;
  // Both maps are emptied before any frame is released, so the cache never holds a pointer to a
  // freed frame.
  frames.swap(frames_);
  loaded_files_.clear();
  for (auto& [name, frame] : frames) frame->release();
}

void SpriteFrameCache::eraseFrame(std::map<std::string, SpriteFrame*>::iterator it) {
  // Copied, because the erase below destroys the key and the name is still needed afterwards.
  const std::string name = it->first;
  SpriteFrame* frame = it->second;
  frames_.erase(it);
  frame->release();
  // If these files stayed marked as loaded, adding them again would return early and the erased
  // frame could not come back. On a reload, frames still cached are kept as they are.
  std::erase_if(loaded_files_, [&name](const auto& entry) { return entry.second.count(name) > 0; });
}

}  // namespace vistrel
