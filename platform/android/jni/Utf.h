// UTF-8 <-> UTF-16 conversion for Java strings (JNI's modified UTF-8 is never used).
#pragma once

#include <string>

namespace vistrel {

// Converts UTF-8 text to UTF-16. Malformed sequences, overlong forms and encoded surrogates
// each become U+FFFD, so any byte string converts.
std::u16string Utf8ToUtf16(const std::string& text);

// Converts UTF-16 to UTF-8. A lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const char16_t* data, size_t length);
inline std::string Utf16ToUtf8(const std::u16string& text) {
  return Utf16ToUtf8(text.data(), text.size());
}

}  // namespace vistrel
