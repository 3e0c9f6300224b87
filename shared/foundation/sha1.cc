// SHA-1 message digest (RFC 3174).
#include "shared/foundation/sha1.h"

#include <cstring>

namespace ravlen {
namespace {

inline uint32_t CircularShift(unsigned bits, uint32_t word) {
  return (word << bits) | (word >> (32 - bits));
}

// Transforms the 64-byte block held in the context.
void SHA1ProcessMessageBlock(SHA1Context* context) {
  static const uint32_t kK[4] = {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};
  uint32_t w[80];
  for (int t = 0; t < 16; ++t) {
    w[t] = static_cast<uint32_t>(context->Message_Block[t * 4]) << 24 |
           static_cast<uint32_t>(context->Message_Block[t * 4 + 1]) << 16 |
           static_cast<uint32_t>(context->Message_Block[t * 4 + 2]) << 8 |
           static_cast<uint32_t>(context->Message_Block[t * 4 + 3]);
  }
  for (int t = 16; t < 80; ++t) w[t] = CircularShift(1, w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16]);

  uint32_t a = context->Intermediate_Hash[0];
  uint32_t b = context->Intermediate_Hash[1];
  uint32_t c = context->Intermediate_Hash[2];
  uint32_t d = context->Intermediate_Hash[3];
  uint32_t e = context->Intermediate_Hash[4];
  for (int t = 0; t < 80; ++t) {
    uint32_t f;
    if (t < 20) {
      f = (b & c) | (~b & d);
    } else if (t < 40 || t >= 60) {
      f = b ^ c ^ d;
    } else {
      f = (b & c) | (b & d) | (c & d);
    }
    uint32_t temp = CircularShift(5, a) + f + e + w[t] + kK[t / 20];
    e = d;
    d = c;
    c = CircularShift(30, b);
    b = a;
    a = temp;
  }
  context->Intermediate_Hash[0] += a;
  context->Intermediate_Hash[1] += b;
  context->Intermediate_Hash[2] += c;
  context->Intermediate_Hash[3] += d;
  context->Intermediate_Hash[4] += e;
  context->Message_Block_Index = 0;
}

// Pads the message to a whole block and appends the 64-bit bit length.
void SHA1PadMessage(SHA1Context* context) {
  // When the length does not fit behind the pad byte, the pad takes a block
  // of its own.
  if (context->Message_Block_Index > 55) {
    context->Message_Block[context->Message_Block_Index++] = 0x80;
    while (context->Message_Block_Index < 64) context->Message_Block[context->Message_Block_Index++] = 0;
    SHA1ProcessMessageBlock(context);
    while (context->Message_Block_Index < 56) context->Message_Block[context->Message_Block_Index++] = 0;
  } else {
    context->Message_Block[context->Message_Block_Index++] = 0x80;
    while (context->Message_Block_Index < 56) context->Message_Block[context->Message_Block_Index++] = 0;
  }
  for (int i = 0; i < 4; ++i) {
    context->Message_Block[56 + i] = static_cast<uint8_t>(context->Length_High >> (24 - 8 * i));
    context->Message_Block[60 + i] = static_cast<uint8_t>(context->Length_Low >> (24 - 8 * i));
  }
  SHA1ProcessMessageBlock(context);
}

}  // namespace

int SHA1Reset(SHA1Context* context) {
  if (context == nullptr) return SHA1_NULL;
  context->Length_Low = 0;
  context->Length_High = 0;
  context->Message_Block_Index = 0;
  context->Intermediate_Hash[0] = 0x67452301;
  context->Intermediate_Hash[1] = 0xEFCDAB89;
  context->Intermediate_Hash[2] = 0x98BADCFE;
  context->Intermediate_Hash[3] = 0x10325476;
  context->Intermediate_Hash[4] = 0xC3D2E1F0;
  context->Computed = 0;
  context->Corrupted = 0;
  return SHA1_SUCCESS;
}

int SHA1Input(SHA1Context* context, const unsigned char* bytes, unsigned length) {
  if (length == 0) return SHA1_SUCCESS;
  if (context == nullptr || bytes == nullptr) return SHA1_NULL;
  if (context->Computed) {
    context->Corrupted = SHA1_STATE_ERROR;
    return SHA1_STATE_ERROR;
  }
  if (context->Corrupted) return context->Corrupted;
  while (length-- && !context->Corrupted) {
    context->Message_Block[context->Message_Block_Index++] = *bytes++;
    context->Length_Low += 8;
    if (context->Length_Low == 0) {
      context->Length_High++;
      if (context->Length_High == 0) context->Corrupted = SHA1_NULL;  // longer than 2^64 bits
    }
    if (context->Message_Block_Index == 64) SHA1ProcessMessageBlock(context);
  }
  return context->Corrupted;
}

int SHA1Result(SHA1Context* context, std::string& out) {
  if (context == nullptr) return SHA1_NULL;
  if (context->Corrupted) return context->Corrupted;
  if (!context->Computed) {
    SHA1PadMessage(context);
    // The block held message bytes: clear it once the hash is final.
    std::memset(context->Message_Block, 0, sizeof(context->Message_Block));
    context->Length_Low = 0;
    context->Length_High = 0;
    context->Computed = 1;
  }
  static const char kHex[] = "0123456789abcdef";
  for (unsigned i = 0; i < kSHA1HashSize; ++i) {
    uint8_t byte = static_cast<uint8_t>(context->Intermediate_Hash[i >> 2] >> (8 * (3 - (i & 3))));
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0x0f]);
  }
  return SHA1_SUCCESS;
}

}  // namespace ravlen
