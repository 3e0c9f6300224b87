// Joins a file fetched in parts: the parts' body files, in order, into one
// new body file of the web cache's directory.
#ifndef SHARED_SERVICES_JOIN_SPLITTED_FILE_H_
#define SHARED_SERVICES_JOIN_SPLITTED_FILE_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shared/services/cache_files.h"

namespace ravlen {

class JoinSplittedFile {
 public:
  static JoinSplittedFile* getInstance();

  JoinSplittedFile(const JoinSplittedFile&) = delete;
  JoinSplittedFile& operator=(const JoinSplittedFile&) = delete;

  // Concatenates the body files of |partKeys| into the body file of
  // |targetKey| and calls |done| once, before returning, with true and the
  // joined file's full path, or false and empty text (a missing part, a
  // failed write, no parts at all). The parts stay; no record is added.
  void joinWebPages(std::vector<std::string> partKeys, std::string targetKey,
                    std::function<void(bool, std::string)> done);

  std::unique_ptr<std::vector<char>> readFile(const std::string& name) const;
  bool writeFile(const std::string& name, const std::vector<char>& bytes) const;
  std::string encodeFilename(const std::string& key) const;
  std::string getBaseFilePath() const;

 private:
  JoinSplittedFile();

  const CacheFiles files_;
};

}  // namespace ravlen

#endif  // SHARED_SERVICES_JOIN_SPLITTED_FILE_H_
