// Test doubles of the screens the controller's links, shop entry and web pages reach.
#include "Classes/testing/LinkScreenDoubles.h"

#include "Classes/AppController.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"

namespace link_doubles {

// Stands in for the web view, the shop and the quick join, so that a test can read what the
// controller asked of them. Install points the controller's link hooks at the doubles, which write
// either to the web view's own call list or to the shared list of quick joins. ShowScreen changes
// the running scene.
WebViewDouble* WebViewDouble::create() { return vistrel::createAutoreleased<WebViewDouble>(); }

ShopDouble* ShopDouble::create() { return vistrel::createAutoreleased<ShopDouble>(); }

std::vector<std::string>& quickJoins() {
  static std::vector<std::string> joins;
  return joins;
}

void ShowScreen(const std::string& screen) {
  vistrel::Scene* scene = vistrel::Scene::create();
  if (!screen.empty()) scene->addChild(session_doubles::ScreenDouble::create(screen, ""));
  vistrel::Director::getInstance()->replaceScene(scene);
}

void Install(AppController* controller) {
  // The records are cleared after the session doubles are in, so a test starts with both lists
  // empty.
  session_doubles::Install(controller);
  session_doubles::journal().clear();
  quickJoins().clear();
  AppController::LinkHooks& h = controller->linkHooks();
  h.playPublicTable = [](vistrel::Node* home) { quickJoins().push_back(home->getName()); };
  h.createShopLayer = [] { return ShopDouble::create(); };
  h.createWebView = [] { return WebViewDouble::create(); };
  h.setWebViewURL = [](vistrel::Node* view, const std::string& url) {
    // The cast is unchecked: the view must be the one the createWebView hook made.
    static_cast<WebViewDouble*>(view)->calls.push_back("url " + url);
  };
  h.setWebViewTitle = [](vistrel::Node* view, const std::string& title) {
    static_cast<WebViewDouble*>(view)->calls.push_back("title " + title);
  };
}

}  // namespace link_doubles
