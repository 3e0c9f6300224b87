// Typed preferences under prefixed keys in the engine's settings store.
#ifndef SHARED_FOUNDATION_SHARED_PREFERENCE_H_
#define SHARED_FOUNDATION_SHARED_PREFERENCE_H_

#include <string>

namespace ravlen {

// The stored key is the prefix followed directly by the key.
class SharedPreference {
 public:
  SharedPreference(const SharedPreference&) = delete;
  SharedPreference& operator=(const SharedPreference&) = delete;

  // The instance, created on first use.
  static SharedPreference* getInstance();

  // prefix + key; a null part counts as empty.
  std::string getKey(const char* prefix, const char* key);

  void setBoolForKey(const char* key, bool value, const char* prefix);
  void setIntegerForKey(const char* key, int value, const char* prefix);
  void setStringForKey(const char* key, std::string value, const char* prefix);
  // Stored values; false, 0 or empty when absent.
  bool getBoolForKey(const char* key, const char* prefix);
  int getIntegerForKey(const char* key, const char* prefix);
  std::string getStringForKey(const char* key, const char* prefix);

 private:
  SharedPreference() = default;
};

}  // namespace ravlen

#endif  // SHARED_FOUNDATION_SHARED_PREFERENCE_H_
