// The native chip formats: grouping, the short units, signs and the extremes.
#include "shared/foundation/chip_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using ravlen::chip_format::Grouped;
using ravlen::chip_format::Short;

// The short form is cut toward zero, so an amount never shows larger than it is.
TEST(ChipFormatTest, GroupedAndShort) {
  struct Case {
    int64_t amount;
    const char* grouped;
    const char* brief;
  };
  const Case cases[] = {
      {0, "0", "0"},
      {950, "950", "950"},
      {999, "999", "999"},
      {1000, "1,000", "1K"},
      {1050, "1,050", "1K"},
      {12500, "12,500", "12.5K"},
      {25000, "25,000", "25K"},
      {-1500, "-1,500", "-1.5K"},
      {999999, "999,999", "999.9K"},
      {1500000, "1,500,000", "1.5M"},
      {5000000000, "5,000,000,000", "5B"},
      {2500000000000, "2,500,000,000,000", "2.5T"},
      {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807", "9,223,372T"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808", "-9,223,372T"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Grouped(c.amount), c.grouped) << c.amount;
    EXPECT_EQ(Short(c.amount), c.brief) << c.amount;
  }
  // The currency text goes after the sign.
  EXPECT_EQ(Grouped(-25000, "$"), "-$25,000");
  EXPECT_EQ(Short(1500, "$"), "$1.5K");
}

}  // namespace
