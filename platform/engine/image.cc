// Picture decoding and encoding over libpng and libjpeg.
#include "platform/engine/image.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <jpeglib.h>
#include <png.h>

#include "platform/engine/engine_log.h"
#include "platform/engine/file_utils.h"

namespace vistrel {

namespace {

// libjpeg reports errors through a callback that must not return: it jumps
// back to the decoder's setjmp point. Only plain data lives across the jump.
struct JpegError {
  // This has to stay the first member: libjpeg only knows the address of the base struct, and
  // jpegErrorExit casts that address back to the whole JpegError.
  jpeg_error_mgr base;
  jmp_buf jump;
};

// Makes the setjmp call in decodeJpeg or encode return a second time, now with 1, so that their
// cleanup branch runs.
void jpegErrorExit(j_common_ptr info) {
  JpegError* error = reinterpret_cast<JpegError*>(info->err);
  longjmp(error->jump, 1);
}

// Dropping warnings and trace messages keeps them off stderr; only error_exit ends a decode or an
// encode.
void jpegSilence(j_common_ptr, int) {}

// Only |text| is folded to lower case, and only for ASCII letters, so |tail| must be given in
// lower case: "A.JPG" ends with ".jpg".
bool endsWith(const std::string& text, const std::string& tail) {
  // Without this test the unsigned subtraction below would wrap around for a short text.
  if (text.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    char c = text[text.size() - tail.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != tail[i]) return false;
  }
  return true;
}

}  // namespace

Image::Image() = default;
Image::~Image() = default;

// Swapping sizes alone would keep the old capacity; shrink_to_fit asks for a large picture's
// memory back.
void Image::clear() {
  width_ = 0;
  height_ = 0;
  format_ = Format::UNKNOWN;
  pixels_.clear();
  pixels_.shrink_to_fit();
}

// The 64-bit parameters hold libpng's unsigned sizes unchanged, and the side limits come first, so
// the product stays small. A picture of 16384 x 1024 has exactly kMaxPixels and passes; 16384 x
// 1025 is refused.
bool Image::isSizeAcceptable(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

Image::Format Image::detectFormat(const unsigned char* data, ssize_t size) {
  // A negative size also ends here, which lets initWithImageData cast the size to size_t once a
  // format is found.
  if (data == nullptr || size < 4) return Format::UNKNOWN;
  static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size >= 8 && std::memcmp(data, kPng, sizeof(kPng)) == 0) return Format::PNG;
  if (data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return Format::JPG;
  return Format::UNKNOWN;
}

bool Image::initWithImageData(const unsigned char* data, ssize_t size) {
  clear();
  bool ok = false;
  switch (detectFormat(data, size)) {
    case Format::PNG:
      ok = decodePng(data, static_cast<size_t>(size));
      // The format is set only after a decode that worked, so a refused picture stays UNKNOWN.
      if (ok) format_ = Format::PNG;
      break;
    case Format::JPG:
      ok = decodeJpeg(data, static_cast<size_t>(size));
      if (ok) format_ = Format::JPG;
      break;
    default:
      log("image data refused: neither PNG nor JPEG (%zd bytes)", size);
      return false;
  }
  // A decoder may already have sized pixels_ before it failed; this restores the 0 x 0 state.
  if (!ok) clear();
  return ok;
}

bool Image::initWithImageFile(const std::string& path) {
  // Needed here as well, because a missing file returns before initWithImageData could clear the
  // old picture.
  clear();
  const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
  if (bytes.empty()) {
    log("image file missing or empty: %s", path.c_str());
    return false;
  }
  if (!initWithImageData(bytes.data(), static_cast<ssize_t>(bytes.size()))) {
    log("image file refused: %s", path.c_str());
    return false;
  }
  return true;
}

bool Image::initWithRawData(const unsigned char* data, ssize_t size, int width, int height) {
  clear();
  if (!isSizeAcceptable(width, height)) {
    log("raw image refused: size %d x %d", width, height);
    return false;
  }
  // Widened before multiplying, so the product is not computed in int. A 2 x 3 image needs 24
  // bytes.
  const ssize_t expected = static_cast<ssize_t>(width) * height * 4;
  if (size != expected) {
    log("raw image refused: %zd bytes for %d x %d", size, width, height);
    return false;
  }
  pixels_.resize(static_cast<size_t>(expected));
  // With null |data| the zeros from resize remain, giving a fully transparent canvas to draw into
  // through mutablePixels().
  if (data != nullptr) std::memcpy(pixels_.data(), data, pixels_.size());
  width_ = width;
  height_ = height;
  format_ = Format::RAW;
  return true;
}

bool Image::hasAlpha() const {
  // Starts at the first alpha byte and steps one pixel at a time, stopping at the first that is
  // not opaque. An empty image has no alpha.
  for (size_t i = 3; i < pixels_.size(); i += 4) {
    if (pixels_[i] != 255) return true;
  }
  return false;
}

bool Image::decodePng(const unsigned char* data, size_t size) {
  png_image png;
  // libpng's simplified API requires a zeroed struct with its version set before the first call.
  std::memset(&png, 0, sizeof(png));
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) {
    log("PNG refused: %s", png.message);
    return false;
  }
  // Only the header has been read so far, so an oversized picture is refused before pixels_ grows.
  // The read state already exists and must be freed on this path.
  if (!isSizeAcceptable(png.width, png.height)) {
    log("PNG refused: size %u x %u", png.width, png.height);
    png_image_free(&png);
    return false;
  }
  // libpng converts grey, palette and 16-bit pictures to this layout. It must be set before
  // PNG_IMAGE_SIZE, which computes the byte count from it.
  png.format = PNG_FORMAT_RGBA;
  pixels_.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, pixels_.data(), 0, nullptr)) {
    log("PNG refused: %s", png.message);
    png_image_free(&png);
    return false;
  }
  width_ = static_cast<int>(png.width);
  height_ = static_cast<int>(png.height);
  return true;
}

