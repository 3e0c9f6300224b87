// The native chip formats.
#include "shared/foundation/chip_format.h"

namespace ravlen {
namespace chip_format {

namespace {

// The magnitude as an unsigned value, so that the most negative amount has one.
uint64_t Magnitude(int64_t amount) {
  return amount < 0 ? uint64_t{0} - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
}

std::string GroupDigits(uint64_t value) {
  std::string digits = std::to_string(value);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Signed(int64_t amount, const std::string& currency, const std::string& body) {
  return (amount < 0 ? "-" : "") + currency + body;
}

}  // namespace

std::string Grouped(int64_t amount, const std::string& currency) {
  return Signed(amount, currency, GroupDigits(Magnitude(amount)));
}

std::string Short(int64_t amount, const std::string& currency) {
  const uint64_t value = Magnitude(amount);
  struct Unit {
    uint64_t size;
    const char* suffix;
  };
  static constexpr Unit kUnits[] = {{1000000000000ULL, "T"},
                                    {1000000000ULL, "B"},
                                    {1000000ULL, "M"},
                                    {1000ULL, "K"}};
  for (const Unit& unit : kUnits) {
    if (value < unit.size) continue;
    const uint64_t whole = value / unit.size;
    const uint64_t tenth = value % unit.size / (unit.size / 10);
    std::string body = GroupDigits(whole);
    if (tenth != 0) body += "." + std::to_string(tenth);
    return Signed(amount, currency, body + unit.suffix);
  }
  return Signed(amount, currency, std::to_string(value));
}

}  // namespace chip_format
}  // namespace ravlen
