// MD5 and SHA-1 against the RFC test vectors.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "shared/foundation/md5.h"
#include "shared/foundation/sha1.h"

namespace ravlen {
namespace {

// Feeds known messages to MD5 and SHA-1 and compares the hex text, then pins what each does when
// its calls come out of the usual order. A row holds a text, a repeat count and the expected
// digest, which keeps a message of a million bytes to one line. The MD5 test builds the repeated
// message and hashes it whole and in pieces, while the SHA-1 test passes each repetition to the
// context directly. After the result, MD5 ignores further input, whereas SHA-1 reports an error
// from then on.
struct DigestCase {
  const char* text;
  int repeat;
  const char* hex;
};

// A count of 1 gives the text itself; the ten digits repeated 8 times give 80 bytes, more than one
// 64-byte block.
std::string Repeat(const char* text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// RFC 1321, appendix A.5, plus a long input.
const DigestCase kMd5Cases[] = {
    {"", 1, "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", 1, "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", 1, "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", 1, "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", 1, "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 1,
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"1234567890", 8, "57edf4a22be3c955ac49da2e2107b67a"},
    {"a", 1000000, "7707d6ae4e027c70eea2a935c2296f21"},
};

TEST(DigestsTest, Md5MatchesRfcVectorsWholeAndInPieces) {
  for (const DigestCase& c : kMd5Cases) {
    std::string text = Repeat(c.text, c.repeat);
    EXPECT_EQ(md5(text), c.hex) << c.text << " x" << c.repeat;

    // Odd-sized pieces cross every block boundary differently.
    MD5 pieces;
    // The tenth piece covers bytes 63 to 69 and so straddles the end of the first block. For the
    // empty text the loop does not run, and finalize() works on an object that was never updated.
    for (size_t at = 0; at < text.size(); at += 7) {
      // The last piece may be shorter: 80 bytes make eleven pieces of 7 and one of 3.
      size_t n = std::min<size_t>(7, text.size() - at);
      pieces.update(text.data() + at, static_cast<unsigned>(n));
    }
    EXPECT_EQ(pieces.finalize().hexdigest(), c.hex) << c.text << " in pieces";
  }
}

TEST(DigestsTest, Md5FinalizeStates) {
  MD5 open;
  open.update("abc", 3);
  EXPECT_EQ(open.hexdigest(), "");  // not finalized yet
  std::string first = open.finalize().hexdigest();
  open.update("more", 4);  // ignored once final
  EXPECT_EQ(open.finalize().hexdigest(), first);
  EXPECT_EQ(first, "900150983cd24fb0d6963f7d28e17f72");

  std::ostringstream out;
  // An object built from a string is already final, so it can be printed without a call to
  // finalize().
  out << MD5(std::string("abc"));
  EXPECT_EQ(out.str(), first);

  // init() reopens a finalized object and discards what it had hashed: the digest that follows is
  // the one of the empty message.
  open.init();
  EXPECT_EQ(open.finalize().hexdigest(), "d41d8cd98f00b204e9800998ecf8427e");
}

// RFC 3174, section 7.3, plus the empty message.
const DigestCase kSha1Cases[] = {
    {"abc", 1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
     "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    {"a", 1000000, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    {"0123456701234567012345670123456701234567012345670123456701234567", 10,
     "dea356a2cddd90c7a7ecedc5ebb563934f460452"},
    {"", 1, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
};

TEST(DigestsTest, Sha1MatchesRfcVectors) {
  for (const DigestCase& c : kSha1Cases) {
    SHA1Context context;
    ASSERT_EQ(SHA1Reset(&context), SHA1_SUCCESS);
    // The RFC feeds each repetition as its own input call.
    for (int i = 0; i < c.repeat; ++i) {
      ASSERT_EQ(SHA1Input(&context, reinterpret_cast<const unsigned char*>(c.text),
                          static_cast<unsigned>(std::char_traits<char>::length(c.text))),
                SHA1_SUCCESS);
    }
    std::string out;
    ASSERT_EQ(SHA1Result(&context, out), SHA1_SUCCESS);
    EXPECT_EQ(out, c.hex) << c.text << " x" << c.repeat;
  }
}

// The hex text is appended to the caller's string, so a string that is reused must be cleared
// first.
TEST(DigestsTest, Sha1ResultAppendsAndInputAfterResultCorrupts) {
  SHA1Context context;
  SHA1Reset(&context);
  SHA1Input(&context, reinterpret_cast<const unsigned char*>("abc"), 3);
  std::string out = "digest:";
  ASSERT_EQ(SHA1Result(&context, out), SHA1_SUCCESS);
  EXPECT_EQ(out, "digest:a9993e364706816aba3e25717850c26c9cd0d89d");

  std::string again;
  EXPECT_EQ(SHA1Result(&context, again), SHA1_SUCCESS);  // the result can be read twice
  EXPECT_EQ(again, "a9993e364706816aba3e25717850c26c9cd0d89d");

  EXPECT_EQ(SHA1Input(&context, reinterpret_cast<const unsigned char*>("d"), 1), SHA1_STATE_ERROR);
  std::string corrupted;
  // The error sticks to the context, and a failed result leaves the output string as it was.
  EXPECT_EQ(SHA1Result(&context, corrupted), SHA1_STATE_ERROR);
  EXPECT_EQ(corrupted, "");
}

TEST(DigestsTest, Sha1NullArguments) {
  std::string out;
  EXPECT_EQ(SHA1Reset(nullptr), SHA1_NULL);
  EXPECT_EQ(SHA1Result(nullptr, out), SHA1_NULL);
  SHA1Context context;
  SHA1Reset(&context);
  // A null message is an error here because one byte is asked for.
  EXPECT_EQ(SHA1Input(&context, nullptr, 1), SHA1_NULL);
  EXPECT_EQ(SHA1Input(nullptr, nullptr, 0), SHA1_SUCCESS);  // zero length succeeds at once
}

}  // namespace
}  // namespace ravlen
