// Coloured and gradient layers.
#include "platform/engine/layer_color.h"

#include "platform/engine/director.h"
#include "platform/engine/renderer.h"

namespace vistrel {

namespace {

// Fills a layer's box with one colour or with a linear gradient when the tree is drawn. The plain
// layer keeps its fill in the node's own colour and opacity, so the node's setters act on it; the
// gradient layer keeps two end colours and a direction of its own and takes just the opacity from
// the node. The factories create, initialise and autorelease, so a caller that wants to keep a
// layer must retain it or add it to a parent.
std::string rgba(const Color4B& c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

}  // namespace

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(const Color4B& color) {
  const Size size = Director::getInstance()->getVisibleSize();
  return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  LayerColor* layer = new LayerColor();
  layer->initWithColor(color, width, height);
  layer->autorelease();
  return layer;
}

bool LayerColor::initWithColor(const Color4B& color) {
  const Size size = Director::getInstance()->getVisibleSize();
  return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // Has to come first: it sets the visible size as content size, which the given size then
  // replaces.
  Layer::init();
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::describeContent(std::string& out) const {
  const Color3B& c = getColor();
  out += " fill=" + rgba(Color4B(c, getOpacity()));
  // The colour is the fill here; the base adds only the actions.
  const size_t actions = getNumberOfRunningActions();
  if (actions > 0) out += " actions=" + std::to_string(actions);
}

void LayerColor::draw(Renderer& renderer, const DrawState& state) {
  const Size& size = getContentSize();
  // The opacity is already in |state|; the colour goes in opaque.
  renderer.fillRect(state, Rect(0, 0, size.width, size.height), Color4B(getColor(), 255));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
  return create(start, end, Vec2(0, -1));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& direction) {
  LayerGradient* layer = new LayerGradient();
  layer->initWithColors(start, end, direction);
  layer->autorelease();
  return layer;
}

bool LayerGradient::initWithColors(const Color4B& start, const Color4B& end, const Vec2& direction) {
  // White at alpha 255 leaves the layer's opacity neutral, so the alpha of each end counts in full
  // until setOpacity is called. The call also gives the layer the visible size.
  initWithColor(Color4B(255, 255, 255, 255));
  start_ = start;
  end_ = end;
  direction_ = direction;
  return true;
}

void LayerGradient::describeContent(std::string& out) const {
  // The node's colour is not written, as draw does not use it for a gradient.
  out += " start=" + rgba(start_) + " end=" + rgba(end_);
  const size_t actions = getNumberOfRunningActions();
  if (actions > 0) out += " actions=" + std::to_string(actions);
}

void LayerGradient::draw(Renderer& renderer, const DrawState& state) {
  const Size& size = getContentSize();
  renderer.fillGradient(state, Rect(0, 0, size.width, size.height), start_, end_, direction_);
}

}  // namespace vistrel
