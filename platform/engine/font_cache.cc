// FreeType faces and glyphs.
#include "platform/engine/font_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "platform/engine/engine_log.h"
#include "platform/engine/file_utils.h"

namespace vistrel {

// Turns label font names and code points into cached glyph bitmaps and line metrics through
// FreeType. glyph() and metrics() clamp the size and ask face() for a face, which maps the name to
// a path once and lets openFace() open each path once, using the fallback when that fails. One
// open face serves all sizes, so setSize() has to run before a glyph is loaded or size metrics are
// read. The maps are shared without a lock.
struct FontCache::Face {
  FT_Face face = nullptr;
  int pixel_size = 0;  // the size the face is set to now
  ~Face() {
    if (face != nullptr) FT_Done_Face(face);
  }
  // The size is recorded only after FreeType accepts it, so a refused size is tried again on the
  // next call.
  bool setSize(int size) {
    if (size == pixel_size) return true;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return false;
    pixel_size = size;
    return true;
  }
};

// The lead byte gives the number of continuation bytes and the smallest value allowed for that
// length; each continuation byte then adds six bits. E2 82 AC starts as 2, becomes 0x82 and ends
// as 0x20AC.
std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    int extra = 0;
    char32_t code = 0;
    char32_t min = 0;
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
      min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
      min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
      min = 0x10000;
    } else {
      out.push_back(FontCache::kReplacement);
      ++i;
      continue;
    }
    // Checked before any continuation byte is read: a three-byte lead at n - 2 gives i + 2 == n
    // and is refused.
    bool ok = i + static_cast<size_t>(extra) < n;
    if (ok) {
      for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = s[i + static_cast<size_t>(k)];
        if ((cc & 0xC0) != 0x80) {
          ok = false;
          break;
        }
        code = (code << 6) | (cc & 0x3F);
      }
    }
    // Only one byte is skipped on failure, so decoding resumes at the very next byte. C0 80
    // decodes to 0, below the minimum 0x80, and yields two replacement marks.
    if (!ok || code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      out.push_back(FontCache::kReplacement);
      ++i;
      continue;
    }
    out.push_back(code);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

FontCache* FontCache::getInstance() {
  static FontCache* cache = new FontCache();
  return cache;
}

FontCache::FontCache() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    log("FreeType did not start: labels draw no glyphs");
    library = nullptr;
  }
  library_ = library;
}

FontCache::~FontCache() {
  // Faces must be closed before the library, because FT_Done_FreeType also destroys the faces it
  // still owns and a later FT_Done_Face would use freed memory.
  glyphs_.clear();
  faces_.clear();
  if (library_ != nullptr) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

FontCache::Face* FontCache::openFace(const std::string& full_path) {
  auto it = faces_.find(full_path);
  if (it != faces_.end()) return it->second.get();
  std::unique_ptr<Face> face;
  if (library_ != nullptr && !full_path.empty()) {
    FT_Face ft = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library_), full_path.c_str(), 0, &ft) == 0) {
      // setSize() asks for arbitrary pixel sizes, which only scalable outlines can supply.
      if (FT_IS_SCALABLE(ft)) {
        face = std::make_unique<Face>();
        face->face = ft;
      } else {
        FT_Done_Face(ft);
      }
    }
    if (face == nullptr) log("font not loaded: %s", full_path.c_str());
  }
  // Taken before the move empties the pointer. A null face is stored too, so a bad file is tried
  // and logged once.
  Face* result = face.get();
  faces_.emplace(full_path, std::move(face));
  return result;
}

// The result of a lookup is kept even when it is empty, so later search path changes do not affect
// a name already seen here.
FontCache::Face* FontCache::face(const std::string& font) {
  auto it = resolved_.find(font);
  if (it == resolved_.end()) {
    std::string full = font.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(font);
    it = resolved_.emplace(font, full).first;
  }
  Face* face = it->second.empty() ? nullptr : openFace(it->second);
  if (face == nullptr) face = openFace(kFallbackFont);
  return face;
}

// Looks the name up afresh and leaves out the fallback, so the answer concerns the named file
// alone. A face opened here stays in faces_ for later use.
bool FontCache::isLoadable(const std::string& font) {
  if (font.empty()) return false;
  const std::string full = FileUtils::getInstance()->fullPathForFilename(font);
  return !full.empty() && openFace(full) != nullptr;
}

// Ends the life of every reference that glyph() has handed out.
void FontCache::clearGlyphs() { glyphs_.clear(); }

FontMetrics FontCache::metrics(const std::string& font, int pixel_size) {
  pixel_size = std::clamp(pixel_size, 1, kMaxPixelSize);
  FontMetrics m;
  Face* f = face(font);
  if (f == nullptr || !f->setSize(pixel_size)) {
    // Estimates for when no face is usable: size 20 gives 19 up, 6 down and a line height of 25.
    m.ascender = static_cast<float>(pixel_size) * 0.95f;
    m.descender = static_cast<float>(pixel_size) * 0.3f;
    m.line_height = static_cast<float>(pixel_size) * 1.25f;
    return m;
  }
  const FT_Size_Metrics& sm = f->face->size->metrics;
  // FreeType reports 26.6 fixed point, hence the division by 64. Its descender is negative below
  // the baseline: -320 becomes 5.
  m.ascender = static_cast<float>(sm.ascender) / 64;
  m.descender = static_cast<float>(-sm.descender) / 64;
  m.line_height = static_cast<float>(sm.height) / 64;
  return m;
}

const Glyph& FontCache::glyph(const std::string& font, int pixel_size, char32_t code) {
  pixel_size = std::clamp(pixel_size, 1, kMaxPixelSize);
  // Keyed by the requested name, not the face finally chosen, so fallback results are cached as
  // well.
  const auto key = std::make_tuple(font, pixel_size, code);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  g.advance = static_cast<float>(pixel_size) / 2;
  // The font itself, then the fallback face, then the fallback's mark.
  Face* candidates[2] = {face(font), openFace(kFallbackFont)};
  FT_Face chosen = nullptr;
  FT_UInt index = 0;
  // Both faces are tried for the real character before either is tried for the replacement mark.
  // Index 0 means the face has no such glyph.
  for (char32_t wanted : {code, kReplacement}) {
    for (Face* f : candidates) {
      if (f == nullptr) continue;
      index = FT_Get_Char_Index(f->face, static_cast<FT_ULong>(wanted));
      if (index != 0 && f->setSize(pixel_size)) {
        chosen = f->face;
        break;
      }
    }
    if (chosen != nullptr) break;
  }
  if (chosen != nullptr && FT_Load_Glyph(chosen, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) == 0) {
    const FT_GlyphSlot slot = chosen->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    g.advance = static_cast<float>(slot->advance.x) / 64;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // A glyph without pixels, such as a space, keeps its advance but has zero size and no
    // coverage.
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer != nullptr) {
      g.width = static_cast<int>(bitmap.width);
      g.height = static_cast<int>(bitmap.rows);
      g.coverage.resize(static_cast<size_t>(g.width) * g.height);
      for (int y = 0; y < g.height; ++y) {
        // Pitch is the distance between row starts and may differ from the width, so rows are
        // copied one by one into a tightly packed map.
        const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
        std::copy(row, row + g.width, g.coverage.begin() + static_cast<long>(y) * g.width);
      }
    }
  }
  // References into a std::map survive later insertions, so the returned glyph stays valid until
  // it is erased.
  return glyphs_.emplace(key, std::move(g)).first->second;
}

}  // namespace vistrel
