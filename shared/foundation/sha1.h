// SHA-1 message digest (RFC 3174) as a context record and free functions.
#ifndef SHARED_FOUNDATION_SHA1_H_
#define SHARED_FOUNDATION_SHA1_H_

#include <cstdint>
#include <string>

namespace ravlen {

// Result codes of the SHA-1 functions.
enum SHA1Code : int {
  SHA1_SUCCESS = 0,
  SHA1_NULL = 1,         // null argument; also a message longer than 2^64 bits
  SHA1_STATE_ERROR = 3,  // input after the result was taken
};

constexpr unsigned kSHA1HashSize = 20;

struct SHA1Context {
  uint32_t Intermediate_Hash[kSHA1HashSize / 4];
  uint32_t Length_Low;   // message length in bits, low word
  uint32_t Length_High;  // message length in bits, high word
  int16_t Message_Block_Index;
  uint8_t Message_Block[64];
  int Computed;
  int Corrupted;
};

// Starts a digest.
int SHA1Reset(SHA1Context* context);
// Adds |length| bytes of input.
int SHA1Input(SHA1Context* context, const unsigned char* bytes, unsigned length);
// Finishes the digest if needed and appends its 40 lower-case hex characters
// to |out|.
int SHA1Result(SHA1Context* context, std::string& out);

}  // namespace ravlen

#endif  // SHARED_FOUNDATION_SHA1_H_
