// Substring replacement and hexadecimal conversion.
#include <string>

#include <gtest/gtest.h>

#include "shared/foundation/string_helper.h"

namespace {

struct ReplaceCase {
  const char* text;
  const char* from;
  const char* to;
  bool replaced;
  const char* result;
};

const ReplaceCase kReplaceCases[] = {
    {"1,000,000", ",", ".", true, "1.000,000"},  // only the first
    {"Rs 100", "Rs ", "", true, "100"},
    {"abc", "x", "y", false, "abc"},
    {"ab", "abc", "y", false, "ab"},  // text shorter than the pattern
    {"abc", "", ">", true, ">abc"},   // empty pattern matches at the start
};

TEST(StringHelperTest, ReplaceFirst) {
  for (const ReplaceCase& c : kReplaceCases) {
    std::string text = c.text;
    EXPECT_EQ(StringHelper::replace(text, c.from, c.to), c.replaced) << c.text;
    EXPECT_EQ(text, c.result) << c.text;
  }
}

TEST(StringHelperTest, HexRoundTripAndOddInput) {
  const std::string bytes("\x01\x0f\x10 A\xff\x00z", 8);
  EXPECT_EQ(StringHelper::string_to_hex(bytes), "010f102041ff007a");
  EXPECT_EQ(StringHelper::hex_to_string(StringHelper::string_to_hex(bytes)), bytes);
  EXPECT_EQ(StringHelper::hex_to_string("4A6b"), "Jk");
  EXPECT_EQ(StringHelper::hex_to_string("abc"), "abc");  // odd length: unchanged
  EXPECT_EQ(StringHelper::hex_to_string("zz41"), std::string("\0A", 2));
  EXPECT_EQ(StringHelper::hex_to_string("4z"), "\x04");  // valid first digit only
}

TEST(StringHelperTest, HexNotation) {
  EXPECT_FALSE(StringHelper::is_hex_notation("0x"));
  EXPECT_TRUE(StringHelper::is_hex_notation("0xA"));
  EXPECT_TRUE(StringHelper::is_hex_notation("zz09afAF"));  // first two not examined
  EXPECT_FALSE(StringHelper::is_hex_notation("0x1g"));
  EXPECT_FALSE(StringHelper::is_hex_notation(""));
}

}  // namespace
