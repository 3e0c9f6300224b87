// Fuzzes labels with any bytes: layout in both metrics, wrapping, and
// drawing into a small picture.
#include <cstdint>
#include <string>

#include "platform/engine/label.h"
#include "platform/engine/ref.h"
#include "platform/engine/renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  // The first bytes choose the metrics, the size and the wrapping width.
  vistrel::Label::setMetrics(data[0] & 1 ? vistrel::Label::Metrics::FREETYPE : vistrel::Label::Metrics::FIXED);
  const float font_size = static_cast<float>(data[1] % 64) + 1;
  const float width = static_cast<float>(data[2]) * 2;
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
  vistrel::Label* label = vistrel::Label::createWithTTF(
      text, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", font_size, vistrel::Size(width, 0),
      static_cast<vistrel::TextHAlignment>(data[2] % 3));
  label->setAnchorPoint(vistrel::Vec2(0, 0));
  vistrel::Renderer renderer(vistrel::Size(64, 64), 1);
  renderer.render(label);
  vistrel::AutoreleasePool::getInstance()->clear();
  return 0;
}
