#include "talk/base/bytebuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace talk_base {
namespace {

TEST(ByteBuffer, NetworkOrderReadsAndWrites) {
  ByteBuffer buffer;
  buffer.WriteUInt8(0x01);
  buffer.WriteUInt16(0x0203);
  buffer.WriteUInt32(0x04050607);
  buffer.WriteString("xyz");
  ASSERT_EQ(buffer.Length(), 10u);
  EXPECT_EQ(std::string(buffer.Data(), 7), std::string("\x01\x02\x03\x04\x05\x06\x07"));

  uint8_t u8 = 0;
  uint16_t u16 = 0;
  uint32_t u32 = 0;
  EXPECT_TRUE(buffer.ReadUInt8(&u8));
  EXPECT_TRUE(buffer.ReadUInt16(&u16));
  EXPECT_TRUE(buffer.ReadUInt32(&u32));
  EXPECT_EQ(u8, 0x01);
  EXPECT_EQ(u16, 0x0203);
  EXPECT_EQ(u32, 0x04050607u);

  std::string s;
  EXPECT_FALSE(buffer.ReadString(&s, 4));  // too few bytes: nothing consumed
  EXPECT_FALSE(buffer.ReadUInt32(&u32));
  EXPECT_FALSE(buffer.Consume(4));
  EXPECT_EQ(buffer.Length(), 3u);
  EXPECT_TRUE(buffer.ReadString(&s, 3));
  EXPECT_EQ(s, "xyz");
  EXPECT_EQ(buffer.Length(), 0u);
}

TEST(ByteBuffer, QueueKeepsOrderAcrossPartialConsumes) {
  // Bytes written while earlier ones are only partly taken leave in order.
  ByteBuffer buffer;
  std::string expected, taken;
  for (int round = 0; round < 2000; ++round) {
    const std::string chunk = std::to_string(round) + ",";
    buffer.WriteString(chunk);
    expected += chunk;
    const size_t n = buffer.Length() / 2 + 1;
    taken.append(buffer.Data(), n);
    ASSERT_TRUE(buffer.Consume(n));
  }
  taken.append(buffer.Data(), buffer.Length());
  EXPECT_EQ(taken, expected);
}

}  // namespace
}  // namespace talk_base
