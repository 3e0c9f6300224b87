// The on-screen keyboard.
#include "platform/engine/soft_keyboard.h"

#include "platform/engine/utf8_text.h"

namespace vistrel {

SoftKeyboard* SoftKeyboard::getInstance() {
  static SoftKeyboard* keyboard = new SoftKeyboard();
  return keyboard;
}

void SoftKeyboard::releaseClient(SoftKeyboardClient* client) {
  if (client_ == client) client_ = nullptr;
}

void SoftKeyboard::typeText(const std::string& utf8) {
  for (const std::string& character : splitUtf8(utf8)) {
    // A client may give up the focus while it handles a character.
    if (client_ == nullptr) return;
    client_->keyboardInsertText(character);
  }
}

void SoftKeyboard::deleteBackward() {
  if (client_ != nullptr) client_->keyboardDeleteBackward();
}

void SoftKeyboard::pressReturn() {
  if (client_ != nullptr) client_->keyboardReturn();
}

}  // namespace vistrel
