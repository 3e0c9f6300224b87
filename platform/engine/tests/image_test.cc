// The picture decoder and encoder: round trips through PNG and JPEG, and
// damaged, foreign and oversized data refused without a crash.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/engine_log.h"
#include "platform/engine/image.h"
#include "platform/engine/testing/engine_test_support.h"

namespace vistrel {
namespace {

// A 5 x 3 picture: a red to blue ramp across, alpha falling down the rows.
Image* makeRamp() {
  // Red falls 255, 195, 135, 75, 15 while blue rises from 0 to 240, and alpha is 255, 155 and 55
  // by row, so nothing wraps around in a byte.
  std::vector<uint8_t> pixels;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      pixels.insert(pixels.end(), {static_cast<uint8_t>(255 - x * 60), 40, static_cast<uint8_t>(x * 60),
                                   static_cast<uint8_t>(255 - y * 100)});
    }
  }
  // The caller owns the picture and has to call release() on it.
  Image* image = new Image();
  // Non-fatal because gtest's ASSERT macros need a function that returns void.
  EXPECT_TRUE(image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 5, 3));
  return image;
}

TEST(ImageTest, PngRoundTripKeepsEveryPixel) {
  Image* ramp = makeRamp();
  const std::vector<uint8_t> png = ramp->encode(Image::Format::PNG);
  ASSERT_FALSE(png.empty());
  Image decoded;
  ASSERT_TRUE(decoded.initWithImageData(png.data(), static_cast<ssize_t>(png.size())));
  EXPECT_EQ(decoded.getFileType(), Image::Format::PNG);
  EXPECT_EQ(decoded.getWidth(), 5);
  EXPECT_EQ(decoded.getHeight(), 3);
  EXPECT_TRUE(decoded.hasAlpha());
  // Fatal, so that memcmp below does not read past a shorter buffer.
  ASSERT_EQ(decoded.getDataLen(), ramp->getDataLen());
  // Exact equality also shows that colours are not multiplied by alpha on the way, which would
  // change the rows at 155 and 55.
  EXPECT_EQ(0, std::memcmp(decoded.getData(), ramp->getData(), 5 * 3 * 4));
  ramp->release();
}

TEST(ImageTest, JpegRoundTripIsOpaqueAndClose) {
  // A single flat colour, which JPEG's lossy coding changes only slightly.
  std::vector<uint8_t> pixels(16 * 16 * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = 200;
    pixels[i + 1] = 30;
    pixels[i + 2] = 90;
    pixels[i + 3] = 255;
  }
  Image source;
  ASSERT_TRUE(source.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 16, 16));
  const std::vector<uint8_t> jpeg = source.encode(Image::Format::JPG);
  ASSERT_FALSE(jpeg.empty());
  Image decoded;
  ASSERT_TRUE(decoded.initWithImageData(jpeg.data(), static_cast<ssize_t>(jpeg.size())));
  EXPECT_EQ(decoded.getFileType(), Image::Format::JPG);
  ASSERT_EQ(decoded.getWidth(), 16);
  ASSERT_EQ(decoded.getHeight(), 16);
  EXPECT_FALSE(decoded.hasAlpha());
  // The pixel at (8, 8), at byte 544. Decoded data has four bytes a pixel even though a JPEG
  // carries no alpha.
  const unsigned char* p = decoded.getData() + (8 * 16 + 8) * 4;
  EXPECT_NEAR(p[0], 200, 6);
  EXPECT_NEAR(p[1], 30, 6);
  EXPECT_NEAR(p[2], 90, 6);
}

