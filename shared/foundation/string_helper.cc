// Static text helpers.
#include "shared/foundation/string_helper.h"

namespace {

// Converts text to hex and back and replaces substrings in place; no call keeps state, and
// malformed digits turn into byte values instead of errors.
const char kHexDigits[] = "0123456789abcdefABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool StringHelper::replace(std::string& text, const std::string& from, const std::string& to) {
  if (text.size() < from.size()) return false;
  size_t at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  return true;
}

std::string StringHelper::string_to_hex(const std::string& text) {
  static const char kLower[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() * 2);
  // Unsigned, because a byte of 0x80 or above held as a negative char would shift to a negative
  // index.
  for (unsigned char c : text) {
    out.push_back(kLower[c >> 4]);
    out.push_back(kLower[c & 0x0f]);
  }
  return out;
}

std::string StringHelper::hex_to_string(const std::string& hex) {
  if (hex.size() % 2 != 0) return hex;
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int high = HexValue(hex[i]);
    int low = HexValue(hex[i + 1]);
    // The first digit decides: "g5" gives 0, "5g" gives 5, "5a" gives 90.
    int byte = high < 0 ? 0 : (low < 0 ? high : high * 16 + low);
    out.push_back(static_cast<char>(byte));
  }
  return out;
}

bool StringHelper::is_hex_notation(const std::string& text) {
  // The scan starts at index 2: "0x1f" passes, "0x1g" stops at the g.
  return text.size() >= 3 && text.find_first_not_of(kHexDigits, 2) == std::string::npos;
}
