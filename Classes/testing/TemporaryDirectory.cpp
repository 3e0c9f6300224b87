// A temporary writable directory, removed with the object.
#include "Classes/testing/TemporaryDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace offline_testing {

// Makes the directory under TMPDIR, or under /tmp when that is unset or empty; mkdtemp fills in
// the X's in place, and on failure path_ stays empty, so the destructor removes nothing.
TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace offline_testing
