// Form encoding of texts for URLs and form bodies, and its inverse.
#ifndef TALK_BASE_URLENCODE_H_
#define TALK_BASE_URLENCODE_H_

#include <string>
#include <string_view>

namespace talk_base {

// A blank becomes "+"; ASCII letters, digits and -_.!~*'() stay; every other
// byte becomes "%" and two upper-case hexadecimal digits.
std::string UrlEncodeString(std::string_view decoded);

// "%" and two hexadecimal digits (either case) become that byte and "+"
// becomes a blank; a "%" not followed by two hexadecimal digits stays as it is.
std::string UrlDecodeString(std::string_view encoded);

// As UrlDecodeString, but "+" stays "+".
std::string UrlDecodeStringWithoutEncodingSpaceAsPlus(std::string_view encoded);

}  // namespace talk_base

#endif  // TALK_BASE_URLENCODE_H_
