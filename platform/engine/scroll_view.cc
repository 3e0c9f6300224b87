// ui::ScrollView.
#include "platform/engine/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/box_clip.h"

namespace vistrel {
namespace ui {

namespace {

const char* directionName(ScrollView::Direction direction) {
  switch (direction) {
    case ScrollView::Direction::NONE: return "none";
    case ScrollView::Direction::VERTICAL: return "vertical";
    case ScrollView::Direction::HORIZONTAL: return "horizontal";
    case ScrollView::Direction::BOTH: return "both";
  }
  return "";
}

}  // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

ScrollView::ScrollView() {
  ScrollTouchTracker::Callbacks callbacks;
  callbacks.onDragBegan = [this](const Vec2& moved) {
    stopAutoScroll();
    drag_origin_ = getInnerContainerPosition();
    dragTo(moved);
  };
  callbacks.onDragMoved = [this](const Vec2& moved) { dragTo(moved); };
  callbacks.onTap = [this](Touch* touch) { onTapped(touch); };
  tracker_ = std::make_unique<ScrollTouchTracker>(this, std::move(callbacks));
}

ScrollView::~ScrollView() {
  // The tracker goes first: its listeners must not call into a half-destroyed view.
  tracker_.reset();
  if (inner_ != nullptr) inner_->release();
}

bool ScrollView::init() {
  // As every widget does, the view passes its opacity on to what it shows.
  setCascadeOpacityEnabled(true);
  inner_ = Node::create();
  inner_->retain();
  Node::addChild(inner_, 0, kInvalidTag);
  return true;
}

void ScrollView::describeContent(std::string& out) const {
  char buffer[160];
  const Size& inner = getInnerContainerSize();
  const Vec2 at = getInnerContainerPosition();
  std::snprintf(buffer, sizeof(buffer), " direction=%s inner=(%g,%g) offset=(%g,%g)", directionName(direction_),
                inner.width, inner.height, at.x, at.y);
  out += buffer;
}

void ScrollView::addChild(Node* child, int local_z, int tag) {
  if (inner_ == nullptr) return Node::addChild(child, local_z, tag);
  inner_->addChild(child, local_z, tag);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
  if (child != nullptr && inner_ != nullptr && child->getParent() == inner_) {
    inner_->removeChild(child, cleanup);
    return;
  }
  Node::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
  if (inner_ != nullptr) inner_->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::setContentSize(const Size& size) {
  const float above = aboveTop();
  Node::setContentSize(size);
  if (inner_ != nullptr) resizeInner(inner_->getContentSize(), above);
}

void ScrollView::setInnerContainerSize(const Size& size) { resizeInner(size, aboveTop()); }

float ScrollView::aboveTop() const {
  if (inner_ == nullptr) return 0;
  return inner_->getPositionY() + inner_->getContentSize().height - getContentSize().height;
}

void ScrollView::resizeInner(const Size& size, float above) {
  if (inner_ == nullptr) return;
  const Size& box = getContentSize();
  // A size that is no number counts as none: the container then covers the box.
  const auto length = [](float v) { return std::isfinite(v) ? v : 0.0f; };
  inner_->setContentSize(Size(std::max(length(size.width), box.width), std::max(length(size.height), box.height)));
  const float y = box.height + above - inner_->getContentSize().height;
  inner_->setPosition(clamp(Vec2(inner_->getPositionX(), y)));
  onInnerContainerMoved();
}

const Size& ScrollView::getInnerContainerSize() const {
  static const Size kNone;
  return inner_ != nullptr ? inner_->getContentSize() : kNone;
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
  if (inner_ == nullptr) return;
  inner_->setPosition(clamp(position));
  onInnerContainerMoved();
}

Vec2 ScrollView::getInnerContainerPosition() const {
  return inner_ != nullptr ? inner_->getPosition() : Vec2();
}

Vec2 ScrollView::minInnerPosition() const {
  const Size& box = getContentSize();
  const Size& inner = getInnerContainerSize();
  return Vec2(std::min(0.0f, box.width - inner.width), std::min(0.0f, box.height - inner.height));
}

Vec2 ScrollView::maxInnerPosition() const { return Vec2(); }

Vec2 ScrollView::clamp(const Vec2& position) const {
  const Vec2 low = minInnerPosition();
  const Vec2 high = maxInnerPosition();
  return Vec2(std::clamp(position.x, low.x, high.x), std::clamp(position.y, low.y, high.y));
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
  startAutoScroll(Vec2(getInnerContainerPosition().x, minInnerPosition().y), seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated) {
  startAutoScroll(Vec2(getInnerContainerPosition().x, maxInnerPosition().y), seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated) {
  startAutoScroll(Vec2(maxInnerPosition().x, getInnerContainerPosition().y), seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated) {
  startAutoScroll(Vec2(minInnerPosition().x, getInnerContainerPosition().y), seconds, attenuated);
}

void ScrollView::jumpToTop() { scrollToTop(0, false); }
void ScrollView::jumpToBottom() { scrollToBottom(0, false); }
void ScrollView::jumpToLeft() { scrollToLeft(0, false); }
void ScrollView::jumpToRight() { scrollToRight(0, false); }

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
  stopAutoScroll();
  if (!(seconds > 0)) {
    setInnerContainerPosition(target);
    return;
  }
  auto_scrolling_ = true;
  auto_from_ = getInnerContainerPosition();
  auto_to_ = target;
  auto_duration_ = seconds;
  auto_elapsed_ = 0;
  auto_attenuated_ = attenuated;
  scheduleUpdate();
}

void ScrollView::stopAutoScroll() {
  if (!auto_scrolling_) return;
  auto_scrolling_ = false;
  unscheduleUpdate();
}

void ScrollView::update(float dt) {
  if (!auto_scrolling_) return;
  auto_elapsed_ += dt;
  // Frame times are rounded: a tenth of a millisecond short counts as there.
  constexpr double kSlack = 1e-4;
  const double t = auto_elapsed_ + kSlack >= auto_duration_ ? 1.0 : auto_elapsed_ / auto_duration_;
  // Attenuated: fast at first, slowing to rest (a cubic ease-out).
  const float eased = static_cast<float>(auto_attenuated_ ? 1 - (1 - t) * (1 - t) * (1 - t) : t);
  if (t >= 1) {
    stopAutoScroll();
    setInnerContainerPosition(auto_to_);
    return;
  }
  setInnerContainerPosition(auto_from_ + (auto_to_ - auto_from_) * eased);
}

void ScrollView::dragTo(const Vec2& moved) {
  Vec2 along;
  switch (direction_) {
    case Direction::NONE: return;
    case Direction::VERTICAL: along = Vec2(0, moved.y); break;
    case Direction::HORIZONTAL: along = Vec2(moved.x, 0); break;
    case Direction::BOTH: along = moved; break;
  }
  setInnerContainerPosition(drag_origin_ + along);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parent_transform, uint8_t parent_opacity) {
  if (!isVisible()) return;
  if (!clipping_) {
    Node::visit(renderer, parent_transform, parent_opacity);
    return;
  }
  drawClippedToBox(renderer, this, parent_transform,
                   [&] { Node::visit(renderer, parent_transform, parent_opacity); });
}

void ScrollView::onEnter() {
  Node::onEnter();
  tracker_->onHostEnter();
}

void ScrollView::onExit() {
  tracker_->onHostExit();
  Node::onExit();
}

}  // namespace ui
}  // namespace vistrel
