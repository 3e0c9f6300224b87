// Labels.
#include "platform/engine/label.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/font_cache.h"
#include "platform/engine/renderer.h"

namespace vistrel {

namespace {

// Breaks UTF-8 text into lines and turns them into an alpha map that the renderer draws in the
// label's colour. Setters that change the text, font or box run layout(), which rebuilds the lines
// and content size and marks the map stale; alignment setters only mark it stale. draw() picks a
// scale, calls rasterize() if the map is stale or was made at another scale, and passes the map
// on. The metrics mode here is shared by all labels and decides whether widths and line heights
// come from fixed ratios or from the font cache.
Label::Metrics g_metrics = Label::Metrics::FIXED;

// Font metrics are read at this pixel size and scaled, so that measured
// sizes do not depend on the picture's scale.
constexpr int kMeasureSize = 64;

// Sizes beyond this are taken as this: a label of an absurd size stays
// drawable.
constexpr float kMaxFontSize = 1000;
// The largest side of a label's alpha map in pixels.
constexpr float kMaxMapSide = 4096;

// A font size or box side: NaN and negatives are 0, huge values are capped.
float sane(float value, float most) {
  // Written as a negated comparison because NaN fails every comparison and so lands here too.
  if (!(value > 0)) return 0;
  return std::min(value, most);
}

}  // namespace

// Changes only the shared mode: a label already laid out keeps its lines and size until one of its
// setters runs layout() again.
void Label::setMetrics(Metrics metrics) { g_metrics = metrics; }
Label::Metrics Label::getMetrics() { return g_metrics; }

Label* Label::create() { return createAutoreleased<Label>(); }

Label* Label::createWithTTF(const std::string& text, const std::string& font_file, float font_size,
                            const Size& dimensions, TextHAlignment h_align, TextVAlignment v_align) {
  Label* label = create();
  // The fields are set directly rather than through their setters, so that layout() runs once,
  // from setString() below.
  label->font_ = font_file;
  label->font_size_ = sane(font_size, kMaxFontSize);
  label->dimensions_ = Size(sane(dimensions.width, 1e6f), sane(dimensions.height, 1e6f));
  label->h_align_ = h_align;
  label->v_align_ = v_align;
  label->setString(text);
  return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment h_align,
                            float max_line_width) {
  Label* label = createWithTTF(text, config.fontFilePath, config.fontSize, Size::ZERO, h_align);
  label->setMaxLineWidth(max_line_width);
  return label;
}

// The font name takes the same path as a font file: both end up in font_ and are looked up by the
// font cache.
Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float font_size,
                                   const Size& dimensions, TextHAlignment h_align, TextVAlignment v_align) {
  return createWithTTF(text, font, font_size, dimensions, h_align, v_align);
}

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

void Label::setString(const std::string& text) {
  text_ = text;
  layout();
}

// Counts decoded code points, spaces and line breaks included, not bytes.
int Label::getStringLength() const { return static_cast<int>(decodeUtf8(text_).size()); }

void Label::setTTFConfig(const TTFConfig& config) {
  font_ = config.fontFilePath;
  font_size_ = sane(config.fontSize, kMaxFontSize);
  layout();
}

void Label::setSystemFontName(const std::string& font) {
  font_ = font;
  layout();
}

void Label::setSystemFontSize(float size) {
  font_size_ = sane(size, kMaxFontSize);
  layout();
}

void Label::setDimensions(float width, float height) {
  dimensions_ = Size(sane(width, 1e6f), sane(height, 1e6f));
  layout();
}

void Label::setMaxLineWidth(float width) {
  max_line_width_ = sane(width, 1e6f);
  layout();
}

void Label::setHorizontalAlignment(TextHAlignment align) {
  h_align_ = align;
  // Alignment moves lines inside the box but changes neither the breaks nor the size, so a new map
  // is enough.
  coverage_valid_ = false;
}

void Label::setVerticalAlignment(TextVAlignment align) {
  v_align_ = align;
  coverage_valid_ = false;
}

void Label::setAlignment(TextHAlignment h_align, TextVAlignment v_align) {
  h_align_ = h_align;
  v_align_ = v_align;
  coverage_valid_ = false;
}

// At size 20 the fixed height is 25. With font metrics, a line height of 80 at the measuring size
// of 64 also gives 80 * 20 / 64 = 25.
float Label::getLineHeight() const {
  if (g_metrics == Metrics::FIXED) return font_size_ * 1.25f;
  return FontCache::getInstance()->metrics(font_, kMeasureSize).line_height * font_size_ / kMeasureSize;
}

