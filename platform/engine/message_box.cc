// The system message box.
#include "platform/engine/message_box.h"

#include <mutex>

#include "platform/engine/engine_log.h"

namespace vistrel {

namespace {

// Logs each message box and appends it to a list that lives as long as the process. One mutex
// guards the list for writing, reading and clearing, and readers get a copy made under the lock.
std::mutex& boxMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<ShownMessageBox>& boxes() {
  static std::vector<ShownMessageBox> shown;
  return shown;
}

}  // namespace

void MessageBox(const char* message, const char* title) {
  // A std::string must not be built from null, so null becomes empty text.
  const std::string m = message != nullptr ? message : "";
  const std::string t = title != nullptr ? title : "";
  log("message box: %s: %s", t.c_str(), m.c_str());
  std::lock_guard<std::mutex> lock(boxMutex());
  boxes().push_back({t, m});
}

std::vector<ShownMessageBox> getShownMessageBoxes() {
  std::lock_guard<std::mutex> lock(boxMutex());
  return boxes();
}

void clearShownMessageBoxes() {
  std::lock_guard<std::mutex> lock(boxMutex());
  boxes().clear();
}

}  // namespace vistrel
