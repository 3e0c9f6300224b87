// UTF-8 <-> UTF-16 conversion used for Java strings.
#include "platform/android/jni/Utf.h"

#include <gtest/gtest.h>

namespace vistrel {
namespace {

// Checks the text conversion in both directions against fixed tables. Well-formed pairs are
// compared both ways, while malformed UTF-8 and lone surrogates are compared one way, since the
// replacement character cannot be turned back into the bad input.
struct Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

TEST(Utf, ValidTextRoundTrips) {
  const Case cases[] = {
      {"ascii", "Fenn 42", u"Fenn 42"},
      {"two bytes", "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
      {"three bytes", "\xE2\x82\xB9 \xE2\x9C\x93", u"\u20B9 \u2713"},
      {"outside the BMP", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"empty", "", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
  }
}

// One broken sequence gives one U+FFFD, however many bytes it has: C0 AF becomes a single mark. A
// byte that cannot continue the sequence is kept, so E2 82 41 gives U+FFFD and then A.
TEST(Utf, MalformedUtf8BecomesReplacementCharacters) {
  const Case cases[] = {
      {"stray continuation", "a\x80" "b", u"a\uFFFDb"},
      {"bad lead byte", "\xFF", u"\uFFFD"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
      {"cut short by ASCII", "\xE2\x82" "A", u"\uFFFDA"},
      {"cut short at the end", "x\xF0\x9F", u"x\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
  }
}

TEST(Utf, LoneSurrogatesBecomeReplacementCharacters) {
  // The literal is split because b is a hex digit and would otherwise join the \xBD escape.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(u"a") + char16_t(0xD800) + u"b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vistrel