// Fixed metrics give every character the same width, 12 at size 20, so line breaks do not depend
// on the font.
float Label::advance(char32_t code) const {
  if (g_metrics == Metrics::FIXED) return font_size_ * 0.6f;
  return FontCache::getInstance()->glyph(font_, kMeasureSize, code).advance * font_size_ / kMeasureSize;
}

// Wraps greedily at blanks. A word wider than the limit is not split; it gets a line of its own
// and sticks out.
void Label::layout() {
  coverage_valid_ = false;
  lines_.clear();
  // The box width wins over the maximum line width; when both are 0 lines break only at line
  // breaks in the text.
  const float limit = dimensions_.width > 0 ? dimensions_.width : max_line_width_;
  const std::u32string text = decodeUtf8(text_);
  size_t start = 0;
  if (text.empty()) {
    setContentSize(dimensions_);
    return;
  }
  // Each paragraph (text between line breaks) wraps on its own.
  while (true) {
    const size_t end = text.find(U'\n', start);
    const std::u32string paragraph = text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
    Line line;
    size_t i = 0;
    // The comparison includes the end so that an empty paragraph still enters the loop and yields
    // an empty line: "a\n\nb" gives three lines.
    while (i <= paragraph.size()) {
      // The next word and the blanks before it.
      size_t word_start = i;
      while (word_start < paragraph.size() && paragraph[word_start] == U' ') ++word_start;
      size_t word_end = word_start;
      while (word_end < paragraph.size() && paragraph[word_end] != U' ') ++word_end;
      if (word_start == paragraph.size() && word_end == word_start) {
        // Trailing blanks stay on the line (they count in its width).
        for (size_t k = i; k < paragraph.size(); ++k) {
          line.text.push_back(paragraph[k]);
          line.width += advance(paragraph[k]);
        }
        break;
      }
      // Example with fixed metrics at size 10, 6 per character, and a limit of 40: after "aaa"
      // (18), " bbb" would make 42, so "bbb" starts a new line; " cc" then brings that line to 36
      // and fits.
      float gap = 0;
      for (size_t k = i; k < word_start; ++k) gap += advance(paragraph[k]);
      float word = 0;
      for (size_t k = word_start; k < word_end; ++k) word += advance(paragraph[k]);
      // An empty line takes its word whatever the width, otherwise an overlong word would wrap
      // forever. The small tolerance absorbs rounding in the summed advances.
      if (limit > 0 && !line.text.empty() && line.width + gap + word > limit + 1e-3f) {
        lines_.push_back(std::move(line));
        line = Line();
        // Blanks at a wrap are dropped: neither their width nor their characters move to the new
        // line.
        gap = 0;
        i = word_start;
      }
      // Unless the line has just wrapped, |i| still points at the blanks, so they are copied along
      // with the word.
      line.text.append(paragraph, i, word_end - i);
      line.width += gap + word;
      i = word_end;
      if (i == paragraph.size()) break;
    }
    lines_.push_back(std::move(line));
    if (end == std::u32string::npos) break;
    start = end + 1;
  }
  // A box side of 0 is taken from the text. The two lines of 18 and 36 in the example above give
  // 36 x 25.
  float widest = 0;
  for (const Line& l : lines_) widest = std::max(widest, l.width);
  const float width = dimensions_.width > 0 ? dimensions_.width : widest;
  const float height = dimensions_.height > 0 ? dimensions_.height : getLineHeight() * static_cast<float>(lines_.size());
  setContentSize(Size(width, height));
}

