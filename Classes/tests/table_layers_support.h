// Support for the tests of the table's layers and popups: a table model that
// records the player's actions instead of sending them, and finders of the
// nodes a layer builds.
#ifndef CLASSES_TESTS_TABLE_LAYERS_SUPPORT_H_
#define CLASSES_TESTS_TABLE_LAYERS_SUPPORT_H_

#include <memory>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/OutgoingNetworkEvent.h"
#include "Classes/TarsuGame.h"
#include "platform/engine/vistrel.h"

class AppControllerTestPeer {
 public:
  // Makes |game| the controller's current table model.
  static void SwapCurrentGame(AppController* controller, std::unique_ptr<TarsuGame> game) {
    controller->m_game = std::move(game);
  }
};

namespace table_layers_test {

// A copy of a model that keeps the player's actions: "bid 5", "trump 2",
// "card 13", "leave".
class RecordingGame : public TarsuGame {
 public:
  explicit RecordingGame(TarsuGame* other) : TarsuGame(other) {}
  bool applyOutgoingNetworkEvent() override {
    if (m_outgoingEvents.empty()) return false;
    static const char* const kNames[] = {"", "trump", "bid", "card", "leave"};
    const OutgoingNetworkEvent& action = *m_outgoingEvents.front();
    const int code = action.getEvent();
    std::string name = code >= 0 && code <= 4 ? kNames[code] : "unknown";
    actions.push_back(code == OUT_LEAVE_TABLE ? name : name + " " + std::to_string(action.getItem()));
    m_outgoingEvents.pop_front();
    return true;
  }
  std::vector<std::string> actions;
};

// Replaces the controller's model by a recording copy of it and returns it.
inline RecordingGame* RecordActions(AppController* controller) {
  auto game = std::make_unique<RecordingGame>(controller->getCurrentGame());
  RecordingGame* recording = game.get();
  AppControllerTestPeer::SwapCurrentGame(controller, std::move(game));
  return recording;
}

// An online table shows the session's status ("Logged Out") in a dialog
// that takes every touch; the tests of the table itself drop it.
inline void DropStatusDialog() {
  if (AppController* app = AppController::getDelegate()) app->RemoveMessageDialog();
}

// The first node under |root| (itself included) showing |image|.
inline vistrel::Node* ByImage(vistrel::Node* root, const std::string& image) {
  if (!root) return nullptr;
  if (auto* sprite = dynamic_cast<vistrel::Sprite*>(root); sprite && sprite->getImageName() == image) return root;
  if (auto* button = dynamic_cast<vistrel::ui::Button*>(root)) {
    std::string dump;
    button->describeContent(dump);
    if (dump.find("\"" + image + "\"") != std::string::npos) return root;
  }
  for (vistrel::Node* child : root->getChildren()) {
    if (vistrel::Node* found = ByImage(child, image)) return found;
  }
  return nullptr;
}

// Every node under |root| (itself included) showing |image|.
inline void AllByImage(vistrel::Node* root, const std::string& image, std::vector<vistrel::Node*>* out) {
  if (auto* sprite = dynamic_cast<vistrel::Sprite*>(root); sprite && sprite->getImageName() == image) {
    out->push_back(root);
  }
  for (vistrel::Node* child : root->getChildren()) AllByImage(child, image, out);
}

// The first label under |root| whose text is |text|.
inline vistrel::Label* ByText(vistrel::Node* root, const std::string& text) {
  if (!root) return nullptr;
  if (auto* label = dynamic_cast<vistrel::Label*>(root); label && label->getString() == text) return label;
  for (vistrel::Node* child : root->getChildren()) {
    if (vistrel::Label* found = ByText(child, text)) return found;
  }
  return nullptr;
}

// Every label text under |root| in tree order, joined by "|".
inline std::string Texts(const vistrel::Node* root) {
  std::string out;
  const auto walk = [&out](const auto& self, const vistrel::Node* node) -> void {
    if (auto* label = dynamic_cast<const vistrel::Label*>(node)) out += (out.empty() ? "" : "|") + label->getString();
    for (const vistrel::Node* child : node->getChildren()) self(self, child);
  };
  if (root) walk(walk, root);
  return out;
}

// The centre of |node|'s box on the screen.
inline vistrel::Vec2 ScreenCentre(const vistrel::Node* node) {
  const vistrel::Rect box = node->getBoundingBox();
  return node->getParent()->convertToWorldSpace(vistrel::Vec2(box.getMidX(), box.getMidY()));
}

// Button clicks played so far.
inline int Clicks(const std::string& file = "Pellvarn Sound/button click.mp3") {
  int n = 0;
  for (const vistrel::AudioCall& call : vistrel::AudioEngine::getInstance()->getCalls()) {
    if (call.op == "playEffect" && call.path == file) ++n;
  }
  return n;
}

}  // namespace table_layers_test

#endif  // CLASSES_TESTS_TABLE_LAYERS_SUPPORT_H_
