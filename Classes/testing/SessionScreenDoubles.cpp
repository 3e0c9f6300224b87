// Test doubles of the session flow's screens and dialogs.
#include "Classes/testing/SessionScreenDoubles.h"

#include "Classes/AppController.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/scene.h"

namespace session_doubles {
namespace {

vistrel::Scene* SceneWith(const std::string& screen, const std::string& event) {
  vistrel::Scene* scene = vistrel::Scene::create();
  scene->addChild(ScreenDouble::create(screen, event));
  journal().push_back("scene " + screen);
  return scene;
}

bool Named(vistrel::Node* node, const char* name) {
  return dynamic_cast<ScreenDouble*>(node) && node->getName() == name;
}

}  // namespace

ScreenDouble* ScreenDouble::create(const std::string& screen, const std::string& event) {
  ScreenDouble* layer = vistrel::createAutoreleased<ScreenDouble>();
  layer->setName(screen);
  layer->event_ = event;
  return layer;
}

void ScreenDouble::onEnter() {
  vistrel::Layer::onEnter();
  if (!event_.empty()) vistrel::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event_);
}

StatusDialogDouble* StatusDialogDouble::create(const std::string& text) {
  StatusDialogDouble* dialog = vistrel::createAutoreleased<StatusDialogDouble>();
  dialog->text_ = text;
  if (vistrel::Node* layer = AppController::getMainLayer()) layer->addChild(dialog);
  return dialog;
}

std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

std::string statusText() {
  vistrel::Node* layer = AppController::getMainLayer();
  if (!layer) return "";
  auto* dialog =
      dynamic_cast<StatusDialogDouble*>(layer->getChildByTag(AppController::kStatusDialogTag));
  return dialog ? dialog->text() : "";
}

std::string screenName() {
  vistrel::Node* layer = AppController::getMainLayer();
  return layer ? layer->getName() : "";
}

void Install(AppController* controller) {
  AppController::SessionHooks& h = controller->sessionHooks();
  h.createLoginScene = [] { return SceneWith("LoginScene", "ShowLoginScene"); };
  h.createMainScene = [] { return SceneWith("MainScene", "ShowMainScene"); };
  h.isLoginScene = [](vistrel::Node* n) { return Named(n, "LoginScene"); };
  h.isMainScene = [](vistrel::Node* n) { return Named(n, "MainScene"); };
  h.isGameScene = [](vistrel::Node* n) { return Named(n, "GameScene"); };
  h.createStatusDialog = [](const std::string& text) -> vistrel::Node* {
    journal().push_back("status " + text);
    return StatusDialogDouble::create(text);
  };
  h.isStatusDialog = [](vistrel::Node* n) { return dynamic_cast<StatusDialogDouble*>(n) != nullptr; };
  h.setStatusMessage = [](vistrel::Node* n, const std::string& text) {
    journal().push_back("status " + text);
    static_cast<StatusDialogDouble*>(n)->setText(text);
  };
  h.removeStatusDialog = [](vistrel::Node* n) {
    journal().push_back("status-removed");
    n->removeFromParent();
  };
  h.showPopUpDialog = [](const std::string& title, const std::string& text, int tag) {
    journal().push_back("popup " + title + "|" + text + "|" + std::to_string(tag));
  };
  h.logEvent = [](const std::string& name, const std::map<std::string, std::string>& params) {
    std::string entry = "event " + name;
    for (const auto& [k, v] : params) entry += " " + k + "=" + v;
    journal().push_back(entry);
  };
  h.facebookLogout = [] { journal().push_back("fb-logout"); };
  h.facebookRestoreSession = [](const std::string& id, const std::string&) {
    journal().push_back("fb-restore " + id);
  };
  h.scheduleDeeplinkCallings = [] { journal().push_back("deeplinks"); };
}

}  // namespace session_doubles
