#include "talk/base/cryptstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talk_base {
namespace {

std::string ClearText(const CryptString& s) {
  std::vector<char> buffer(s.GetLength() + 1, 'x');
  s.CopyTo(buffer.data(), true);
  EXPECT_EQ(buffer[s.GetLength()], '\0');
  return std::string(buffer.data(), s.GetLength());
}

TEST(CryptString, CopiesAreIndependent) {
  InsecureCryptStringImpl impl;
  impl.password() = "se cret&";
  CryptString original(impl);
  impl.password() = "changed";  // the crypt string holds its own copy
  CryptString copy(original);
  CryptString assigned;
  assigned = original;
  original.Clear();

  EXPECT_EQ(original.GetLength(), 0u);
  EXPECT_EQ(ClearText(original), "");
  EXPECT_EQ(ClearText(copy), "se cret&");
  EXPECT_EQ(ClearText(assigned), "se cret&");
  EXPECT_EQ(copy.UrlEncode(), "se+cret%26");
  std::vector<unsigned char> raw;
  copy.CopyRawTo(&raw);
  EXPECT_EQ(std::string(raw.begin(), raw.end()), "se cret&");

  CryptString moved(std::move(copy));
  EXPECT_EQ(ClearText(moved), "se cret&");
  EXPECT_EQ(copy.GetLength(), 0u);  // a moved-from crypt string is empty
}

TEST(CryptString, EmptyByDefault) {
  CryptString empty;
  EXPECT_EQ(empty.GetLength(), 0u);
  EXPECT_EQ(empty.UrlEncode(), "");
  EXPECT_EQ(ClearText(empty), "");
}

TEST(FormatCryptString, GrowsWithoutTruncating) {
  const std::string node(100, 'n');
  const std::string password(300, 'p');
  CryptString pass{InsecureCryptStringImpl(password)};
  FormatCryptString buffer;
  buffer.Append("\0", 1);
  buffer.Append(node);
  buffer.Append("\0", 1);
  buffer.Append(&pass);
  ASSERT_EQ(buffer.GetLength(), 1 + node.size() + 1 + password.size());
  EXPECT_EQ(std::string(buffer.GetData(), buffer.GetLength()),
            std::string(1, '\0') + node + std::string(1, '\0') + password);
  EXPECT_EQ(buffer.GetData()[buffer.GetLength()], '\0');
}

TEST(SecureZeroMemory, ClearsEveryByte) {
  char bytes[16];
  for (char& b : bytes) b = 'x';
  SecureZeroMemory(bytes, sizeof(bytes));
  for (char b : bytes) EXPECT_EQ(b, '\0');
}

}  // namespace
}  // namespace talk_base
