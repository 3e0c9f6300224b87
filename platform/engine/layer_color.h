// Coloured and gradient layers.
#ifndef PLATFORM_ENGINE_LAYER_COLOR_H_
#define PLATFORM_ENGINE_LAYER_COLOR_H_

#include "platform/engine/layer.h"

namespace vistrel {

// A layer filled with one colour. Its opacity is its own (the colour's
// alpha at creation); it does not pass it to its children.
class LayerColor : public Layer {
 public:
  // Visible size unless |width| and |height| are given.
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool initWithColor(const Color4B& color);
  bool initWithColor(const Color4B& color, float width, float height);

  const char* getTypeName() const override { return "LayerColor"; }
  void describeContent(std::string& out) const override;
  void draw(Renderer& renderer, const DrawState& state) override;
};

// A layer filled with a linear gradient from |start| to |end| along
// |direction| (default: top to bottom). Each end keeps its own alpha; the
// layer's opacity multiplies both.
class LayerGradient : public LayerColor {
 public:
  static LayerGradient* create(const Color4B& start, const Color4B& end);
  static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& direction);
  bool initWithColors(const Color4B& start, const Color4B& end, const Vec2& direction);

  const char* getTypeName() const override { return "LayerGradient"; }
  void describeContent(std::string& out) const override;
  void draw(Renderer& renderer, const DrawState& state) override;

  void setStartColor(const Color3B& color) { start_ = Color4B(color, start_.a); }
  void setEndColor(const Color3B& color) { end_ = Color4B(color, end_.a); }
  void setStartOpacity(uint8_t opacity) { start_.a = opacity; }
  void setEndOpacity(uint8_t opacity) { end_.a = opacity; }
  void setVector(const Vec2& direction) { direction_ = direction; }
  const Color4B& getStartColor() const { return start_; }
  const Color4B& getEndColor() const { return end_; }
  const Vec2& getVector() const { return direction_; }

 private:
  Color4B start_;
  Color4B end_;
  Vec2 direction_ = Vec2(0, -1);
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_LAYER_COLOR_H_
