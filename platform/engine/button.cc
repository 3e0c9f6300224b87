// Buttons.
#include "platform/engine/button.h"

#include "platform/engine/engine_log.h"
#include "platform/engine/label.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scale9_sprite.h"

namespace vistrel {
namespace ui {

// Draws a button from up to three face sprites and a title label that it owns outside the child
// list. Because the parts are not children, the button retains and releases them itself, and
// draw() sizes, places and visits them by hand on each pass. The loaders fill the sprite slots and
// may resize the box; the setters store scale-9 settings as well as applying them, so pictures
// loaded later get them too. The title label is made only when a title setter first needs it.
Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& selected, const std::string& disabled,
                       TextureResType type) {
  Button* button = create();
  button->loadTextures(normal, selected, disabled, type);
  return button;
}

Button::Button() = default;

Button::~Button() {
  // Balances the retain() calls in load() and title(); a slot never filled is null and skipped.
  for (Node* part : {static_cast<Node*>(normal_), static_cast<Node*>(pressed_), static_cast<Node*>(disabled_),
                     static_cast<Node*>(title_)}) {
    if (part != nullptr) part->release();
  }
}

bool Button::init() {
  setTouchEnabled(true);
  return true;
}

// Replaces one picture slot together with its recorded name. An empty name or a failed load clears
// both, so the old picture does not linger and the name is non-empty only while a sprite is held.
void Button::load(Scale9Sprite*& slot, const std::string& name, TextureResType type, std::string& name_slot) {
  Scale9Sprite* sprite = nullptr;
  if (!name.empty()) {
    sprite = type == TextureResType::PLIST ? Scale9Sprite::createWithSpriteFrameName(name) : Scale9Sprite::create(name);
    if (sprite == nullptr) log("button picture missing: %s", name.c_str());
  }
  if (sprite != nullptr) {
    sprite->retain();
    // Brings the new sprite in line with settings made before it was loaded, so the setters and
    // loaders may be called in either order.
    sprite->setScale9Enabled(scale9_);
    sprite->setCapInsets(cap_insets_);
  }
  if (slot != nullptr) slot->release();
  slot = sprite;
  name_slot = sprite != nullptr ? name : std::string();
}

void Button::loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                          TextureResType type) {
  loadTextureNormal(normal, type);
  loadTexturePressed(selected, type);
  loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
  load(normal_, name, type, normal_name_);
  // Calls the base version on purpose: the button's own setContentSize() would mark the size as
  // fixed, and later normal pictures would no longer resize the box.
  if (!size_set_ && normal_ != nullptr) Widget::setContentSize(normal_->getOriginalSize());
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
  load(pressed_, name, type, pressed_name_);
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
  load(disabled_, name, type, disabled_name_);
}

void Button::setScale9Enabled(bool enabled) {
  scale9_ = enabled;
  for (Scale9Sprite* s : {normal_, pressed_, disabled_}) {
    if (s != nullptr) s->setScale9Enabled(enabled);
  }
}

void Button::setCapInsets(const Rect& insets) {
  cap_insets_ = insets;
  for (Scale9Sprite* s : {normal_, pressed_, disabled_}) {
    if (s != nullptr) s->setCapInsets(insets);
  }
}

// From here on the box keeps the given size whatever picture is loaded, until
// ignoreContentAdaptWithSize(true) lifts that.
void Button::setContentSize(const Size& size) {
  size_set_ = true;
  Widget::setContentSize(size);
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
  // Passing false freezes the box at its present size. Passing true takes the normal picture's
  // size at once, or at the next successful load if there is none yet.
  size_set_ = !ignore;
  if (ignore && normal_ != nullptr) Widget::setContentSize(normal_->getOriginalSize());
}

void Button::setEnabled(bool enabled) { Widget::setEnabled(enabled); }

// Only the setters go through here. The getters test the pointer instead and answer with defaults,
// so reading a title never creates a label.
Label* Button::title() {
  if (title_ == nullptr) {
    title_ = Label::createWithSystemFont("", "", 14);
    title_->retain();
  }
  return title_;
}

void Button::setTitleText(const std::string& text) { title()->setString(text); }
std::string Button::getTitleText() const { return title_ != nullptr ? title_->getString() : std::string(); }
void Button::setTitleFontName(const std::string& font) { title()->setSystemFontName(font); }
std::string Button::getTitleFontName() const { return title_ != nullptr ? title_->getFontName() : std::string(); }
void Button::setTitleFontSize(float size) { title()->setSystemFontSize(size); }
// The fallback must match the size that title() gives a new label.
float Button::getTitleFontSize() const { return title_ != nullptr ? title_->getFontSize() : 14; }
void Button::setTitleColor(const Color3B& color) { title()->setTextColor(Color4B(color, 255)); }

Color3B Button::getTitleColor() const {
  if (title_ == nullptr) return Color3B::WHITE;
  const Color4B& c = title_->getTextColor();
  return Color3B(c.r, c.g, c.b);
}

void Button::draw(Renderer& renderer, const DrawState& state) {
  const Size& box = getContentSize();
  Scale9Sprite* face = normal_;
  float zoom = 1;
  // Disabled is tested before highlighted, so a disabled button neither shows the pressed picture
  // nor grows.
  if (!isEnabled()) {
    if (disabled_ != nullptr) face = disabled_;
  } else if (isHighlighted()) {
    if (pressed_ != nullptr) {
      face = pressed_;
    } else if (zoom_on_press_) {
      // Reached only without a pressed picture. With the default zoom scale of 0.1 the face and
      // title are drawn at 1.1 times their size.
      zoom = 1 + zoom_scale_;
    }
  }
  // The parts are drawn in the button's space, inheriting its opacity.
  if (face != nullptr) {
    // Set anew on each draw, so changes to the box, colour or zoom need no notification. In a 100
    // by 40 box the face is placed at (50, 20).
    face->setContentSize(box);
    face->setPosition(box.width / 2, box.height / 2);
    face->setScale(zoom);
    face->setColor(getColor());
    face->visit(renderer, state.transform, state.opacity);
  }
  // A label can exist with no text, for instance when only its font was set, and is then not
  // drawn.
  if (title_ != nullptr && !title_->getString().empty()) {
    title_->setPosition(box.width / 2, box.height / 2);
    title_->setScale(zoom);
    title_->visit(renderer, state.transform, state.opacity);
  }
}

void Button::describeContent(std::string& out) const {
  out += " normal=\"" + normal_name_ + "\"";
  if (!pressed_name_.empty()) out += " pressed=\"" + pressed_name_ + "\"";
  if (!disabled_name_.empty()) out += " disabled=\"" + disabled_name_ + "\"";
  if (scale9_) out += " scale9=1";
  if (title_ != nullptr && !title_->getString().empty()) {
    std::string title;
    title_->describeContent(title);
    out += " title:" + title;
  }
  Widget::describeContent(out);
}

}  // namespace ui
}  // namespace vistrel
