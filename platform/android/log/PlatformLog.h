// What the platform log stand-in kept, for tests; every entry is also echoed to standard error.
#pragma once

#include <string>
#include <vector>

namespace fenn::android {

struct LogEntry {
  int priority = 0;
  std::string tag;
  std::string text;
};

class PlatformLog {
 public:
  // Every entry kept so far, oldest first (at most kMaxEntries; older ones are dropped).
  static std::vector<LogEntry> entries();
  // The kept entries with this tag.
  static std::vector<LogEntry> entriesWithTag(const std::string& tag);
  static void clear();
  // Turns the echo to standard error on (the default) or off.
  static void setEcho(bool on);
  // Echoes only entries of this priority or above (ANDROID_LOG_WARN: warnings
  // and errors); every entry is still kept. The default echoes all.
  static void setEchoPriority(int minimum);

  static constexpr size_t kMaxEntries = 100000;
};

}  // namespace fenn::android
