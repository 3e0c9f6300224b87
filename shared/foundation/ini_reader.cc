// Ini file reader and letter cipher.
#include "shared/foundation/ini_reader.h"

#include <sstream>

#include "platform/engine/file_utils.h"
#include "shared/foundation/log.h"

namespace ravlen {
namespace {

const char kNotCapturedTag[] = " Line not captured ";

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Vigenère over the 26 letters; |direction| is +1 to encipher, -1 to decipher.
std::string ApplyCipher(const std::string& text, const std::string& key, int direction) {
  std::string shifts;
  for (char c : key) {
    if (IsLetter(c)) shifts.push_back(static_cast<char>((c | 0x20) - 'a'));
  }
  if (shifts.empty()) return text;
  std::string out = text;
  size_t k = 0;
  for (char& c : out) {
    if (!IsLetter(c)) continue;
    char base = (c >= 'a') ? 'a' : 'A';
    int p = c - base;
    int shifted = (p + direction * shifts[k] + 26) % 26;
    c = static_cast<char>(base + shifted);
    k = (k + 1) % shifts.size();
  }
  return out;
}

}  // namespace

IniReader::IniReader(std::string fileName) : m_fileName(std::move(fileName)) {}

std::map<std::string, std::string> IniReader::read_ini_file(std::string separator) {
  return get_data_map(std::string(), std::move(separator));
}

std::map<std::string, std::string> IniReader::read_encrypted_file(std::string key,
                                                                  std::string separator) {
  return get_data_map(std::move(key), std::move(separator));
}

std::map<std::string, std::string> IniReader::get_data_map(std::string key, std::string separator) {
  std::map<std::string, std::string> read;
  std::string text = setLineTerminatingCharacter(
      vistrel::FileUtils::getInstance()->getStringFromFile(m_fileName));
  const bool enciphered = !key.empty();
  std::string section;
  std::istringstream lines(text);
  std::string line;
  unsigned lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (line.empty()) continue;
    if (line[0] == '[') {
      size_t close = line.find(']', 1);
      std::string name = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
      section = decrypyt_data(name, key);
      continue;
    }
    size_t at = separator.empty() || separator.size() > line.size() ? std::string::npos
                                                                     : line.find(separator);
    if (at == std::string::npos) {
      // An enciphered line is key material: its number is logged, never its text.
      if (enciphered) {
        Log::getInstance()->writeLog(Log::LOG_LEVEL_ERROR, kNotCapturedTag,
                                     "enciphered line %u has no separator", lineNumber);
      } else {
        Log::getInstance()->writeLog(Log::LOG_LEVEL_ERROR, kNotCapturedTag, "%s", line.c_str());
      }
      continue;
    }
    std::string name = trim(decrypyt_data(line.substr(0, at), key));
    std::string value = trim(decrypyt_data(line.substr(at + separator.size()), key));
    std::string combined = make_key(section, name);
    m_entries[combined] = value;
    read.emplace(std::move(combined), std::move(value));
  }
  return read;
}

std::string IniReader::get_value(std::string section, std::string name, std::string def) {
  auto it = m_entries.find(make_key(std::move(section), std::move(name)));
  return it == m_entries.end() ? def : it->second;
}

std::vector<std::string> IniReader::section_names(std::string section) {
  const std::string prefix = make_key(std::move(section), "");
  std::vector<std::string> names;
  for (auto it = m_entries.lower_bound(prefix);
       it != m_entries.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
    names.push_back(it->first.substr(prefix.size()));
  }
  return names;
}

std::string IniReader::make_key(std::string section, std::string name) {
  std::string key = section + "_" + name;
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::string IniReader::trim(std::string text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  size_t last = text.find_last_not_of(' ');
  text = text.substr(first, last - first + 1);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

std::string IniReader::decrypyt_data(std::string text, std::string key) {
  return ApplyCipher(text, key, -1);
}

std::string IniReader::encrypt_data(std::string text, std::string key) {
  return ApplyCipher(text, key, +1);
}

std::string IniReader::setLineTerminatingCharacter(std::string text) {
  for (char& c : text) {
    if (c == '\r') c = '\n';
  }
  return text;
}

}  // namespace ravlen
