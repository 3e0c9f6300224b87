// The system message box: recorded and logged, as there is no screen.
#ifndef PLATFORM_ENGINE_MESSAGE_BOX_H_
#define PLATFORM_ENGINE_MESSAGE_BOX_H_

#include <string>
#include <vector>

namespace vistrel {

// Shows |message| under |title|: here it is logged and kept for tests.
void MessageBox(const char* message, const char* title);

struct ShownMessageBox {
  std::string title;
  std::string message;
};
// The boxes shown so far, oldest first, and their reset.
std::vector<ShownMessageBox> getShownMessageBoxes();
void clearShownMessageBoxes();

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_MESSAGE_BOX_H_
