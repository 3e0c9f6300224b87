// Decoded pictures: PNG and JPEG bytes to RGBA pixels, and RGBA pixels back
// to PNG or JPEG bytes.
#ifndef PLATFORM_ENGINE_IMAGE_H_
#define PLATFORM_ENGINE_IMAGE_H_

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/ref.h"

namespace vistrel {

// Pixels are always 8-bit RGBA, rows top first, alpha not premultiplied.
// A failed init leaves the image empty (0 x 0). Any thread, one image per
// thread at a time.
class Image : public Ref {
 public:
  enum class Format { UNKNOWN, PNG, JPG, RAW };

  // The largest side, and the most pixels, a picture may have: anything
  // larger is refused before memory is taken for it.
  static constexpr int kMaxSide = 16384;
  static constexpr int64_t kMaxPixels = 4096LL * 4096;

  Image();
  ~Image() override;

  // Decodes PNG or JPEG bytes, told apart by their signature. False (and
  // logged) for anything else, a damaged file or an absurd size.
  bool initWithImageData(const unsigned char* data, ssize_t size);
  // The same for a file found through the file utilities.
  bool initWithImageFile(const std::string& path);
  // Takes |width| x |height| RGBA pixels (|size| must be width*height*4).
  bool initWithRawData(const unsigned char* data, ssize_t size, int width, int height);

  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  const unsigned char* getData() const { return pixels_.data(); }
  ssize_t getDataLen() const { return static_cast<ssize_t>(pixels_.size()); }
  // The pixels, for code that draws into a raw image.
  std::vector<uint8_t>& mutablePixels() { return pixels_; }
  // The format the image was decoded from (RAW for raw data).
  Format getFileType() const { return format_; }
  // False when every pixel is opaque.
  bool hasAlpha() const;

  // Encodes the pixels; empty on error. JPEG drops the alpha.
  std::vector<uint8_t> encode(Format format, int jpeg_quality = 90) const;
  // Writes the picture to |path| as PNG, or as JPEG when the name ends in
  // ".jpg" or ".jpeg". False on error.
  bool saveToFile(const std::string& path) const;

  // The format of |data| by its signature.
  static Format detectFormat(const unsigned char* data, ssize_t size);
  // True when a picture of |width| x |height| is within the limits.
  static bool isSizeAcceptable(int64_t width, int64_t height);

 private:
  bool decodePng(const unsigned char* data, size_t size);
  bool decodeJpeg(const unsigned char* data, size_t size);
  void clear();

  int width_ = 0;
  int height_ = 0;
  Format format_ = Format::UNKNOWN;
  std::vector<uint8_t> pixels_;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_IMAGE_H_
