// The analytics parameters that describe the device, the player and the session.
#ifndef SHARED_SERVICES_GENERAL_PARAMS_H_
#define SHARED_SERVICES_GENERAL_PARAMS_H_

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace ravlen {

// Eighteen texts numbered 1 to 18, as the trackers' number lists name them.
class GeneralParams {
 public:
  enum Number {
    kPlatform = 1,
    kOsVersion,
    kDeviceName,
    kDeviceId,
    kLatitude,
    kLongitude,
    kGender,
    kUserId,
    kLoginType,
    kIsPaidUser,
    kFirstTimeLogin,
    kLevel,
    kRelativeTimeFromLaunch,
    kInstallerStoreName,
    kAppVersion,
    kInitialChips,
    kAllowedPermissions,
    kLocaleLanguage,
  };
  static constexpr int kCount = 18;

  GeneralParams();

  // The text of |number| (1 to 18).
  std::string& at(int number) { return texts_[number - 1]; }
  // The name a value of |number| carries ("platform" .. "locale_language"); null outside 1..18.
  static const char* keyText(int number);

  // For each tracker entry (name, "n:n:..."): "key-value:key-value" of the numbered texts.
  std::map<std::string, std::string> fillMap(const std::map<std::string, std::string>& trackerMap);
  // Whole seconds since the session start followed by "s"; "NA" while none is set.
  std::string getRelativeTimeFromLaunch();

  // Seconds since 1970; 0 means none.
  int64_t sessionStart = 0;
  const char* const pairSeparator = ":";
  const char* const nameSeparator = "-";

 private:
  std::array<std::string, kCount> texts_;
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_GENERAL_PARAMS_H_
