// ui::EditBox.
#include "platform/engine/edit_box.h"

#include <climits>

#include "platform/engine/event_dispatcher.h"
#include "platform/engine/scroll_touch_tracker.h"
#include "platform/engine/utf8_text.h"

namespace vistrel {
namespace ui {

namespace {

// Ahead of every listener an app registers, as the keyboard is.
constexpr int kKeyboardPriority = INT_MIN + 1;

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
  for (EventListener* l : {static_cast<EventListener*>(tap_listener_), static_cast<EventListener*>(outside_listener_),
                           static_cast<EventListener*>(key_listener_)}) {
    if (l == nullptr) continue;
    if (l->isRegistered()) getEventDispatcher()->removeEventListener(l);
    l->release();
  }
}

bool EditBox::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  if (background_ != nullptr) {
    background_->setAnchorPoint(Vec2());
    background_->setPosition(Vec2());
    addChild(background_, -1);
  }
  setContentSize(initial_size_);

  tap_listener_ = new EventListenerTouchOneByOne();
  tap_listener_->setSwallowTouches(true);
  tap_listener_->onTouchBegan = [this](Touch* touch, Event*) {
    return enabled_ && isNodeShown(this) && containsTouch(touch);
  };
  tap_listener_->onTouchEnded = [this](Touch* touch, Event*) {
    if (containsTouch(touch)) openKeyboard();
  };

  outside_listener_ = new EventListenerTouchOneByOne();
  outside_listener_->onTouchBegan = [this](Touch* touch, Event*) {
    if (editing_ && !containsTouch(touch)) endEditing(true, false);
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

void EditBox::setText(const char* text) { text_ = cutToLength(text != nullptr ? text : "", max_length_); }

void EditBox::setMaxLength(int length) {
  max_length_ = length;
  text_ = cutToLength(text_, max_length_);
}

void EditBox::setFont(const char* name, int size) {
  setFontName(name);
  font_size_ = size;
}

void EditBox::setPlaceholderFont(const char* name, int size) {
  setPlaceholderFontName(name);
  placeholder_font_size_ = size;
}

void EditBox::setContentSize(const Size& size) {
  Node::setContentSize(size);
  if (background_ != nullptr) background_->setContentSize(size);
}

bool EditBox::containsTouch(const Touch* touch) const {
  const Vec2 local = convertToNodeSpace(touch->getLocation());
  return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

void EditBox::openKeyboard() {
  if (editing_ || !isRunning()) return;
  // Another box that has the keyboard ends its editing first.
  SoftKeyboard* keyboard = SoftKeyboard::getInstance();
  if (auto* other = dynamic_cast<EditBox*>(keyboard->getClient())) other->closeKeyboard();
  editing_ = true;
  keyboard->setClient(this);
  EventDispatcher* dispatcher = getEventDispatcher();
  dispatcher->addEventListenerWithFixedPriority(outside_listener_, kKeyboardPriority);
  dispatcher->addEventListenerWithFixedPriority(key_listener_, kKeyboardPriority);
  if (delegate_ != nullptr) {
    retain();
    delegate_->editBoxEditingDidBegin(this);
    release();
  }
}

void EditBox::closeKeyboard() { endEditing(true, false); }

void EditBox::endEditing(bool report, bool by_return) {
  if (!editing_) return;
  editing_ = false;
  SoftKeyboard::getInstance()->releaseClient(this);
  EventDispatcher* dispatcher = getEventDispatcher();
  dispatcher->removeEventListener(outside_listener_);
  dispatcher->removeEventListener(key_listener_);
  if (!report || delegate_ == nullptr) return;
  // The delegate may remove the box.
  retain();
  delegate_->editBoxEditingDidEnd(this);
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

bool EditBox::atSentenceStart() const {
  size_t end = text_.size();
  while (end > 0 && text_[end - 1] == ' ') --end;
  if (end == 0) return true;
  const char last = text_[end - 1];
  return end < text_.size() && (last == '.' || last == '!' || last == '?');
}

void EditBox::keyboardInsertText(const std::string& character) {
  if (character == "\n" && input_mode_ == InputMode::SINGLE_LINE) {
    keyboardReturn();
    return;
  }
  if (max_length_ > 0 && utf8Length(text_) >= static_cast<size_t>(max_length_)) return;
  std::string typed = character;
  if (input_flag_ == InputFlag::INITIAL_CAPS_SENTENCE && typed.size() == 1 && typed[0] >= 'a' &&
      typed[0] <= 'z' && atSentenceStart()) {
    typed[0] = static_cast<char>(typed[0] - 'a' + 'A');
  }
  text_ += typed;
  textChanged();
}

void EditBox::keyboardDeleteBackward() {
  std::vector<std::string> characters = splitUtf8(text_);
  if (characters.empty()) return;
  text_.resize(text_.size() - characters.back().size());
  textChanged();
}

void EditBox::keyboardReturn() { endEditing(true, true); }

void EditBox::textChanged() {
  if (delegate_ == nullptr) return;
  retain();
  delegate_->editBoxTextChanged(this, text_);
  release();
}

}  // namespace ui
}  // namespace vistrel
