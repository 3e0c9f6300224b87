// UTF-8 text cut into characters.
#include "platform/engine/utf8_text.h"

#include <cstdint>
#include <cstring>

namespace vistrel {

namespace {

// The length of the well-formed sequence at |at|, or 0; its code point goes
// to |code|.
size_t sequenceLength(const std::string& text, size_t at, char32_t& code) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  size_t length = 0;
  uint32_t min = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  // C0 and C1 could only start overlong forms, 80 to BF are continuation bytes, and leads above F4
  // would pass U+10FFFF; all of them end in the final branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  // The mask keeps the payload bits of the lead: 1F, 0F or 07 for lengths 2, 3 and 4. For C3 AB
  // the lead gives 3, and (3 << 6) | 2B is EB, the letter ë.
  code = lead & (0xFF >> (length + 1));
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not text.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::vector<std::string> splitUtf8(const std::string& text) {
  std::vector<std::string> characters;
  for (size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const size_t length = sequenceLength(text, at, code);
    if (length == 0) {
      // Only one byte is skipped, so a good character right after a bad byte is still found.
      ++at;
      continue;
    }
    characters.push_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

size_t utf8Length(const std::string& text) { return splitUtf8(text).size(); }

std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  // Every code point uses at least one byte, so the byte count is an upper bound.
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const size_t length = sequenceLength(text, at, code);
    if (length == 0) {
      out.push_back(0xFFFD);
      ++at;
      continue;
    }
    out.push_back(code);
    at += length;
  }
  return out;
}

bool scanUtf8(const std::string& text, size_t& count) {
  constexpr uint64_t kHighBits = 0x8080808080808080ULL;
  size_t characters = 0;
  for (size_t at = 0; at < text.size();) {
    // Plain ASCII goes eight bytes at a time.
    uint64_t word = 0;
    if (at + sizeof(word) <= text.size()) {
      std::memcpy(&word, text.data() + at, sizeof(word));
      // A zero result means that no byte has its top bit set, in either byte order. Otherwise a
      // single character is decoded below and the word test is tried again from the new offset.
      if ((word & kHighBits) == 0) {
        at += sizeof(word);
        characters += sizeof(word);
        continue;
      }
    }
    char32_t code = 0;
    const size_t length = sequenceLength(text, at, code);
    // The caller's count is left untouched on failure.
    if (length == 0) return false;
    at += length;
    ++characters;
  }
  count = characters;
  return true;
}

size_t utf8PrefixBytes(const std::string& text, size_t count) {
  size_t at = 0;
  for (size_t kept = 0; kept < count && at < text.size(); ++kept) {
    const auto lead = static_cast<uint8_t>(text[at]);
    // The length comes from the lead byte alone, which is why the text must be well-formed. For
    // "aë" and a count of 2, at goes from 0 to 1 to 3.
    at += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  }
  return at < text.size() ? at : text.size();
}

}  // namespace vistrel
