// The key/value settings store: bool, int, float, double and string values
// kept in a file in the writable directory so they survive a restart.
#ifndef PLATFORM_ENGINE_SETTINGS_STORE_H_
#define PLATFORM_ENGINE_SETTINGS_STORE_H_

#include <map>
#include <mutex>
#include <string>

namespace vistrel {

// One per process, created on first use, which reads the file
// "settings.store" in the writable directory of that moment. Values are
// kept as text; a read of an absent key, or of a value that is not of the
// asked type, gives the default. As on the phone, every change is written
// to the file at once, so it survives a process that is killed; a change
// that could not be written is tried again by flush() and
// destroyInstance(). Safe from any thread.
class SettingsStore {
 public:
  static constexpr const char* kFileName = "settings.store";

  static SettingsStore* getInstance();
  // Writes pending changes and drops the instance; the next getInstance()
  // reads the file again, as after a restart.
  static void destroyInstance();

  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool getBoolForKey(const std::string& key, bool default_value = false) const;
  int getIntegerForKey(const std::string& key, int default_value = 0) const;
  float getFloatForKey(const std::string& key, float default_value = 0) const;
  double getDoubleForKey(const std::string& key, double default_value = 0) const;
  std::string getStringForKey(const std::string& key, const std::string& default_value = "") const;

  void setBoolForKey(const std::string& key, bool value);
  void setIntegerForKey(const std::string& key, int value);
  void setFloatForKey(const std::string& key, float value);
  void setDoubleForKey(const std::string& key, double value);
  void setStringForKey(const std::string& key, const std::string& value);
  void deleteValueForKey(const std::string& key);

  // Writes every value to the file (through a temporary file and a
  // rename). False when the file cannot be written; the values stay.
  bool flush();
  // The file this store reads and writes.
  const std::string& getFilePath() const { return path_; }

 private:
  explicit SettingsStore(const std::string& path);
  void load();
  bool lookup(const std::string& key, std::string* value) const;
  void put(const std::string& key, const std::string& value);
  bool flushLocked();

  const std::string path_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> values_;  // guarded by mutex_
  bool dirty_ = false;                          // guarded by mutex_
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_SETTINGS_STORE_H_
