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
// True when every byte of |text| belongs to a well-formed sequence, as
// splitUtf8 judges them; |count| is then the number of characters. Reads each
// byte once and allocates nothing.
bool scanUtf8(const std::string& text, size_t& count);
// The bytes of the first |count| characters of well-formed |text| (all of it
// when it has fewer); reads no further.
size_t utf8PrefixBytes(const std::string& text, size_t count);

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_UTF8_TEXT_H_
