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

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_UTF8_TEXT_H_
