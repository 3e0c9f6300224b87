// The controller's text fitting against the label's fixed metrics (a character is 0.6 x the
// size wide), the wide-string conversions and the chip formats without a Java formatter.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "Classes/tests/offline_test_support.h"
#include "platform/engine/label.h"

namespace {

// At size 10 a character is 6 points wide.
constexpr float kSize = 10;
const char* const kFont = "Arial";

class TextFittingTest : public ::testing::Test {
 protected:
  AppController& c() { return fixture_.controller(); }

  offline_test::OfflineFixture fixture_;
};

TEST(WideTextTest, OneElementPerCodePointUpToTheLast) {
  struct Case {
    const char* utf8;
    std::wstring wide;
  };
  const Case cases[] = {
      {"", L""},
      {"Ab", {L'A', L'b'}},
      {"\xC3\xA9", {0xE9}},                              // é, two bytes
      {"\xE2\x82\xAC", {0x20AC}},                        // €, three bytes
      {"\xF0\x9F\x98\x80", {0x1F600}},                   // an emoji, four bytes
      {"\xF4\x8F\xBF\xBF", {0x10FFFF}},                  // the last code point
      {"a\xC3\xA9\xF0\x9F\x98\x80z", {L'a', 0xE9, 0x1F600, L'z'}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(utf8_to_wstring(k.utf8), k.wide) << k.utf8;
    EXPECT_EQ(wstring_to_utf8(k.wide), k.utf8) << k.utf8;
  }
}

TEST(WideTextTest, BadInputBecomesReplacementCharacters) {
  // Each stray byte of a bad sequence is one U+FFFD.
  EXPECT_EQ(utf8_to_wstring("a\xFF" "b"), (std::wstring{L'a', 0xFFFD, L'b'}));
  EXPECT_EQ(utf8_to_wstring("\xC0\xAF"), (std::wstring{0xFFFD, 0xFFFD}));           // overlong
  EXPECT_EQ(utf8_to_wstring("\xF4\x90\x80\x80").size(), 4u);                        // past U+10FFFF
  // Elements that are no code point are not written out as such.
  EXPECT_EQ(wstring_to_utf8(std::wstring{0xD800, L'x', 0x110000}),
            "\xEF\xBF\xBD" "x" "\xEF\xBF\xBD");
}

TEST_F(TextFittingTest, ShorteningByACount) {
  struct Case {
    const char* text;
    float drop;
    const char* expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"Alexander", 2, "Alex..."},       // nine characters shortened by two keep four
      {"Alexander", 1, "Alexa..."},
      {"Alexander", 2.7f, "Ale..."},     // keep is truncated toward zero
      {"Alexander", 0.5f, "Alexa..."},
      {"ab", 1, "..."},
      {"Alexander", 9, "..."},
      {"Alexander", 1e30f, "..."},       // no overflow in the conversion
      {"Alexander", inf, "..."},
      {"Alexander", 0, "Alexander"},
      {"Alexander", -3, "Alexander"},
      {"Alexander", 1e-9f, "Alexander"},  // 9 - 1e-9 is 9 in single precision
      {"Alexander", std::nanf(""), "Alexander"},
      {"", 1, "..."},
      // Multi-byte characters are kept or dropped whole.
      {"\xC3\x98" "deg\xC3\xA5rd", 2, "\xC3\x98" "d..."},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 1,
       "\xF0\x9F\x98\x80..."},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(c().getTrimmedStringDiff(k.text, k.drop), k.expected) << k.text << " by " << k.drop;
  }
}

TEST_F(TextFittingTest, InvalidUtf8IsReturnedUnchanged) {
  const char* const texts[] = {
      "Alex\xFF" "ander",          // a stray byte
      "Alexander\xC3",             // cut short
      "Alex\xC0\xAF" "ander",      // overlong
      "Alex\xED\xA0\x80" "ander",  // a surrogate
      "Alex\xF4\x90\x80\x80" "ander",  // past U+10FFFF
  };
  for (const char* text : texts) {
    EXPECT_EQ(c().getTrimmedStringDiff(text, 3), text);
    EXPECT_EQ(c().getTrimmedStringToFitIn(text, 20, kFont, kSize), text);
  }
}

