// Fonts for labels: FreeType faces by file, glyph bitmaps by size, and the
// DejaVu Sans fallback for missing fonts and glyphs.
#ifndef PLATFORM_ENGINE_FONT_CACHE_H_
#define PLATFORM_ENGINE_FONT_CACHE_H_

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vistrel {

// One glyph at one pixel size: an alpha map and its placement against the
// pen on the baseline (y up).
struct Glyph {
  int width = 0;
  int height = 0;
  // From the pen to the bitmap's left edge, and from the baseline up to its
  // top row.
  int left = 0;
  int top = 0;
  // Pen advance in pixels.
  float advance = 0;
  std::vector<uint8_t> coverage;  // rows top first
};

// Vertical metrics of a face at one pixel size.
struct FontMetrics {
  float ascender = 0;
  float descender = 0;  // below the baseline, positive
  float line_height = 0;
};

// One per process, created on first use. Main thread only.
class FontCache {
 public:
  // The fallback face, from fonts-dejavu-core.
  static constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // The largest pixel size rasterised; larger requests are drawn at it.
  static constexpr int kMaxPixelSize = 400;
  static constexpr char32_t kReplacement = 0xFFFD;

  static FontCache* getInstance();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The glyph of |code| in the font |font| (a file found through the file
  // utilities) at |pixel_size|. A font that cannot be loaded, or that lacks
  // the glyph, falls back to DejaVu Sans, and then to its replacement mark;
  // without any font the glyph is empty with an advance of half the size.
  const Glyph& glyph(const std::string& font, int pixel_size, char32_t code);
  FontMetrics metrics(const std::string& font, int pixel_size);
  // True when |font| names a loadable font file.
  bool isLoadable(const std::string& font);
  // Drops every glyph (faces stay open).
  void clearGlyphs();

 private:
  struct Face;
  FontCache();
  ~FontCache();
  // The face for |font|, or the fallback; null when neither loads.
  Face* face(const std::string& font);
  Face* openFace(const std::string& full_path);

  void* library_ = nullptr;  // FT_Library
  // Faces by full path; a null entry marks a file that failed to load.
  std::map<std::string, std::unique_ptr<Face>> faces_;
  // Full paths by the name a label gave.
  std::map<std::string, std::string> resolved_;
  std::map<std::tuple<std::string, int, char32_t>, Glyph> glyphs_;
};

// Decodes UTF-8 into code points; each byte of a malformed sequence
// (overlong, surrogate, beyond U+10FFFF, cut short) becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_FONT_CACHE_H_
