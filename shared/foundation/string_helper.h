// Static text helpers: substring replacement and hexadecimal conversion.
#ifndef SHARED_FOUNDATION_STRING_HELPER_H_
#define SHARED_FOUNDATION_STRING_HELPER_H_

#include <string>

class StringHelper {
 public:
  // Replaces the first occurrence of |from| in |text| by |to|; false when
  // there is none. An empty |from| matches at the start.
  static bool replace(std::string& text, const std::string& from, const std::string& to);
  // Each byte as two lower-case hex digits.
  static std::string string_to_hex(const std::string& text);
  // Pairs of hex digits to bytes; a text of odd length comes back unchanged.
  // A pair that is not hex gives 0; a pair with only a valid first digit
  // gives that digit's value.
  static std::string hex_to_string(const std::string& hex);
  // At least 3 characters and hex digits from the third on.
  static bool is_hex_notation(const std::string& text);
};

#endif  // SHARED_FOUNDATION_STRING_HELPER_H_
