// ui::EditBox.
#include "platform/engine/edit_box.h"

#include <climits>

#include "platform/engine/box_clip.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/label.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scroll_touch_tracker.h"
#include "platform/engine/utf8_text.h"

namespace vistrel {
namespace ui {

namespace {

// The text's distance from the box's left edge, in points.
constexpr float kTextMargin = 8;

// Ahead of every listener an app registers, as the keyboard is.
constexpr int kKeyboardPriority = INT_MIN + 1;

// Wraps the text in quotes and puts a backslash before each quote or backslash inside it, so a"b
// comes out as "a\"b".
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out + "\"";
}

// The characters of |text|, at most |max| of them (no limit for 0 or less).
std::string cutToLength(const std::string& text, int max) {
  std::string out;
  int count = 0;
  for (const std::string& character : splitUtf8(text)) {
    // The count is compared before it is raised: with a limit of 2 the third character finds count
    // at 2 and stops the loop. Whole characters are appended, so a multi-byte one is never split.
    if (max > 0 && count++ == max) break;
    out += character;
  }
  return out;
}

}  // namespace

EditBox* EditBox::create(const Size& size, Node* background) {
  return createAutoreleased<EditBox>(size, background);
}

EditBox::EditBox(const Size& size, Node* background) : initial_size_(size), background_(background) {}

EditBox::~EditBox() {
  SoftKeyboard::getInstance()->releaseClient(this);
  // The box holds its own reference to each listener from the new in init(), and they are null if
  // init() never ran. Their callbacks capture this box, so a registered one has to leave the
  // dispatcher before the box is gone.
  for (EventListener* l : {static_cast<EventListener*>(tap_listener_), static_cast<EventListener*>(outside_listener_),
                           static_cast<EventListener*>(key_listener_)}) {
    if (l == nullptr) continue;
    if (l->isRegistered()) getEventDispatcher()->removeEventListener(l);
    l->release();
  }
}

bool EditBox::init() {
  setCascadeOpacityEnabled(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  if (background_ != nullptr) {
    // Anchored by its corner at the box's origin, the background covers the box exactly once
    // setContentSize() gives it the same size.
    background_->setAnchorPoint(Vec2());
    background_->setPosition(Vec2());
    addChild(background_, -1);
  }
  label_ = Label::createWithSystemFont("", font_name_, static_cast<float>(font_size_));
  label_->setAnchorPoint(Vec2(0, 0.5f));
  addChild(label_, 1);
  // Comes after the children are made, because it also stretches the background and places the
  // label.
  setContentSize(initial_size_);
  updateLabel();

  tap_listener_ = new EventListenerTouchOneByOne();
  tap_listener_->setSwallowTouches(true);
  tap_listener_->onTouchBegan = [this](Touch* touch, Event*) {
    // Whether the box is enabled and shown is decided when the touch begins. At its end only the
    // position counts, so a finger that slides off the box opens nothing.
    return enabled_ && isNodeShown(this) && containsTouch(touch);
  };
  tap_listener_->onTouchEnded = [this](Touch* touch, Event*) {
    if (containsTouch(touch)) openKeyboard();
  };

  outside_listener_ = new EventListenerTouchOneByOne();
  outside_listener_->onTouchBegan = [this](Touch* touch, Event*) {
    if (editing_ && !containsTouch(touch)) endEditing(true, false);
    // The touch is never claimed, so the one that ends the editing can still act on whatever it
    // landed on.
    return false;
  };

  key_listener_ = new EventListenerKeyboard();
  key_listener_->onKeyPressed = [](EventKeyboard::KeyCode code, Event* event) {
    if (code == EventKeyboard::KeyCode::KEY_BACK) event->stopPropagation();
  };
  // The keyboard hides when the back key comes up.
  key_listener_->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) {
    if (code != EventKeyboard::KeyCode::KEY_BACK) return;
    event->stopPropagation();
    endEditing(true, false);
  };
  return true;
}

void EditBox::describeContent(std::string& out) const {
  out += " text=" + quoted(text_);
  out += " placeholder=" + quoted(placeholder_);
  if (editing_) out += " editing=1";
}

void EditBox::setText(const char* text) {
  // Null counts as empty text. With a maximum of 3, "hello" is stored as "hel".
  text_ = cutToLength(text != nullptr ? text : "", max_length_);
  updateLabel();
}

void EditBox::setMaxLength(int length) {
  max_length_ = length;
  // A lower limit shortens the present text at once, without telling the delegate.
  text_ = cutToLength(text_, max_length_);
  updateLabel();
}

void EditBox::setFont(const char* name, int size) {
  font_name_ = name != nullptr ? name : "";
  font_size_ = size;
  updateLabel();
}

void EditBox::setFontName(const char* name) { setFont(name, font_size_); }

void EditBox::setFontSize(int size) { setFont(font_name_.c_str(), size); }

void EditBox::setFontColor(const Color3B& color) {
  font_color_ = color;
  updateLabel();
}

void EditBox::setPlaceHolder(const char* text) {
  placeholder_ = text != nullptr ? text : "";
  updateLabel();
}

void EditBox::setPlaceholderFont(const char* name, int size) {
  placeholder_font_name_ = name != nullptr ? name : "";
  placeholder_font_size_ = size;
  updateLabel();
}

void EditBox::setPlaceholderFontName(const char* name) { setPlaceholderFont(name, placeholder_font_size_); }

void EditBox::setPlaceholderFontSize(int size) { setPlaceholderFont(placeholder_font_name_.c_str(), size); }

void EditBox::setPlaceholderFontColor(const Color3B& color) {
  placeholder_color_ = color;
  updateLabel();
}

void EditBox::setContentSize(const Size& size) {
  Node::setContentSize(size);
  if (background_ != nullptr) background_->setContentSize(size);
  if (label_ != nullptr) label_->setPosition(kTextMargin, size.height / 2);
}

void EditBox::updateLabel() {
  // The label exists only from init() on. Setters called earlier just store their values, which
  // init() then applies with its own call.
  if (label_ == nullptr) return;
  const bool placeholder = text_.empty();
  // A placeholder without a font name of its own borrows the text's font. Its size and colour are
  // not borrowed.
  const std::string& font = placeholder && !placeholder_font_name_.empty() ? placeholder_font_name_ : font_name_;
  const int size = placeholder ? placeholder_font_size_ : font_size_;
  const Color3B& color = placeholder ? placeholder_color_ : font_color_;
  label_->setSystemFontName(font);
  label_->setSystemFontSize(static_cast<float>(size));
  label_->setTextColor(Color4B(color.r, color.g, color.b, 255));
  label_->setString(placeholder ? placeholder_ : text_);
}

void EditBox::visit(Renderer& renderer, const AffineTransform& parent_transform, uint8_t parent_opacity) {
  if (!isVisible()) return;
  drawClippedToBox(renderer, this, parent_transform, [&] {
    Node::visit(renderer, parent_transform, parent_opacity);
    if (!editing_ || label_ == nullptr) return;
    DrawState state;
    state.transform = parent_transform.concat(getNodeToParentTransform());
    state.opacity = parent_opacity;
    // An empty text means the label is showing the placeholder, whose width must not push the
    // caret along. The caret then stands at 8 + 0 + 1 = 9, and after a text 50 wide at 59. At font
    // size 20 it is 24 high, so in a box 40 high it starts at y 8.
    const float x = kTextMargin + (text_.empty() ? 0 : label_->getContentSize().width) + 1;
    const float height = static_cast<float>(font_size_) * 1.2f;
    renderer.fillRect(state, Rect(x, (getContentSize().height - height) / 2, 2, height),
                      Color4B(font_color_.r, font_color_.g, font_color_.b, 255));
  });
}

bool EditBox::containsTouch(const Touch* touch) const {
  const Vec2 local = convertToNodeSpace(touch->getLocation());
  return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

void EditBox::openKeyboard() {
  // Leaving early while editing also keeps the two listeners below from being registered twice. A
  // box outside a running scene gets no keyboard.
  if (editing_ || !isRunning()) return;
  // Another box that has the keyboard ends its editing first.
  SoftKeyboard* keyboard = SoftKeyboard::getInstance();
  // The other box's delegate hears of its end before this box's delegate hears of the beginning.
  // The cast gives null when there is no client or it is not an edit box.
  if (auto* other = dynamic_cast<EditBox*>(keyboard->getClient())) other->closeKeyboard();
  editing_ = true;
  keyboard->setClient(this);
  EventDispatcher* dispatcher = getEventDispatcher();
  dispatcher->addEventListenerWithFixedPriority(outside_listener_, kKeyboardPriority);
  dispatcher->addEventListenerWithFixedPriority(key_listener_, kKeyboardPriority);
  if (delegate_ != nullptr) {
    // The delegate may drop the last outside reference to the box, so the box holds itself through
    // the call. The editing state is complete by now, which lets the delegate call closeKeyboard()
    // from here.
    retain();
    delegate_->editBoxEditingDidBegin(this);
    release();
  }
}

void EditBox::closeKeyboard() { endEditing(true, false); }

void EditBox::endEditing(bool report, bool by_return) {
  if (!editing_) return;
  // Cleared first, so a nested call, such as the delegate closing the keyboard again, returns at
  // once and the end is reported once.
  editing_ = false;
  SoftKeyboard::getInstance()->releaseClient(this);
  EventDispatcher* dispatcher = getEventDispatcher();
  // The listeners only leave the dispatcher. The box keeps its references and registers the same
  // two at the next openKeyboard().
  dispatcher->removeEventListener(outside_listener_);
  dispatcher->removeEventListener(key_listener_);
  if (!report || delegate_ == nullptr) return;
  // The delegate may remove the box.
  retain();
  delegate_->editBoxEditingDidEnd(this);
  // Tested again because the delegate may have been cleared during the call before.
  if (by_return && delegate_ != nullptr) delegate_->editBoxReturn(this);
  release();
}

void EditBox::onEnter() {
  Node::onEnter();
  // A clean-up took the listener; a box that enters again takes taps again.
  if (!tap_listener_->isRegistered()) getEventDispatcher()->addEventListenerWithSceneGraphPriority(tap_listener_, this);
}

void EditBox::onExit() {
  endEditing(false, false);
  Node::onExit();
}

// Skips the spaces at the end and looks at the character before them. "Hi. " starts a sentence,
// while "Hi." does not, for lack of a space, and neither does "Hi ". Empty or all-space text does.
bool EditBox::atSentenceStart() const {
  size_t end = text_.size();
  while (end > 0 && text_[end - 1] == ' ') --end;
  if (end == 0) return true;
  const char last = text_[end - 1];
  return end < text_.size() && (last == '.' || last == '!' || last == '?');
}

void EditBox::keyboardInsertText(const std::string& character) {
  // Handled before the length check, so the return key still ends the editing of a full box. In
  // the ANY mode a line break is inserted like other text.
  if (character == "\n" && input_mode_ == InputMode::SINGLE_LINE) {
    keyboardReturn();
    return;
  }
  // A full box ignores the character, and the delegate hears nothing.
  if (max_length_ > 0 && utf8Length(text_) >= static_cast<size_t>(max_length_)) return;
  std::string typed = character;
  // Only a single-byte letter from a to z is capitalised; any other character goes in as it came.
  if (input_flag_ == InputFlag::INITIAL_CAPS_SENTENCE && typed.size() == 1 && typed[0] >= 'a' &&
      typed[0] <= 'z' && atSentenceStart()) {
    typed[0] = static_cast<char>(typed[0] - 'a' + 'A');
  }
  text_ += typed;
  updateLabel();
  textChanged();
}

void EditBox::keyboardDeleteBackward() {
  std::vector<std::string> characters = splitUtf8(text_);
  if (characters.empty()) return;
  // Cuts as many bytes as the last character takes: "aé" in UTF-8 is three bytes, and removing the
  // two of "é" leaves "a".
  text_.resize(text_.size() - characters.back().size());
  updateLabel();
  textChanged();
}

void EditBox::keyboardReturn() { endEditing(true, true); }

void EditBox::textChanged() {
  if (delegate_ == nullptr) return;
  retain();
  // The delegate gets a reference to text_ itself, so a setText() made during the call changes the
  // string it was handed.
  delegate_->editBoxTextChanged(this, text_);
  release();
}

}  // namespace ui
}  // namespace vistrel
