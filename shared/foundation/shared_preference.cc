// Typed preferences under prefixed keys in the engine's settings store.
#include "shared/foundation/shared_preference.h"

#include "platform/engine/settings_store.h"

namespace ravlen {

SharedPreference* SharedPreference::getInstance() {
  static SharedPreference* instance = new SharedPreference();
  return instance;
}

std::string SharedPreference::getKey(const char* prefix, const char* key) {
  return std::string(prefix != nullptr ? prefix : "") + (key != nullptr ? key : "");
}

void SharedPreference::setBoolForKey(const char* key, bool value, const char* prefix) {
  vistrel::SettingsStore::getInstance()->setBoolForKey(getKey(prefix, key), value);
}

void SharedPreference::setIntegerForKey(const char* key, int value, const char* prefix) {
  vistrel::SettingsStore::getInstance()->setIntegerForKey(getKey(prefix, key), value);
}

void SharedPreference::setStringForKey(const char* key, std::string value, const char* prefix) {
  vistrel::SettingsStore::getInstance()->setStringForKey(getKey(prefix, key), value);
}

bool SharedPreference::getBoolForKey(const char* key, const char* prefix) {
  return vistrel::SettingsStore::getInstance()->getBoolForKey(getKey(prefix, key), false);
}

int SharedPreference::getIntegerForKey(const char* key, const char* prefix) {
  return vistrel::SettingsStore::getInstance()->getIntegerForKey(getKey(prefix, key), 0);
}

std::string SharedPreference::getStringForKey(const char* key, const char* prefix) {
  return vistrel::SettingsStore::getInstance()->getStringForKey(getKey(prefix, key), "");
}

}  // namespace ravlen
