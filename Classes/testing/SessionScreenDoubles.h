// Test doubles of the screens that the controller's session side calls (a
// login scene and a home screen that announce their entry), a record of the
// analytics events and Facebook calls, and readers of the shown dialogs.
#ifndef CLASSES_TESTING_SESSIONSCREENDOUBLES_H_
#define CLASSES_TESTING_SESSIONSCREENDOUBLES_H_

#include <string>
#include <vector>

#include "platform/engine/layer.h"
#include "platform/engine/node.h"

class AppController;

namespace session_doubles {

// A screen's main layer: named after the screen, it dispatches the screen's
// custom event ("ShowLoginScene", "ShowMainScene") when it is entered.
class ScreenDouble : public vistrel::Layer {
 public:
  static ScreenDouble* create(const std::string& screen, const std::string& event);
  const char* getTypeName() const override { return "ScreenDouble"; }
  void onEnter() override;

 private:
  std::string event_;
};

// What the doubles saw, in order: "event NAME k=v", "fb-logout",
// "fb-restore ID", "scene NAME".
std::vector<std::string>& journal();
// The status dialog's text on the running scene's main layer, or "".
std::string statusText();
// The texts of the generic dialog with |tag| on the main layer, joined by
// "|"; "" when there is none.
std::string popupTexts(int tag);
// The running scene's main layer's name ("LoginScene", "MainScene",
// "GameScene"), or "".
std::string screenName();

// Installs the doubles as |controller|'s session hooks.
void Install(AppController* controller);

}  // namespace session_doubles

#endif  // CLASSES_TESTING_SESSIONSCREENDOUBLES_H_
