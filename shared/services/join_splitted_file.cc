// Joins a file fetched in parts.
#include "shared/services/join_splitted_file.h"

namespace ravlen {

JoinSplittedFile* JoinSplittedFile::getInstance() {
  static JoinSplittedFile* instance = new JoinSplittedFile();
  return instance;
}

JoinSplittedFile::JoinSplittedFile() : files_("JoinSplittedFile", "WebPage", "") {}

void JoinSplittedFile::joinWebPages(std::vector<std::string> partKeys, std::string targetKey,
                                    std::function<void(bool, std::string)> done) {
  if (!done) return;
  std::vector<char> joined;
  bool ok = !partKeys.empty();
  for (const std::string& key : partKeys) {
    std::unique_ptr<std::vector<char>> part = readFile(encodeFilename(key));
    if (!part) {
      ok = false;
      break;
    }
    joined.insert(joined.end(), part->begin(), part->end());
  }
  const std::string name = encodeFilename(targetKey);
  ok = ok && writeFile(name, joined);
  done(ok, ok ? getBaseFilePath() + name : "");
}

std::unique_ptr<std::vector<char>> JoinSplittedFile::readFile(const std::string& name) const {
  return files_.readFile(name);
}

bool JoinSplittedFile::writeFile(const std::string& name, const std::vector<char>& bytes) const {
  return files_.writeFile(name, bytes);
}

std::string JoinSplittedFile::encodeFilename(const std::string& key) const {
  return files_.encodeFilename(key);
}

std::string JoinSplittedFile::getBaseFilePath() const { return files_.getBaseFilePath(); }

}  // namespace ravlen
