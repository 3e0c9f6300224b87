#include "talk/base/urlencode.h"

#include <gtest/gtest.h>

#include <string>

#include "talk/base/url.h"

namespace talk_base {
namespace {

TEST(UrlEncode, Table) {
  struct Case {
    std::string decoded, encoded;
  } cases[] = {
      {"", ""},
      {"Game Over", "Game+Over"},
      {"AZaz09-_.!~*'()", "AZaz09-_.!~*'()"},
      {"{\"eventId\":\"Game Over\",\"level\":\"level-7\"}",
       "%7B%22eventId%22%3A%22Game+Over%22%2C%22level%22%3A%22level-7%22%7D"},
      {"/?&=+%#", "%2F%3F%26%3D%2B%25%23"},
      {std::string("\0\xFF\xC3\xA9", 4), "%00%FF%C3%A9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UrlEncodeString(c.decoded), c.encoded) << c.decoded;
    EXPECT_EQ(UrlDecodeString(c.encoded), c.decoded) << c.encoded;
  }
}

TEST(UrlEncode, DecodeKeepsWhatIsNotAnEscape) {
  EXPECT_EQ(UrlDecodeString("a+b%20c%4a%4A"), "a b cJJ");
  EXPECT_EQ(UrlDecodeStringWithoutEncodingSpaceAsPlus("a+b%20c%2B"), "a+b c+");
  EXPECT_EQ(UrlDecodeString("100%"), "100%");
  EXPECT_EQ(UrlDecodeString("%4"), "%4");
  EXPECT_EQ(UrlDecodeString("%zz%"), "%zz%");
}

TEST(Url, Parts) {
  struct Case {
    const char* url;
    bool valid;
    const char* host;
    int port;
    bool secure;
    const char* path;
    const char* query;
  } cases[] = {
      {"http://Example.COM/a/b", true, "Example.COM", 80, false, "/a/b", ""},
      {"HTTPS://x.example.net:8443/p?q=1#frag", true, "x.example.net", 8443, true, "/p", "?q=1"},
      {"https://example.net", true, "example.net", 443, true, "/", ""},
      {"http://example.net?x", true, "example.net", 80, false, "/", "?x"},
      {"http://[::1]:8080/", true, "[::1]", 8080, false, "/", ""},
      // The authority ends at ? and # as well as /, and user information is
      // not the host.
      {"https://evil.test?.example.net/", true, "evil.test", 443, true, "/", "?.example.net/"},
      {"https://evil.test#.example.net", true, "evil.test", 443, true, "/", ""},
      {"https://evil.test\\.example.net/", true, "evil.test", 443, true, "\\.example.net/", ""},
      {"https://example.net@evil.test/", true, "evil.test", 443, true, "/", ""},
      {"https://user:pw@example.net:444/", true, "example.net", 444, true, "/", ""},
      // Not http(s), or no usable host or port.
      {"glimvane://open_product_store", false, "", 0, false, "", ""},
      {"ftp://example.net/", false, "", 0, false, "", ""},
      {"/relative/path", false, "", 0, false, "", ""},
      {"", false, "", 0, false, "", ""},
      {"http://", false, "", 0, false, "", ""},
      {"http://:80/", false, "", 0, false, "", ""},
      {"http://example.net:http/", false, "", 0, false, "", ""},
      {"http://example.net:70000/", false, "", 0, false, "", ""},
  };
  for (const auto& c : cases) {
    Url url(c.url);
    EXPECT_EQ(url.valid(), c.valid) << c.url;
    EXPECT_EQ(url.host(), c.host) << c.url;
    EXPECT_EQ(url.port(), c.port) << c.url;
    EXPECT_EQ(url.secure(), c.secure) << c.url;
    EXPECT_EQ(url.path(), c.path) << c.url;
    EXPECT_EQ(url.query(), c.query) << c.url;
  }
  EXPECT_EQ(Url("http://h/p?q").full_path(), "/p?q");
}

}  // namespace
}  // namespace talk_base
