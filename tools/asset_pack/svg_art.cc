// SVG templates: filling in values and drawing with librsvg.
#include "tools/asset_pack/svg_art.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "platform/engine/image.h"
#include "tools/asset_pack/asset_manifest.h"

// Fontconfig, under librsvg, keeps its caches until the process ends; they
// are not ours to free, so the leak checker of sanitized builds skips them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace fenn_assets {

namespace {


// A value by name; a value that is itself a name ("fill = gold") stands for
// that name's value.
const std::string* lookup(const ArtValues& values, const std::string& name) {
  auto it = values.find(name);
  for (int hops = 0; it != values.end() && hops < 8; ++hops) {
    auto next = values.find(it->second);
    if (next == values.end() || next == it) return &it->second;
    it = next;
  }
  return it == values.end() ? nullptr : &it->second;
}

bool toNumber(const std::string& text, double* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(*value);
}

std::string formatNumber(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

// Arithmetic over numbers and named values, by recursive descent.
class Expression {
 public:
  Expression(const std::string& text, const ArtValues& values) : text_(text), values_(values) {}

  bool evaluate(double* value, std::string* error) {
    if (!sum(value) || (skip(), pos_ != text_.size())) {
      *error = error_.empty() ? "cannot read \"" + text_ + "\"" : error_;
      return false;
    }
    return true;
  }

 private:
  void skip() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool take(char c) {
    skip();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool sum(double* value) {
    if (!product(value)) return false;
    for (;;) {
      double right = 0;
      if (take('+')) {
        if (!product(&right)) return false;
        *value += right;
      } else if (take('-')) {
        if (!product(&right)) return false;
        *value -= right;
      } else {
        return true;
      }
    }
  }
  bool product(double* value) {
    if (!factor(value)) return false;
    for (;;) {
      double right = 0;
      if (take('*')) {
        if (!factor(&right)) return false;
        *value *= right;
      } else if (take('/')) {
        if (!factor(&right)) return false;
        if (right == 0) return fail("division by zero in \"" + text_ + "\"");
        *value /= right;
      } else {
        return true;
      }
    }
  }
  bool factor(double* value) {
    skip();
    if (take('-')) {
      if (!factor(value)) return false;
      *value = -*value;
      return true;
    }
    if (take('(')) return sum(value) && take(')');
    const size_t start = pos_;
    if (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.')) {
      while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.')) ++pos_;
      return toNumber(text_.substr(start, pos_ - start), value) || fail("bad number in \"" + text_ + "\"");
    }
    while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) ++pos_;
    const std::string name = text_.substr(start, pos_ - start);
    if (name.empty()) return false;
    if (name == "min" || name == "max") {
      double a = 0, b = 0;
      if (!take('(') || !sum(&a) || !take(',') || !sum(&b) || !take(')')) return false;
      *value = name == "min" ? std::min(a, b) : std::max(a, b);
      return true;
    }
    const std::string* found = lookup(values_, name);
    if (found == nullptr) return fail("unknown value \"" + name + "\"");
    return toNumber(*found, value) || fail("\"" + name + "\" is not a number");
  }
  bool fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
  }

  const std::string& text_;
  const ArtValues& values_;
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace

bool parseValues(const std::string& text, ArtValues* values, std::string* error) {
  std::stringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // Colours hold '#': only whole lines are comments.
    const std::string content = trim(line);
    if (content.empty() || content[0] == '#') continue;
    const size_t equals = content.find('=');
    const std::string key = equals == std::string::npos ? "" : trim(content.substr(0, equals));
    if (key.empty()) {
      *error = "line " + std::to_string(number) + ": expected key = value";
      return false;
    }
    (*values)[key] = trim(content.substr(equals + 1));
  }
  return true;
}

bool fillTemplate(const std::string& text, const ArtValues& values, std::string* out, std::string* error) {
  out->clear();
  size_t pos = 0;
  for (;;) {
    const size_t open = text.find("{{", pos);
    if (open == std::string::npos) break;
    const size_t close = text.find("}}", open + 2);
    if (close == std::string::npos) {
      *error = "unclosed {{";
      return false;
    }
    out->append(text, pos, open - pos);
    const std::string expression = trim(text.substr(open + 2, close - open - 2));
    const std::string* plain = lookup(values, expression);
    if (plain != nullptr) {
      // A named value as it stands: a colour, a word or a number.
      double number = 0;
      out->append(toNumber(*plain, &number) ? formatNumber(number) : *plain);
    } else {
      double value = 0;
      if (!Expression(expression, values).evaluate(&value, error)) return false;
      out->append(formatNumber(value));
    }
    pos = close + 2;
  }
  out->append(text, pos, std::string::npos);
  return true;
}

vistrel::Image* renderSvg(const std::string& svg, int width, int height, std::string* error) {
  if (!vistrel::Image::isSizeAcceptable(width, height) || width < 1 || height < 1) {
    *error = "absurd size";
    return nullptr;
  }
  GError* gerror = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  const bool drawn = handle != nullptr && rsvg_handle_render_document(handle, cr, &viewport, &gerror);
  if (!drawn) *error = gerror != nullptr ? gerror->message : "librsvg refused the picture";
  if (gerror != nullptr) g_error_free(gerror);
  if (handle != nullptr) g_object_unref(handle);
  cairo_destroy(cr);
  vistrel::Image* image = nullptr;
  if (drawn) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // Cairo keeps premultiplied native-endian ARGB words; the engine wants
    // straight RGBA bytes.
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (int x = 0; x < width; ++x) {
        const uint32_t p = row[x];
        const uint32_t a = p >> 24;
        uint8_t* out = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        auto straight = [a](uint32_t c) { return static_cast<uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a); };
        out[0] = straight((p >> 16) & 0xff);
        out[1] = straight((p >> 8) & 0xff);
        out[2] = straight(p & 0xff);
        out[3] = static_cast<uint8_t>(a);
      }
    }
    image = new vistrel::Image();
    image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), width, height);
  }
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace fenn_assets
