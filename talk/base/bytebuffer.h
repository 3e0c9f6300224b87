// A byte queue: written at the end, read and consumed from the front.
#ifndef TALK_BASE_BYTEBUFFER_H_
#define TALK_BASE_BYTEBUFFER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talk_base {

// Integers are read and written in network byte order. A read that asks for
// more bytes than are buffered fails and consumes nothing.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(const char* bytes, size_t length) { WriteBytes(bytes, length); }
  explicit ByteBuffer(std::string_view bytes) { WriteString(bytes); }

  // The unread bytes.
  const char* Data() const { return bytes_.data() + start_; }
  size_t Length() const { return bytes_.size() - start_; }

  bool ReadUInt8(uint8_t* value);
  bool ReadUInt16(uint16_t* value);
  bool ReadUInt32(uint32_t* value);
  bool ReadBytes(char* dest, size_t length);
  // Reads |length| bytes into |value|.
  bool ReadString(std::string* value, size_t length);

  void WriteUInt8(uint8_t value);
  void WriteUInt16(uint16_t value);
  void WriteUInt32(uint32_t value);
  void WriteBytes(const char* bytes, size_t length);
  void WriteString(std::string_view value) { WriteBytes(value.data(), value.size()); }

  // Drops |length| unread bytes from the front; false (and nothing dropped)
  // when fewer are buffered.
  bool Consume(size_t length);
  void Clear();

 private:
  std::vector<char> bytes_;
  size_t start_ = 0;  // bytes before this were consumed
};

}  // namespace talk_base

#endif  // TALK_BASE_BYTEBUFFER_H_
