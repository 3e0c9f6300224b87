// Reads decimal numbers from pushed texts the forgiving way the service's clients always have.
#ifndef SHARED_TASKS_LENIENT_NUMBER_H_
#define SHARED_TASKS_LENIENT_NUMBER_H_

#include <cstdint>
#include <string_view>

namespace talk_common {

// Leading white space and one sign are allowed; the leading digits give the
// value and whatever follows them is ignored. A text without leading digits,
// or whose value does not fit, reads as 0.
int64_t ReadLenientInt64(std::string_view text);
int32_t ReadLenientInt32(std::string_view text);

}  // namespace talk_common

#endif  // SHARED_TASKS_LENIENT_NUMBER_H_
