// Reads decimal numbers from pushed texts the forgiving way the service's clients always have.
#include "shared/tasks/lenient_number.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace talk_common {

int64_t ReadLenientInt64(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  size_t end = i;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == i) return 0;
  // Read as unsigned so that the most negative value still fits.
  uint64_t magnitude = 0;
  auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + end, magnitude);
  if (ec != std::errc() || ptr != text.data() + end) return 0;
  constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (!negative) return magnitude > kMax ? 0 : static_cast<int64_t>(magnitude);
  if (magnitude > kMax + 1) return 0;
  return magnitude == kMax + 1 ? std::numeric_limits<int64_t>::min()
                               : -static_cast<int64_t>(magnitude);
}

int32_t ReadLenientInt32(std::string_view text) {
  const int64_t value = ReadLenientInt64(text);
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return 0;
  }
  return static_cast<int32_t>(value);
}

}  // namespace talk_common
