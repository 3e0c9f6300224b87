// Placeholder pictures.
#include "tools/asset_pack/placeholder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/renderer.h"
#include "tools/asset_pack/asset_manifest.h"

namespace fenn_assets {

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::string baseName(const std::string& name) {
  std::string base = name.substr(name.find_last_of('/') + 1);
  const size_t dot = base.find_last_of('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  return base;
}

}  // namespace

vistrel::Color3B colorForName(const std::string& name) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  // A hue from the hash at a middling saturation and value, so that text in
  // white stays legible.
  const float hue = static_cast<float>(hash % 360);
  const float s = 0.55f, v = 0.70f;
  const float c = v * s;
  const float x = c * (1 - std::fabs(std::fmod(hue / 60, 2.0f) - 1));
  const float m = v - c;
  float r = 0, g = 0, b = 0;
  const int sector = static_cast<int>(hue / 60);
  switch (sector) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  auto byte = [m](float f) { return static_cast<uint8_t>(std::lround((f + m) * 255)); };
  return vistrel::Color3B(byte(r), byte(g), byte(b));
}

vistrel::Image* paintPlaceholder(const std::string& name, int width, int height) {
  if (width < 1 || height < 1 || width > kMaxAssetSide || height > kMaxAssetSide) return nullptr;
  const vistrel::Color3B fill = colorForName(name);
  const vistrel::Color3B edge(static_cast<uint8_t>(fill.r / 2), static_cast<uint8_t>(fill.g / 2),
                              static_cast<uint8_t>(fill.b / 2));
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float border = std::clamp(std::min(w, h) / 16, 1.f, 4.f);
  vistrel::Renderer renderer(vistrel::Size(w, h), 1);
  vistrel::LayerColor* root = vistrel::LayerColor::create(vistrel::Color4B(edge, 255), w, h);
  vistrel::LayerColor* inner =
      vistrel::LayerColor::create(vistrel::Color4B(fill, 255), w - 2 * border, h - 2 * border);
  inner->setPosition(border, border);
  root->addChild(inner);
  // The base name, small and faint in the top left corner, so that the
  // app's own labels drawn over the picture stay legible.
  const std::string text = baseName(name);
  vistrel::Label* label = vistrel::Label::createWithTTF(text, kFont, 12);
  const vistrel::Size at12 = label->getContentSize();
  if (at12.width > 0 && at12.height > 0) {
    const float room_w = std::max(1.f, w - 4 * border), room_h = std::max(1.f, h - 4 * border);
    const float size = std::clamp(12 * std::min(room_w / at12.width, room_h * 0.25f / at12.height), 4.f, 12.f);
    label->setSystemFontSize(size);
  }
  label->setAnchorPoint(vistrel::Vec2(0, 1));
  label->setPosition(2 * border, h - 2 * border);
  label->setOpacity(110);
  root->addChild(label);
  renderer.render(root);
  return renderer.makeImage();
}

namespace {

// An ellipse filling |width| x |height| in |colour| on transparency; with
// |inner| above 0 only the rim outside that share of the radius is drawn.
// Four samples a pixel give the edges a smooth alpha.
vistrel::Image* paintEllipse(int width, int height, vistrel::Color3B colour, double inner) {
  if (width < 1 || height < 1 || width > kMaxAssetSide || height > kMaxAssetSide) return nullptr;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
  const double rx = width / 2.0, ry = height / 2.0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int inside = 0;
      for (double oy : {0.25, 0.75}) {
        for (double ox : {0.25, 0.75}) {
          const double dx = (x + ox - rx) / rx, dy = (y + oy - ry) / ry;
          const double d = dx * dx + dy * dy;
          if (d <= 1 && d >= inner * inner) ++inside;
        }
      }
      uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = colour.r;
      p[1] = colour.g;
      p[2] = colour.b;
      p[3] = static_cast<uint8_t>(inside * 255 / 4);
    }
  }
  auto* image = new vistrel::Image();
  image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), width, height);
  return image;
}

}  // namespace

vistrel::Image* paintRing(const std::string& name, int width, int height) {
  // The rim's width as a share of the radius.
  const double inner = 1 - std::clamp(6.0 / std::min(width / 2.0, height / 2.0), 0.08, 0.5);
  return paintEllipse(width, height, colorForName(name), inner);
}

vistrel::Image* paintMask(int width, int height) {
  return paintEllipse(width, height, vistrel::Color3B(255, 255, 255), 0);
}

}  // namespace fenn_assets
