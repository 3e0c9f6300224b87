// The settings store and its file: a header line, then one "key=value" line
// per entry with backslash escapes for backslash, '=', CR and LF.
#include "platform/engine/settings_store.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/engine/engine_log.h"
#include "platform/engine/file_utils.h"

namespace vistrel {

namespace {

constexpr const char* kHeader = "# vistrel settings 1";

std::mutex g_instance_mutex;
SettingsStore* g_instance = nullptr;

std::string escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '=': out += "\\e"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

bool unescape(const std::string& text, std::string* out) {
  out->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out->push_back(text[i]);
      continue;
    }
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\': out->push_back('\\'); break;
      case 'e': out->push_back('='); break;
      case 'n': out->push_back('\n'); break;
      case 'r': out->push_back('\r'); break;
      default: return false;
    }
  }
  return true;
}

std::string formatDouble(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%.17g", value);
  return buffer;
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
  std::lock_guard<std::mutex> lock(g_instance_mutex);
  if (g_instance == nullptr) {
    g_instance = new SettingsStore(FileUtils::getInstance()->getWritablePath() + kFileName);
  }
  return g_instance;
}

void SettingsStore::destroyInstance() {
  std::lock_guard<std::mutex> lock(g_instance_mutex);
  if (g_instance == nullptr) return;
  {
    std::lock_guard<std::mutex> store_lock(g_instance->mutex_);
    if (g_instance->dirty_) g_instance->flushLocked();
  }
  delete g_instance;
  g_instance = nullptr;
}

SettingsStore::SettingsStore(const std::string& path) : path_(path) { load(); }

void SettingsStore::load() {
  const std::string content = FileUtils::getInstance()->getStringFromFile(path_);
  std::istringstream in(content);
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (first) {
      first = false;
      if (line == kHeader) continue;
    }
    const size_t eq = line.find('=');
    std::string key, value;
    // A damaged line is skipped; the others are kept.
    if (eq == std::string::npos || !unescape(line.substr(0, eq), &key) ||
        !unescape(line.substr(eq + 1), &value)) {
      log("skipped a damaged line of the settings file");
      continue;
    }
    values_[key] = value;
  }
}

bool SettingsStore::lookup(const std::string& key, std::string* value) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  *value = it->second;
  return true;
}

void SettingsStore::put(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  values_[key] = value;
  dirty_ = true;
  flushLocked();
}

bool SettingsStore::getBoolForKey(const std::string& key, bool default_value) const {
  std::string text;
  if (!lookup(key, &text)) return default_value;
  if (text == "true") return true;
  if (text == "false") return false;
  return default_value;
}

int SettingsStore::getIntegerForKey(const std::string& key, int default_value) const {
  std::string text;
  if (!lookup(key, &text) || text.empty()) return default_value;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return default_value;
  return static_cast<int>(value);
}

double SettingsStore::getDoubleForKey(const std::string& key, double default_value) const {
  std::string text;
  if (!lookup(key, &text) || text.empty()) return default_value;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(value)) return default_value;
  return value;
}

float SettingsStore::getFloatForKey(const std::string& key, float default_value) const {
  return static_cast<float>(getDoubleForKey(key, default_value));
}

std::string SettingsStore::getStringForKey(const std::string& key,
                                           const std::string& default_value) const {
  std::string text;
  return lookup(key, &text) ? text : default_value;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
  put(key, value ? "true" : "false");
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) { put(key, std::to_string(value)); }

void SettingsStore::setFloatForKey(const std::string& key, float value) { put(key, formatDouble(value)); }

void SettingsStore::setDoubleForKey(const std::string& key, double value) { put(key, formatDouble(value)); }

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) { put(key, value); }

void SettingsStore::deleteValueForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (values_.erase(key) == 0) return;
  dirty_ = true;
  flushLocked();
}

bool SettingsStore::flush() {
  std::lock_guard<std::mutex> lock(mutex_);
  return flushLocked();
}

bool SettingsStore::flushLocked() {
  std::string content = std::string(kHeader) + "\n";
  for (const auto& [key, value] : values_) content += escape(key) + "=" + escape(value) + "\n";
  if (!FileUtils::getInstance()->writeStringToFile(content, path_)) {
    log("the settings file could not be written");
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace vistrel
