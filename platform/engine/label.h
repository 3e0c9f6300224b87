// Labels: text in a TTF or system font, laid out in lines.
#ifndef PLATFORM_ENGINE_LABEL_H_
#define PLATFORM_ENGINE_LABEL_H_

#include <string>
#include <vector>

#include "platform/engine/node.h"

namespace vistrel {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TTFConfig {
  std::string fontFilePath;
  float fontSize = 12;

  TTFConfig() = default;
  TTFConfig(const std::string& path, float size) : fontFilePath(path), fontSize(size) {}
};

// Text in lines: "\n" breaks a line, and with a width limit (the
// dimensions' width, else the maximum line width) lines also wrap at
// blanks; a word longer than the limit keeps its own line. The content
// size is the dimensions where given, else the text's extent. Lines align
// within the box; glyphs draw in the text colour tinted by the node colour.
// Bad UTF-8 shows a replacement mark per bad byte.
//
// How text is measured is chosen for the whole process: fixed metrics (a
// character is 0.6 x the size wide, a line 1.25 x the size; the default,
// deterministic for tests) or the font's own metrics through FreeType.
// Either way glyphs are drawn by FreeType; a missing font or glyph falls
// back to DejaVu Sans. Anchor (0.5, 0.5) by default.
class Label : public Node {
 public:
  enum class Metrics { FIXED, FREETYPE };
  static void setMetrics(Metrics metrics);
  static Metrics getMetrics();

  static Label* create();
  // |font_file| is found through the file utilities.
  static Label* createWithTTF(const std::string& text, const std::string& font_file, float font_size,
                              const Size& dimensions = Size::ZERO, TextHAlignment h_align = TextHAlignment::LEFT,
                              TextVAlignment v_align = TextVAlignment::TOP);
  static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                              TextHAlignment h_align = TextHAlignment::LEFT, float max_line_width = 0);
  // A system font by name; a name that is a font file is used as one.
  static Label* createWithSystemFont(const std::string& text, const std::string& font, float font_size,
                                     const Size& dimensions = Size::ZERO,
                                     TextHAlignment h_align = TextHAlignment::LEFT,
                                     TextVAlignment v_align = TextVAlignment::TOP);

  Label();
  const char* getTypeName() const override { return "Label"; }
  void describeContent(std::string& out) const override;
  void draw(Renderer& renderer, const DrawState& state) override;

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // Code points in the text, line breaks included.
  int getStringLength() const;
  int getStringNumLines() const { return static_cast<int>(lines_.size()); }

  void setTTFConfig(const TTFConfig& config);
  TTFConfig getTTFConfig() const { return TTFConfig(font_, font_size_); }
  void setSystemFontName(const std::string& font);
  const std::string& getSystemFontName() const { return font_; }
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return font_size_; }
  const std::string& getFontName() const { return font_; }
  float getFontSize() const { return font_size_; }

  // A zero width or height leaves that side to the text.
  void setDimensions(float width, float height);
  Size getDimensions() const { return dimensions_; }
  void setWidth(float width) { setDimensions(width, dimensions_.height); }
  void setMaxLineWidth(float width);
  float getMaxLineWidth() const { return max_line_width_; }

  void setHorizontalAlignment(TextHAlignment align);
  TextHAlignment getHorizontalAlignment() const { return h_align_; }
  void setVerticalAlignment(TextVAlignment align);
  TextVAlignment getVerticalAlignment() const { return v_align_; }
  void setAlignment(TextHAlignment h_align) { setHorizontalAlignment(h_align); }
  void setAlignment(TextHAlignment h_align, TextVAlignment v_align);

  void setTextColor(const Color4B& color) { text_color_ = color; }
  const Color4B& getTextColor() const { return text_color_; }

  // The height of one line in points.
  float getLineHeight() const;

  // The laid-out lines, for tests: text and width in points.
  struct Line {
    std::u32string text;
    float width = 0;
  };
  const std::vector<Line>& getLines() const { return lines_; }

 private:
  // Width of |code| in points.
  float advance(char32_t code) const;
  void layout();
  // Renders the text into an alpha map at |scale| pixels per point.
  void rasterize(float scale);

  std::string text_;
  std::string font_;
  float font_size_ = 12;
  Size dimensions_;
  float max_line_width_ = 0;
  TextHAlignment h_align_ = TextHAlignment::LEFT;
  TextVAlignment v_align_ = TextVAlignment::TOP;
  Color4B text_color_ = Color4B(255, 255, 255, 255);
  std::vector<Line> lines_;

  // The last alpha map and what it was made for.
  std::vector<uint8_t> coverage_;
  int coverage_w_ = 0;
  int coverage_h_ = 0;
  float coverage_scale_ = 0;
  bool coverage_valid_ = false;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_LABEL_H_
