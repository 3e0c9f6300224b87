// A byte queue.
#include "talk/base/bytebuffer.h"

#include <cstring>

namespace talk_base {

bool ByteBuffer::ReadUInt8(uint8_t* value) {
  if (Length() < 1) return false;
  *value = static_cast<uint8_t>(Data()[0]);
  return Consume(1);
}

bool ByteBuffer::ReadUInt16(uint16_t* value) {
  if (Length() < 2) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(Data());
  *value = static_cast<uint16_t>((p[0] << 8) | p[1]);
  return Consume(2);
}

bool ByteBuffer::ReadUInt32(uint32_t* value) {
  if (Length() < 4) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(Data());
  *value = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
  return Consume(4);
}

bool ByteBuffer::ReadBytes(char* dest, size_t length) {
  if (Length() < length) return false;
  if (length) std::memcpy(dest, Data(), length);
  return Consume(length);
}

bool ByteBuffer::ReadString(std::string* value, size_t length) {
  if (Length() < length) return false;
  value->assign(Data(), length);
  return Consume(length);
}

void ByteBuffer::WriteUInt8(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }

void ByteBuffer::WriteUInt16(uint16_t value) {
  WriteUInt8(static_cast<uint8_t>(value >> 8));
  WriteUInt8(static_cast<uint8_t>(value));
}

void ByteBuffer::WriteUInt32(uint32_t value) {
  WriteUInt16(static_cast<uint16_t>(value >> 16));
  WriteUInt16(static_cast<uint16_t>(value));
}

void ByteBuffer::WriteBytes(const char* bytes, size_t length) {
  if (length) bytes_.insert(bytes_.end(), bytes, bytes + length);
}

bool ByteBuffer::Consume(size_t length) {
  if (Length() < length) return false;
  start_ += length;
  // Reclaim the consumed front once it outweighs the unread rest, so that a
  // long-lived queue neither grows without bound nor copies on every read.
  if (start_ == bytes_.size()) {
    Clear();
  } else if (start_ > 4096 && start_ > Length()) {
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  return true;
}

void ByteBuffer::Clear() {
  bytes_.clear();
  start_ = 0;
}

}  // namespace talk_base
