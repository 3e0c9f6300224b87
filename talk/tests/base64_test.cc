#include "talk/base/base64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace talk_base {
namespace {

TEST(Base64, EncodeTable) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\0u\0p", 4), "AHUAcA=="},
      {std::string("\0\0", 2), "AAA="},
      {"\xFB\xFF\xBF", "+/+/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Base64::Encode(c.in), c.out);
    std::string appended = "x";
    Base64::EncodeFromArray(c.in.data(), c.in.size(), &appended);
    EXPECT_EQ(appended, "x" + c.out);
  }
}

TEST(Base64, LaxDecodeSkipsAndStops) {
  struct Case {
    const char* in;
    std::string out;
  } cases[] = {
      {"Zm9vYmFy", "foobar"},
      {"Zm9v\r\nYmFy\n", "foobar"},       // line breaks skipped
      {"!Zm 9v*Ym\tFy?", "foobar"},       // anything outside the alphabet skipped
      {"Zm9vYg", "foob"},                 // padding optional
      {"Zm9vYg==", "foob"},
      {"Zm9vYg==Zm9v", "foob"},           // padding ends the data
      {"Zm9vY", "foo"},                   // a lone last character completes no byte
      {"Zh", "f"},                        // unused bits are ignored
      {"", ""},
      {"====", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Base64::Decode(c.in, Base64::DO_LAX), c.out) << c.in;
}

TEST(Base64, StrictDecodeNeedsTheWholeCanonicalText) {
  struct Case {
    const char* in;
    bool ok;
    std::string out;  // what was decoded up to the stop
    size_t used;
  } cases[] = {
      {"Zm9vYmFy", true, "foobar", 8},
      {"Zm9vYg==", true, "foob", 8},
      {"Zm9vYmE=", true, "fooba", 8},
      {"", true, "", 0},
      {"Zm9vYg", false, "foob", 6},         // padding missing
      {"Zm9vYg=", false, "foob", 7},        // padding short
      {"Zm9v\nYmFy", false, "foo", 4},      // stops at the line break
      {"Zm9vY!mFy", false, "foo", 5},
      {"Zm9vYg==Zm9v", false, "foob", 8},   // text after the padding
      {"Zh==", false, "f", 4},              // unused bits set
      {"Z===", false, "", 1},
      {"=", false, "", 0},
  };
  for (const auto& c : cases) {
    std::string out = "stale";
    size_t used = 99;
    EXPECT_EQ(Base64::DecodeFromArray(c.in, std::strlen(c.in), Base64::DO_STRICT, &out, &used), c.ok)
        << c.in;
    EXPECT_EQ(out, c.out) << c.in;
    EXPECT_EQ(used, c.used) << c.in;
  }
}

TEST(Base64, RoundTripsEveryByte) {
  std::mt19937 random(7);
  for (size_t length = 0; length < 70; ++length) {
    std::string bytes;
    for (size_t i = 0; i < length; ++i) bytes.push_back(static_cast<char>(random()));
    const std::string text = Base64::Encode(bytes);
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(Base64::Decode(text, Base64::DO_LAX), bytes);
    std::string strict;
    EXPECT_TRUE(Base64::DecodeFromArray(text.data(), text.size(), Base64::DO_STRICT, &strict, nullptr));
    EXPECT_EQ(strict, bytes);
  }
}

}  // namespace
}  // namespace talk_base