// A PNG signature and IHDR naming |width| x |height|, with a valid CRC but
// no picture data.
std::vector<uint8_t> pngHeaderOnly(uint32_t width, uint32_t height) {
  // Starts from a real one-pixel PNG, so that everything except the size is well formed and the
  // size alone causes the refusal.
  Image one;
  const uint8_t pixel[4] = {1, 2, 3, 4};
  one.initWithRawData(pixel, 4, 1, 1);
  std::vector<uint8_t> png = one.encode(Image::Format::PNG);
  // Patch the size into IHDR (bytes 16..23) and fix the chunk's CRC.
  for (int i = 0; i < 4; ++i) {
    // PNG numbers are big-endian: 100000 is written as 00 01 86 a0.
    png[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
  }
  uint32_t crc = 0xffffffffu;
  // The CRC covers the chunk's type and data but not its length field. After 8 signature and 4
  // length bytes that is 12 to 28, and the CRC itself follows at 29 to 32.
  for (size_t i = 12; i < 12 + 4 + 13; ++i) {
    crc ^= png[i];
    // 0u - (crc & 1u) is all ones or zero, so the polynomial is applied only when the low bit is
    // set.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xffffffffu;
  for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  return png;
}

TEST(ImageTest, BadDataIsRefusedAndLogged) {
  Image* ramp = makeRamp();
  std::vector<uint8_t> png = ramp->encode(Image::Format::PNG);
  std::vector<uint8_t> jpeg = ramp->encode(Image::Format::JPG);
  ramp->release();
  std::vector<uint8_t> truncated_png(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  std::vector<uint8_t> truncated_jpeg(jpeg.begin(), jpeg.begin() + 20);
  std::vector<uint8_t> damaged_png = png;
  // The IEND chunk takes the last 12 bytes and the CRC before it 4 more, so this byte belongs to
  // the preceding chunk's data, which then no longer matches its CRC.
  damaged_png[damaged_png.size() - 20] ^= 0x5a;
  const std::string gif = "GIF89a\x01\0\x01\0";
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The three size rows claim far more than they contain. At four bytes a pixel, 100000 x 100000
  // would need 40 billion bytes, more than 32 bits can count, and 5000 x 5000 would need 100
  // million.
  const Case cases[] = {
      {"empty", {}},
      {"three bytes", {0x89, 'P', 'N'}},
      {"gif", std::vector<uint8_t>(gif.begin(), gif.end())},
      {"truncated png", truncated_png},
      {"damaged png", damaged_png},
      {"truncated jpeg", truncated_jpeg},
      {"absurd png size", pngHeaderOnly(100000, 100000)},
      {"png wider than allowed", pngHeaderOnly(Image::kMaxSide + 1, 1)},
      {"png of too many pixels", pngHeaderOnly(5000, 5000)},
  };
  for (const Case& c : cases) {
    // Emptied for each row, so that a line found afterwards comes from this refusal.
    clearLogLines();
    Image image;
    EXPECT_FALSE(image.initWithImageData(c.bytes.data(), static_cast<ssize_t>(c.bytes.size()))) << c.what;
    // A refused picture has to stay empty, with no size left over from a header that was read.
    EXPECT_EQ(image.getWidth(), 0) << c.what;
    EXPECT_EQ(image.getDataLen(), 0) << c.what;
    EXPECT_FALSE(getLogLines().empty()) << c.what;
  }
}

TEST(ImageTest, RawDataMustMatchItsSize) {
  std::vector<uint8_t> pixels(2 * 2 * 4, 7);
  Image image;
  // 2 x 2 pixels need exactly 16 bytes, so 15 is one too few.
  EXPECT_FALSE(image.initWithRawData(pixels.data(), 15, 2, 2));
  EXPECT_FALSE(image.initWithRawData(pixels.data(), 16, 0, 4));
  EXPECT_FALSE(image.initWithRawData(nullptr, 0, -1, -1));
  // The same object accepts good data after three refusals.
  EXPECT_TRUE(image.initWithRawData(pixels.data(), 16, 2, 2));
  EXPECT_EQ(image.getFileType(), Image::Format::RAW);
}

TEST(ImageTest, FilesAreWrittenByExtensionAndReadBack) {
  testing::ScopedEngine engine;
  Image* ramp = makeRamp();
  const std::string png_path = engine.writablePath() + "ramp.png";
  // The capital extension checks that the format is chosen without regard to case.
  const std::string jpg_path = engine.writablePath() + "ramp.JPG";
  ASSERT_TRUE(ramp->saveToFile(png_path));
  ASSERT_TRUE(ramp->saveToFile(jpg_path));
  // Saving does not create folders on the way; it reports failure.
  EXPECT_FALSE(ramp->saveToFile(engine.writablePath() + "no/such/dir/x.png"));
  ramp->release();
  Image png;
  Image jpg;
  ASSERT_TRUE(png.initWithImageFile(png_path));
  ASSERT_TRUE(jpg.initWithImageFile(jpg_path));
  EXPECT_EQ(png.getFileType(), Image::Format::PNG);
  EXPECT_EQ(jpg.getFileType(), Image::Format::JPG);
  EXPECT_FALSE(png.initWithImageFile(engine.writablePath() + "missing.png"));
}

}  // namespace
}  // namespace vistrel
