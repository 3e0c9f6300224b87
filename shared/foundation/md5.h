// MD5 message digest (RFC 1321) with a lower-case hex result.
#ifndef SHARED_FOUNDATION_MD5_H_
#define SHARED_FOUNDATION_MD5_H_

#include <cstdint>
#include <iosfwd>
#include <string>

namespace ravlen {

class MD5 {
 public:
  // An empty digest, ready for input.
  MD5();
  // Digests the whole of |text| and finalizes.
  explicit MD5(const std::string& text);

  // Resets the count and state and clears the finalized flag.
  void init();
  // Adds |length| bytes of input. Input after finalize is ignored.
  void update(const unsigned char* input, unsigned length);
  void update(const char* input, unsigned length);
  // Pads and stores the digest; later calls do nothing.
  MD5& finalize();
  // 32 lower-case hex characters, or empty before finalize.
  std::string hexdigest() const;

 private:
  static constexpr unsigned kBlockSize = 64;

  void transform(const uint8_t block[kBlockSize]);
  static void decode(uint32_t* output, const uint8_t* input, unsigned length);
  static void encode(uint8_t* output, const uint32_t* input, unsigned length);

  bool finalized_;
  uint8_t buffer_[kBlockSize];
  uint32_t count_[2];  // input length in bits, low word first
  uint32_t state_[4];
  uint8_t digest_[16];
};

// Writes the hex digest.
std::ostream& operator<<(std::ostream& out, MD5 md5);

// The 32-character lower-case hex MD5 of the bytes of |text|.
std::string md5(std::string text);

}  // namespace ravlen

#endif  // SHARED_FOUNDATION_MD5_H_
