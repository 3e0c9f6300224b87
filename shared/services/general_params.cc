// The analytics general parameters.
#include "shared/services/general_params.h"

#include <cstdlib>
#include <vector>

#include "shared/services/analytics_handler.h"
#include "talk/base/timeutils.h"

namespace ravlen {
namespace {

// Turns each tracker's list of parameter numbers into one text of names and values. The names
// stand in the order of the Number enum, so entry n - 1 belongs to number n, and a change to one
// needs the same change in the other.
constexpr const char* kKeyTexts[GeneralParams::kCount] = {
    "platform",     "osversion",          "devicename",    "deviceid",
    "latitude",     "longitude",          "gender",        "userid",
    "logintype",    "ispaiduser",         "firsttimelogin", "level",
    "relativetimefromlaunch", "installerstorename", "appversion", "initial_chips",
    "allowed_permissions", "locale_language",
};

}  // namespace

GeneralParams::GeneralParams() { at(kRelativeTimeFromLaunch) = "NA"; }

const char* GeneralParams::keyText(int number) {
  return number >= 1 && number <= kCount ? kKeyTexts[number - 1] : nullptr;
}

std::map<std::string, std::string> GeneralParams::fillMap(
    const std::map<std::string, std::string>& trackerMap) {
  std::map<std::string, std::string> out;
  for (const auto& [name, list] : trackerMap) {
    std::string result;
    for (const std::string& piece : AnalyticsHandler::getVectorFromTokenSeperatedString(list, ':')) {
      // atoi gives 0 for text that is not a number, which keyText rejects, so such pieces are
      // skipped before at() could index with them.
      const int number = std::atoi(piece.c_str());
      if (!keyText(number)) continue;
      const std::string value =
          number == kRelativeTimeFromLaunch ? getRelativeTimeFromLaunch() : at(number);
      // With platform "android" and 42 seconds since the start, "1:13" becomes
      // "platform-android:relativetimefromlaunch-42s".
      result += std::string(keyText(number)) + nameSeparator + value + pairSeparator;
    }
    // Drops the last pairSeparator, which relies on it being one character long.
    if (!result.empty()) result.pop_back();
    out.emplace(name, result);
  }
  return out;
}

std::string GeneralParams::getRelativeTimeFromLaunch() {
  if (sessionStart > 0) {
    const int64_t now = talk_base::WallClockMicros() / talk_base::kNumMicrosecsPerSec;
    at(kRelativeTimeFromLaunch) = std::to_string(now - sessionStart) + "s";
  }
  return at(kRelativeTimeFromLaunch);
}

}  // namespace ravlen
