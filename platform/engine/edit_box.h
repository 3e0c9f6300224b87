// ui::EditBox: a one-line text field typed into through the on-screen
// keyboard, and the delegate that hears of its editing.
#ifndef PLATFORM_ENGINE_EDIT_BOX_H_
#define PLATFORM_ENGINE_EDIT_BOX_H_

#include <string>

#include "platform/engine/event_listener.h"
#include "platform/engine/node.h"
#include "platform/engine/soft_keyboard.h"

namespace vistrel {

class Label;

namespace ui {

class EditBox;

// Told of a box's editing, in this order: began, a text change for every
// character typed or deleted, then ended (and return after ended when the
// Done key ended it).
class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox*) {}
  virtual void editBoxEditingDidEnd(EditBox*) {}
  virtual void editBoxTextChanged(EditBox*, const std::string&) {}
  virtual void editBoxReturn(EditBox* box) = 0;
};

// A tap on the box gives it the keyboard. Editing ends with the Done key,
// with the back key (which the keyboard takes: no key listener sees that
// press) or with a touch that begins outside the box; the box leaving the
// scene drops the keyboard without a report. The text shows the placeholder
// while it is empty. Main thread only.
class EditBox : public Node, public SoftKeyboardClient {
 public:
  enum class InputMode { ANY, SINGLE_LINE };
  // How the keyboard capitalises what is typed.
  enum class InputFlag { NONE, INITIAL_CAPS_SENTENCE };
  enum class KeyboardReturnType { DEFAULT, DONE };

  // A box of |size| on |background| (a nine-slice sprite, stretched to the
  // size; may be null). Autoreleased.
  static EditBox* create(const Size& size, Node* background);
  EditBox(const Size& size, Node* background);
  ~EditBox() override;
  bool init() override;
  const char* getTypeName() const override { return "EditBox"; }
  void describeContent(std::string& out) const override;

  void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
  EditBoxDelegate* getDelegate() const { return delegate_; }

  // Replaces the text, cut to the maximum length; reports nothing.
  void setText(const char* text);
  const char* getText() const { return text_.c_str(); }
  // At most |length| characters (UTF-8 characters, not bytes); 0 or less:
  // no limit.
  void setMaxLength(int length);
  int getMaxLength() const { return max_length_; }

  void setFont(const char* name, int size);
  void setFontName(const char* name);
  void setFontSize(int size);
  void setFontColor(const Color3B& color);
  const std::string& getFontName() const { return font_name_; }
  int getFontSize() const { return font_size_; }
  const Color3B& getFontColor() const { return font_color_; }
  void setPlaceHolder(const char* text);
  const char* getPlaceHolder() const { return placeholder_.c_str(); }
  void setPlaceholderFont(const char* name, int size);
  void setPlaceholderFontName(const char* name);
  void setPlaceholderFontSize(int size);
  void setPlaceholderFontColor(const Color3B& color);
  const std::string& getPlaceholderFontName() const { return placeholder_font_name_; }
  int getPlaceholderFontSize() const { return placeholder_font_size_; }
  const Color3B& getPlaceholderFontColor() const { return placeholder_color_; }
  void setInputMode(InputMode mode) { input_mode_ = mode; }
  InputMode getInputMode() const { return input_mode_; }
  void setInputFlag(InputFlag flag) { input_flag_ = flag; }
  InputFlag getInputFlag() const { return input_flag_; }
  void setReturnType(KeyboardReturnType type) { return_type_ = type; }
  KeyboardReturnType getReturnType() const { return return_type_; }

  Node* getBackground() const { return background_; }
  void setContentSize(const Size& size) override;
  // A disabled box takes no tap.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // Gives the box the keyboard as a tap does, or ends the editing as a tap
  // outside does.
  void openKeyboard();
  void closeKeyboard();
  bool isEditing() const { return editing_; }

  void onEnter() override;
  void onExit() override;
  // Draws the background and the text cut off at the box, and the caret
  // while editing.
  void visit(Renderer& renderer, const AffineTransform& parent_transform, uint8_t parent_opacity) override;

  // SoftKeyboardClient.
  void keyboardInsertText(const std::string& character) override;
  void keyboardDeleteBackward() override;
  void keyboardReturn() override;

 private:
  bool containsTouch(const Touch* touch) const;
  // Ends the editing: the keyboard goes, the delegate hears of the end (and
  // of the return key when |by_return|), unless |report| is false.
  void endEditing(bool report, bool by_return);
  void textChanged();
  // Shows the text, or the placeholder in its own font and colour.
  void updateLabel();
  // True when the next letter typed starts a sentence.
  bool atSentenceStart() const;

  Size initial_size_;
  Node* background_ = nullptr;
  Label* label_ = nullptr;
  EditBoxDelegate* delegate_ = nullptr;
  std::string text_;
  int max_length_ = 0;
  std::string font_name_;
  int font_size_ = 20;
  Color3B font_color_ = Color3B::WHITE;
  std::string placeholder_;
  std::string placeholder_font_name_;
  int placeholder_font_size_ = 20;
  Color3B placeholder_color_ = Color3B(128, 128, 128);
  InputMode input_mode_ = InputMode::ANY;
  InputFlag input_flag_ = InputFlag::NONE;
  KeyboardReturnType return_type_ = KeyboardReturnType::DEFAULT;
  bool enabled_ = true;
  bool editing_ = false;

  // The tap that opens the keyboard (scene-graph priority, swallowing).
  EventListenerTouchOneByOne* tap_listener_ = nullptr;
  // While editing: a touch that begins outside ends it, the back key is taken.
  EventListenerTouchOneByOne* outside_listener_ = nullptr;
  EventListenerKeyboard* key_listener_ = nullptr;
};

}  // namespace ui
}  // namespace vistrel

#endif  // PLATFORM_ENGINE_EDIT_BOX_H_