bool Image::decodeJpeg(const unsigned char* data, size_t size) {
  jpeg_decompress_struct info;
  JpegError error;
  // The handlers are installed before the decompressor is created, since creating it can already
  // report an error.
  info.err = jpeg_std_error(&error.base);
  error.base.error_exit = jpegErrorExit;
  error.base.emit_message = jpegSilence;
  // Rows land here; the vector is a member, so nothing needing destruction
  // is created between setjmp and a jump.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    log("JPEG refused: damaged data");
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    log("JPEG refused: no header");
    return false;
  }
  // The dimensions are known once the header is read, and nothing has been allocated for the
  // pixels yet.
  if (!isSizeAcceptable(info.image_width, info.image_height)) {
    log("JPEG refused: size %u x %u", info.image_width, info.image_height);
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Set after jpeg_read_header, which resets the output colour space to its default, and before
  // decompression starts, when it takes effect. libjpeg-turbo then writes four bytes per pixel.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  const size_t stride = static_cast<size_t>(info.output_width) * 4;
  pixels_.assign(stride * info.output_height, 255);
  while (info.output_scanline < info.output_height) {
    // jpeg_read_scanlines advances output_scanline, so the row address is worked out anew on each
    // pass.
    JSAMPROW row = pixels_.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  width_ = static_cast<int>(info.output_width);
  height_ = static_cast<int>(info.output_height);
  jpeg_destroy_decompress(&info);
  return true;
}

// An empty image, or a format other than PNG and JPG, gives an empty result. |jpeg_quality| plays
// no part for PNG.
std::vector<uint8_t> Image::encode(Format format, int jpeg_quality) const {
  std::vector<uint8_t> out;
  if (width_ <= 0 || height_ <= 0) return out;
  if (format == Format::PNG) {
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width_);
    png.height = static_cast<png_uint_32>(height_);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t length = 0;
    // With a null buffer this call only reports the size needed. The second call writes the bytes
    // and updates |length|, to which the vector is then trimmed.
    if (!png_image_write_to_memory(&png, nullptr, &length, 0, pixels_.data(), 0, nullptr)) return {};
    out.resize(length);
    if (!png_image_write_to_memory(&png, out.data(), &length, 0, pixels_.data(), 0, nullptr)) return {};
    out.resize(length);
    return out;
  }
  if (format != Format::JPG) return out;
  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.base);
  error.base.error_exit = jpegErrorExit;
  error.base.emit_message = jpegSilence;
  // libjpeg allocates this buffer, and may replace it as the output grows, but leaves freeing it
  // to the caller.
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &length);
  info.image_width = static_cast<JDIMENSION>(width_);
  info.image_height = static_cast<JDIMENSION>(height_);
  info.input_components = 4;
  // Must precede jpeg_set_defaults, which chooses the file's colour space from it. The fourth byte
  // of each pixel is skipped, which is how alpha is dropped.
  info.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, jpeg_quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(width_) * 4;
  while (info.next_scanline < info.image_height) {
    // The API takes rows as non-const, but compression only reads them.
    JSAMPROW row = const_cast<JSAMPROW>(pixels_.data() + stride * info.next_scanline);
    jpeg_write_scanlines(&info, &row, 1);
  }
  // Flushes the last bytes and settles |buffer| and |length|, so the copy below has to come after
  // it.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  out.assign(buffer, buffer + length);
  std::free(buffer);
  return out;
}

bool Image::saveToFile(const std::string& path) const {
  // Any other ending, or none, is written as PNG.
  const bool jpeg = endsWith(path, ".jpg") || endsWith(path, ".jpeg");
  const std::vector<uint8_t> bytes = encode(jpeg ? Format::JPG : Format::PNG);
  if (bytes.empty()) {
    log("image not encoded for %s", path.c_str());
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the stream, so the test below also catches a write that fails only at that
  // point, as well as a file that never opened.
  out.close();
  if (!out) {
    log("image not written: %s", path.c_str());
    return false;
  }
  return true;
}

}  // namespace vistrel
