// The native chip formats, used where the app's Java number formatter is absent.
#ifndef SHARED_FOUNDATION_CHIP_FORMAT_H_
#define SHARED_FOUNDATION_CHIP_FORMAT_H_

#include <cstdint>
#include <string>

namespace ravlen {
namespace chip_format {

// The amount with its thousands grouped by commas after the currency text: "25,000",
// "-1,500", "$25,000" for currency "$".
std::string Grouped(int64_t amount, const std::string& currency = "");

// The amount below a thousand as it is ("950"), above in thousands, millions, billions or
// trillions with at most one decimal, cut toward zero so that an amount is never shown larger
// than it is: "25K", "1.5M", "999.9K", "-12.5K". Trillions beyond a thousand are grouped.
std::string Short(int64_t amount, const std::string& currency = "");

}  // namespace chip_format
}  // namespace ravlen

#endif  // SHARED_FOUNDATION_CHIP_FORMAT_H_
