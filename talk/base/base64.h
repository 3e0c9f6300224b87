// Base64 (RFC 4648, standard alphabet): padded encoding, lenient and strict decoding.
#ifndef TALK_BASE_BASE64_H_
#define TALK_BASE_BASE64_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace talk_base {

class Base64 {
 public:
  enum DecodeFlags {
    // Characters outside the alphabet are skipped, padding is optional and
    // the text may end anywhere: a final partial group yields the bytes it
    // completes. The first '=' ends the data.
    DO_LAX,
    // Only alphabet characters in groups of four, "=" padding required on a
    // short last group, unused bits zero, nothing after the padding. Decoding
    // stops at the first character that does not fit; the bytes decoded up
    // to there are kept and the decode reports failure.
    DO_STRICT,
  };

  // Padded encoding of |data|.
  static std::string Encode(std::string_view data);
  // Appends the padded encoding of |length| bytes at |data| to |result|.
  static void EncodeFromArray(const void* data, size_t length, std::string* result);

  // Decoded bytes of |data|; with DO_STRICT, the bytes before the first
  // misfit.
  static std::string Decode(std::string_view data, DecodeFlags flags);
  // Decodes into |result| (replacing its content). Returns false when a
  // strict decode met a misfit (a lax decode always succeeds). |data_used|,
  // when given, receives the number of characters read.
  static bool DecodeFromArray(const char* data, size_t length, DecodeFlags flags,
                              std::string* result, size_t* data_used);

  // True for the 64 characters of the alphabet.
  static bool IsBase64Char(char c);
};

}  // namespace talk_base

#endif  // TALK_BASE_BASE64_H_
