// Reader of ini files (sections and key/value lines) with an optional
// letter cipher.
#ifndef SHARED_FOUNDATION_INI_READER_H_
#define SHARED_FOUNDATION_INI_READER_H_

#include <map>
#include <string>
#include <vector>

namespace ravlen {

class IniReader {
 public:
  // |fileName| is resolved through the engine's search paths when read.
  explicit IniReader(std::string fileName);

  // Reads the plain file. Each read returns the entries of that call (first
  // occurrence of a repeated key kept) and adds them to the reader's entries
  // (last occurrence kept).
  std::map<std::string, std::string> read_ini_file(std::string separator);
  // Reads the enciphered file, deciphering section names, names and values.
  std::map<std::string, std::string> read_encrypted_file(std::string key, std::string separator);
  // The worker behind both; an empty key means a plain file.
  std::map<std::string, std::string> get_data_map(std::string key, std::string separator);

  // The value stored for |section| and |name| (case-insensitive), or |def|.
  std::string get_value(std::string section, std::string name, std::string def);
  // Lower-case "section_name".
  std::string make_key(std::string section, std::string name);
  // The names (lower case) the reads so far hold under |section|; a section whose name
  // continues with "_" adds its names too.
  std::vector<std::string> section_names(std::string section);
  // Strips spaces (not tabs) at both ends, then one trailing carriage return.
  std::string trim(std::string text);

  // Letter cipher over A-Z/a-z; other characters pass through and do not use
  // up a key letter. Case is kept. An empty key changes nothing.
  std::string decrypyt_data(std::string text, std::string key);
  std::string encrypt_data(std::string text, std::string key);

  // |text| with every carriage return turned into a line feed.
  std::string setLineTerminatingCharacter(std::string text);

 private:
  std::string m_fileName;
  std::map<std::string, std::string> m_entries;
};

}  // namespace ravlen

#endif  // SHARED_FOUNDATION_INI_READER_H_