TEST_F(TextFittingTest, FittingAWidth) {
  ASSERT_EQ(vistrel::Label::getMetrics(), vistrel::Label::Metrics::FIXED);
  struct Case {
    const char* text;
    float width;  // the limit is 10 less
    float size;
    const char* expected;
  };
  const Case cases[] = {
      {"", 0, kSize, ""},
      {"Alexander", 64, kSize, "Alexander"},  // 54 points, exactly the limit
      {"Alexander", 63, kSize, "Alexa..."},   // 48 points
      {"Alexander", 40, kSize, "Al..."},      // 30 points, exactly the limit
      {"Alexander", 12, kSize, "..."},        // still too wide, but nothing shorter
      {"Alexander", -100, kSize, "..."},
      {"ab", 15, kSize, "..."},               // the ellipsis is wider than the text
      {"Alexander", 0, 0, "Alexander"},       // renders with width 0
      {"Alexander", 40, 20, "..."},           // the size counts: 12 points a character
      {"Alexander", 82, 20, "Ale..."},        // 72 points
      // 13 characters, cut between multi-byte ones: "Renée Ø..." is 60 points.
      {"Ren\xC3\xA9" "e \xC3\x98" "deg\xC3\xA5rd", 70, kSize, "Ren\xC3\xA9" "e \xC3\x98..."},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(c().getTrimmedStringToFitIn(k.text, k.width, kFont, k.size), k.expected)
        << k.text << " in " << k.width << " at " << k.size;
  }
}

// The cut as first written: one layout per dropped character.
std::string CutOneByOne(AppController& c, const std::string& text, float width, float size) {
  if (text.empty()) return text;
  vistrel::Label* label = vistrel::Label::createWithSystemFont(text, kFont, size);
  float measured = label->getBoundingBox().size.width;
  const float limit = width - 10.0f;
  if (measured == 0 || measured <= limit) return text;
  std::string previous = text;
  std::string candidate = text;
  for (int drop = 1;; ++drop) {
    candidate = c.getTrimmedStringDiff(text, static_cast<float>(drop));
    if (candidate.size() >= previous.size()) break;
    label->setString(candidate);
    measured = label->getBoundingBox().size.width;
    if (measured <= limit) break;
    previous = candidate;
  }
  return candidate;
}

TEST_F(TextFittingTest, TheBisectionCutsWhereTheOneByOneLoopDid) {
  const char* const texts[] = {
      "A",
      "abc",
      "abcd",
      "Alexander",
      "Bartholomew Featherstonehaugh",
      "Ren\xC3\xA9" "e \xC3\x98" "deg\xC3\xA5rd",
      "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
      "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
      "Alex\xFF" "ander",
  };
  std::string longName;
  for (int i = 0; i < 300; ++i) longName += static_cast<char>('a' + i % 26);
  std::vector<std::string> all(std::begin(texts), std::end(texts));
  all.push_back(longName);
  // A bad byte far past any cut still leaves the whole text as it is.
  all.push_back(longName + "\xFF");
  std::string longAccents;
  for (int i = 0; i < 150; ++i) longAccents += i % 3 == 0 ? "\xC3\xA9" : "e";
  all.push_back(longAccents);
  for (const std::string& text : all) {
    for (float size : {kSize, 17.0f}) {
      // From far too narrow for the ellipsis to wide enough for all of it.
      for (float width = -20; width <= 300; width += 3.5f) {
        ASSERT_EQ(c().getTrimmedStringToFitIn(text, width, kFont, size), CutOneByOne(c(), text, width, size))
            << text << " in " << width << " at " << size;
      }
    }
  }
}

TEST_F(TextFittingTest, ChipFormatsWithoutTheJavaSideAreTheNativeOnes) {
  EXPECT_EQ(c().getMoneyInShortFormat(5000000000), "5B");
  EXPECT_EQ(c().getMoneyInShortFormat(-1), "-1");
  EXPECT_EQ(c().getMoneyInShortFormat(1500000), "1.5M");
  EXPECT_EQ(c().getMyMoneyInFormat(), "0");
}

}  // namespace