void Label::rasterize(float scale) {
  const Size& size = getContentSize();
  // Rounded up so a fractional edge is not cut off, and at least 1 so the map is never empty.
  coverage_w_ = std::max(1, static_cast<int>(std::ceil(size.width * scale)));
  coverage_h_ = std::max(1, static_cast<int>(std::ceil(size.height * scale)));
  coverage_.assign(static_cast<size_t>(coverage_w_) * coverage_h_, 0);
  coverage_scale_ = scale;
  coverage_valid_ = true;
  FontCache* fonts = FontCache::getInstance();
  // Glyph pictures are fetched at the real pixel size, while positions keep using the advances
  // layout() measured, so lines do not rewrap as the scale changes.
  const int pixel_size = std::max(1, static_cast<int>(std::lround(font_size_ * scale)));
  const float line_height = getLineHeight();
  const float block = line_height * static_cast<float>(lines_.size());
  // Top of the first line, in points from the box's top.
  float top = 0;
  // |top| is negative when the text is taller than the box; the lines then overflow evenly and the
  // pixel loops clip them.
  if (v_align_ == TextVAlignment::CENTER) top = (size.height - block) / 2;
  if (v_align_ == TextVAlignment::BOTTOM) top = size.height - block;
  // The baseline sits below a line's top by the ascent, which the fixed
  // metrics take as 0.95 of the size with the rest of the line below.
  const float ascent = g_metrics == Metrics::FIXED
                           ? font_size_ * 0.95f
                           : fonts->metrics(font_, kMeasureSize).ascender * font_size_ / kMeasureSize;
  for (size_t n = 0; n < lines_.size(); ++n) {
    const Line& line = lines_[n];
    float x = 0;
    if (h_align_ == TextHAlignment::CENTER) x = (size.width - line.width) / 2;
    if (h_align_ == TextHAlignment::RIGHT) x = size.width - line.width;
    const float baseline = top + line_height * static_cast<float>(n) + ascent;
    for (char32_t code : line.text) {
      const float cell = advance(code);
      if (code != U' ') {
        const Glyph& g = fonts->glyph(font_, pixel_size, code);
        // With fixed metrics the glyph is centred in its cell.
        const float pen = g_metrics == Metrics::FIXED ? x + (cell - g.advance / scale) / 2 : x;
        // The pen is rounded to a whole pixel before the glyph's own offset is added. Rows count
        // downwards, so g.top is subtracted from the baseline.
        const int gx = static_cast<int>(std::lround(pen * scale)) + g.left;
        const int gy = static_cast<int>(std::lround(baseline * scale)) - g.top;
        for (int row = 0; row < g.height; ++row) {
          const int y = gy + row;
          if (y < 0 || y >= coverage_h_) continue;
          for (int col = 0; col < g.width; ++col) {
            const int px = gx + col;
            if (px < 0 || px >= coverage_w_) continue;
            uint8_t& dst = coverage_[static_cast<size_t>(y) * coverage_w_ + px];
            // Taking the larger value keeps overlapping glyphs from adding up past 255 or erasing
            // each other.
            dst = std::max(dst, g.coverage[static_cast<size_t>(row) * g.width + col]);
          }
        }
      }
      x += cell;
    }
  }
}

void Label::draw(Renderer& renderer, const DrawState& state) {
  const Size& size = getContentSize();
  if (lines_.empty() || !(size.width > 0) || !(size.height > 0) || !(font_size_ > 0)) return;
  // Rasterise at the picture's detail, in steps so that small changes of
  // scale reuse the map; the map never exceeds the renderer's own limit.
  float scale = std::round(renderer.detailScale(state) * 8) / 8;
  // A detail scale below 1/16 rounds to 0, which would break the divisions by scale in
  // rasterize(). An ordinary 1.3 becomes 1.25.
  scale = std::max(scale, 0.125f);
  const float longest = std::max(size.width, size.height);
  // A label 2000 long at scale 4 would need 8000 pixels, so the scale drops to 2.048.
  if (longest * scale > kMaxMapSide) scale = kMaxMapSide / longest;
  if (!coverage_valid_ || coverage_scale_ != scale) rasterize(scale);
  const Color3B& tint = getColor();
  // The tint multiplies the text colour per channel: 200 with a tint of 128 gives 100, and 255
  // leaves it unchanged. Alpha comes from the text colour alone. The map holds no colour, so a
  // colour change does not need a new one.
  const Color4B color(static_cast<uint8_t>(text_color_.r * tint.r / 255), static_cast<uint8_t>(text_color_.g * tint.g / 255),
                      static_cast<uint8_t>(text_color_.b * tint.b / 255), text_color_.a);
  renderer.drawCoverage(state, Rect(0, 0, size.width, size.height), coverage_.data(), coverage_w_, coverage_h_, color);
}

void Label::describeContent(std::string& out) const {
  out += " text=\"";
  for (char c : text_) {
    // Quotes, backslashes and line breaks are escaped so that the text stays within its quotes on
    // one line.
    if (c == '"' || c == '\\') out.push_back('\\');
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out.push_back(c);
  }
  char size[32];
  std::snprintf(size, sizeof(size), "%g", font_size_);
  out += "\" font=\"" + font_ + "\" size=" + size;
  // Opaque white is the case left out, so the field appears only for another colour.
  if (!(text_color_ == Color4B(255, 255, 255, 255))) {
    out += " textColor=(" + std::to_string(text_color_.r) + "," + std::to_string(text_color_.g) + "," +
           std::to_string(text_color_.b) + "," + std::to_string(text_color_.a) + ")";
  }
  Node::describeContent(out);
}

}  // namespace vistrel
