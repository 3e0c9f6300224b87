// UTF-8 text cut into characters.
#ifndef PLATFORM_ENGINE_UTF8_TEXT_H_
#define PLATFORM_ENGINE_UTF8_TEXT_H_

#include <string>
#include <vector>

namespace vistrel {

// The characters of |text|, each one well-formed UTF-8 sequence; bytes that
// belong to no such sequence are dropped.
std::vector<std::string> splitUtf8(const std::string& text);
// The number of characters, counted as splitUtf8 cuts them.
size_t utf8Length(const std::string& text);
// Decodes UTF-8 into code points; each byte that belongs to no well-formed
// sequence (overlong, surrogate, beyond U+10FFFF, cut short) becomes U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_UTF8_TEXT_H_
