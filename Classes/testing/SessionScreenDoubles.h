// Test doubles of the screens and dialogs that the controller's session side
// calls: a login scene and a home screen that announce their entry, a status
// dialog, and a record of the popups, analytics events and Facebook calls.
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

// The status dialog: its text; it adds itself to the main layer.
class StatusDialogDouble : public vistrel::Node {
 public:
  static StatusDialogDouble* create(const std::string& text);
  const char* getTypeName() const override { return "StatusDialogDouble"; }
  const std::string& text() const { return text_; }
  void setText(const std::string& text) { text_ = text; }

 private:
  std::string text_;
};

// What the doubles saw, in order: "popup TITLE|TEXT|TAG", "event NAME k=v",
// "status TEXT", "status-removed", "fb-logout", "fb-restore ID", "deeplinks",
// "scene NAME".
std::vector<std::string>& journal();
// The status dialog's text on the running scene's main layer, or "".
std::string statusText();
// The running scene's main layer's name ("LoginScene", "MainScene",
// "GameScene"), or "".
std::string screenName();

// Installs the doubles as |controller|'s session hooks.
void Install(AppController* controller);

}  // namespace session_doubles

#endif  // CLASSES_TESTING_SESSIONSCREENDOUBLES_H_
