// Base64 encoding and decoding.
#include "talk/base/base64.h"

#include <array>
#include <cstdint>

namespace talk_base {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kNotBase64 = 0xFF;

constexpr std::array<uint8_t, 256> MakeDecodeTable() {
  std::array<uint8_t, 256> table{};
  for (auto& v : table) v = kNotBase64;
  for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = i;
  return table;
}

constexpr std::array<uint8_t, 256> kDecode = MakeDecodeTable();

uint8_t Value(char c) { return kDecode[static_cast<uint8_t>(c)]; }

// Appends the whole bytes held by the first |count| sextets of |group|.
void FlushGroup(const uint8_t* group, int count, std::string* out) {
  if (count >= 2) out->push_back(static_cast<char>((group[0] << 2) | (group[1] >> 4)));
  if (count >= 3) out->push_back(static_cast<char>(((group[1] & 0x0F) << 4) | (group[2] >> 2)));
  if (count >= 4) out->push_back(static_cast<char>(((group[2] & 0x03) << 6) | group[3]));
}

// Bits of a short final group that no byte uses.
bool UnusedBitsZero(const uint8_t* group, int count) {
  if (count == 2) return (group[1] & 0x0F) == 0;
  if (count == 3) return (group[2] & 0x03) == 0;
  return true;
}

void DecodeLax(const char* data, size_t length, std::string* out, size_t* used) {
  uint8_t group[4] = {};
  int count = 0;
  size_t i = 0;
  for (; i < length; ++i) {
    if (data[i] == '=') break;
    const uint8_t v = Value(data[i]);
    if (v == kNotBase64) continue;
    group[count++] = v;
    if (count == 4) {
      FlushGroup(group, 4, out);
      count = 0;
    }
  }
  FlushGroup(group, count, out);
  while (i < length && data[i] == '=') ++i;
  if (used) *used = i;
}

bool DecodeStrict(const char* data, size_t length, std::string* out, size_t* used) {
  uint8_t group[4];
  int count = 0;
  size_t i = 0;
  for (; i < length; ++i) {
    const uint8_t v = Value(data[i]);
    if (v != kNotBase64) {
      group[count++] = v;
      if (count == 4) {
        FlushGroup(group, 4, out);
        count = 0;
      }
      continue;
    }
    // Padding must complete a group of two or three characters exactly and
    // end the text.
    if (data[i] == '=' && count >= 2) {
      const size_t pad = 4 - static_cast<size_t>(count);
      size_t n = 0;
      while (n < pad && i + n < length && data[i + n] == '=') ++n;
      FlushGroup(group, count, out);
      if (n == pad && i + n == length && UnusedBitsZero(group, count)) {
        if (used) *used = length;
        return true;
      }
      if (used) *used = i + n;
      return false;
    }
    break;
  }
  FlushGroup(group, count, out);
  if (used) *used = i;
  return i == length && count == 0;
}

}  // namespace

std::string Base64::Encode(std::string_view data) {
  std::string result;
  EncodeFromArray(data.data(), data.size(), &result);
  return result;
}

void Base64::EncodeFromArray(const void* data, size_t length, std::string* result) {
  const uint8_t* in = static_cast<const uint8_t*>(data);
  result->reserve(result->size() + (length + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= length; i += 3) {
    const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    result->push_back(kAlphabet[(v >> 18) & 0x3F]);
    result->push_back(kAlphabet[(v >> 12) & 0x3F]);
    result->push_back(kAlphabet[(v >> 6) & 0x3F]);
    result->push_back(kAlphabet[v & 0x3F]);
  }
  const size_t rest = length - i;
  if (rest == 0) return;
  const uint32_t v = (uint32_t{in[i]} << 16) | (rest == 2 ? uint32_t{in[i + 1]} << 8 : 0);
  result->push_back(kAlphabet[(v >> 18) & 0x3F]);
  result->push_back(kAlphabet[(v >> 12) & 0x3F]);
  result->push_back(rest == 2 ? kAlphabet[(v >> 6) & 0x3F] : '=');
  result->push_back('=');
}

std::string Base64::Decode(std::string_view data, DecodeFlags flags) {
  std::string result;
  DecodeFromArray(data.data(), data.size(), flags, &result, nullptr);
  return result;
}

bool Base64::DecodeFromArray(const char* data, size_t length, DecodeFlags flags,
                             std::string* result, size_t* data_used) {
  result->clear();
  result->reserve(length / 4 * 3 + 3);
  if (flags == DO_STRICT) return DecodeStrict(data, length, result, data_used);
  DecodeLax(data, length, result, data_used);
  return true;
}

bool Base64::IsBase64Char(char c) { return Value(c) != kNotBase64; }

}  // namespace talk_base
