// Test doubles of the session flow's screens and dialogs.
#include "Classes/testing/SessionScreenDoubles.h"

#include "Classes/AppController.h"
#include "Classes/LoadingDialog.h"
#include "Classes/PopUpDialog.h"
#include "Classes/RunningMainLayer.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/label.h"
#include "platform/engine/scene.h"

namespace session_doubles {
namespace {

// The journal entry is written when the scene is created, while the event goes out only when the
// layer is entered. A scene that is built but never run therefore still leaves its "scene" entry.
vistrel::Scene* SceneWith(const std::string& screen, const std::string& event) {
  vistrel::Scene* scene = vistrel::Scene::create();
  scene->addChild(ScreenDouble::create(screen, event));
  journal().push_back("scene " + screen);
  return scene;
}

// Both the type and the name must match, so a layer of another class with the same name is not
// taken for a double. A null node gives false.
bool Named(vistrel::Node* node, const char* name) {
  return dynamic_cast<ScreenDouble*>(node) && node->getName() == name;
}

// Every visible label text under |node|, depth first.
void Labels(vistrel::Node* node, std::vector<std::string>* out) {
  // A hidden node ends the descent, so visible labels below it are left out too.
  if (!node->isVisible()) return;
  if (auto* label = dynamic_cast<vistrel::Label*>(node)) out->push_back(label->getString());
  for (vistrel::Node* child : node->getChildren()) Labels(child, out);
}

// Texts "Title" and "OK" give "Title|OK". The bar depends on what has been joined so far, so an
// empty first text leaves no leading bar: "" and "OK" give "OK".
std::string Joined(vistrel::Node* node) {
  std::vector<std::string> texts;
  Labels(node, &texts);
  std::string joined;
  for (const std::string& t : texts) joined += (joined.empty() ? "" : "|") + t;
  return joined;
}

}  // namespace

// The layer is autoreleased, so the caller does not delete it. Name and event are set before it is
// returned, hence before onEnter() can need them.
ScreenDouble* ScreenDouble::create(const std::string& screen, const std::string& event) {
  ScreenDouble* layer = vistrel::createAutoreleased<ScreenDouble>();
  layer->setName(screen);
  layer->event_ = event;
  return layer;
}

// The event goes out after the base class has entered, and again on every later entry. An empty
// event name dispatches nothing.
void ScreenDouble::onEnter() {
  vistrel::Layer::onEnter();
  if (!event_.empty()) vistrel::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event_);
}

// One list for the whole process, created on first use. It is returned by reference, and nothing
// in this file empties it, so a test that compares the whole list has to clear it first.
std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

// A dialog with no visible text also gives "", so an empty result alone does not prove that no
// dialog is up.
std::string statusText() {
  vistrel::Node* layer = RunningMainLayer();
  if (!layer) return "";
  auto* dialog = dynamic_cast<LoadingDialog*>(layer->getChildByTag(AppController::kStatusDialogTag));
  return dialog ? Joined(dialog) : "";
}

std::string popupTexts(int tag) {
  vistrel::Node* layer = RunningMainLayer();
  if (!layer) return "";
  auto* dialog = dynamic_cast<PopUpDialog*>(layer->getChildByTag(tag));
  return dialog ? Joined(dialog) : "";
}

std::string screenName() {
  vistrel::Node* layer = RunningMainLayer();
  return layer ? layer->getName() : "";
}

// The hooks are overwritten in place and not restored. The lambdas capture nothing, so they depend
// on no object's lifetime. A game scene is only recognised, not created: a test has to supply a
// ScreenDouble named "GameScene".
void Install(AppController* controller) {
  AppController::SessionHooks& h = controller->sessionHooks();
  h.createLoginScene = [] { return SceneWith("LoginScene", "ShowLoginScene"); };
  h.createMainScene = [] { return SceneWith("MainScene", "ShowMainScene"); };
  h.isLoginScene = [](vistrel::Node* n) { return Named(n, "LoginScene"); };
  h.isMainScene = [](vistrel::Node* n) { return Named(n, "MainScene"); };
  h.isGameScene = [](vistrel::Node* n) { return Named(n, "GameScene"); };
  h.logEvent = [](const std::string& name, const std::map<std::string, std::string>& params) {
    std::string entry = "event " + name;
    // The map is walked in key order, so the entry does not depend on the order of insertion: b=2
    // and a=1 are written as " a=1 b=2".
    for (const auto& [k, v] : params) entry += " " + k + "=" + v;
    journal().push_back(entry);
  };
  h.facebookLogout = [] { journal().push_back("fb-logout"); };
  // The second argument is ignored; the entry holds only the id.
  h.facebookRestoreSession = [](const std::string& id, const std::string&) {
    journal().push_back("fb-restore " + id);
  };
  h.deepLinksScheduled = [] { journal().push_back("deeplinks"); };
}

}  // namespace session_doubles
