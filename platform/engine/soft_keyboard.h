// The on-screen keyboard: hands typed text, backspace and the return key to
// the text field that has the focus.
#ifndef PLATFORM_ENGINE_SOFT_KEYBOARD_H_
#define PLATFORM_ENGINE_SOFT_KEYBOARD_H_

#include <string>

namespace vistrel {

// What the keyboard types into.
class SoftKeyboardClient {
 public:
  virtual ~SoftKeyboardClient() = default;
  // One character, UTF-8.
  virtual void keyboardInsertText(const std::string& character) = 0;
  virtual void keyboardDeleteBackward() = 0;
  // The keyboard's return (Done) key.
  virtual void keyboardReturn() = 0;
};

// One per process; the keyboard is shown while a client has the focus.
// Main thread only.
class SoftKeyboard {
 public:
  static SoftKeyboard* getInstance();
  SoftKeyboard(const SoftKeyboard&) = delete;
  SoftKeyboard& operator=(const SoftKeyboard&) = delete;

  // Shows the keyboard for |client| (null hides it).
  void setClient(SoftKeyboardClient* client) { client_ = client; }
  SoftKeyboardClient* getClient() const { return client_; }
  // Hides the keyboard if |client| has it.
  void releaseClient(SoftKeyboardClient* client);
  bool isShown() const { return client_ != nullptr; }

  // Keys; nothing happens while the keyboard is hidden. Text is typed one
  // character at a time; bytes that are not UTF-8 are dropped.
  void typeText(const std::string& utf8);
  void deleteBackward();
  void pressReturn();

 private:
  SoftKeyboard() = default;
  SoftKeyboardClient* client_ = nullptr;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_SOFT_KEYBOARD_H_
