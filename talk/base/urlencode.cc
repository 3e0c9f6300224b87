// Form encoding of texts.
#include "talk/base/urlencode.h"

#include <cstdint>
#include <cstring>

namespace talk_base {
namespace {

// Encodes and decodes byte by byte in one pass, so a multi-byte character becomes one escape per
// byte. Both decoders share Decode and differ only in how they treat "+". IsUnreserved tests for
// NUL first, because strchr would match the terminator of its list.
bool IsUnreserved(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return c != '\0' && std::strchr("-_.!~*'()", c) != nullptr;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Decode(std::string_view encoded, bool plus_is_space) {
  std::string out;
  out.reserve(encoded.size());
  for (size_t i = 0; i < encoded.size(); ++i) {
    const char c = encoded[i];
    if (c == '+' && plus_is_space) {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < encoded.size() && HexValue(encoded[i + 1]) >= 0 &&
               HexValue(encoded[i + 2]) >= 0) {
      // Output is not scanned again, so "%2B" gives a plus sign that stays, and "%2541" gives
      // "%41".
      out.push_back(static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::string UrlEncodeString(std::string_view decoded) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(decoded.size());
  for (char ch : decoded) {
    // Unsigned, so that c >> 4 stays within 0 to 15 for bytes above 0x7F: 0xE9 gives "%E9".
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == ' ') {
      out.push_back('+');
    } else if (IsUnreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

std::string UrlDecodeString(std::string_view encoded) { return Decode(encoded, true); }

std::string UrlDecodeStringWithoutEncodingSpaceAsPlus(std::string_view encoded) {
  return Decode(encoded, false);
}

}  // namespace talk_base
