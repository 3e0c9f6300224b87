// Test doubles of the screens the controller's links, shop entry and web pages reach.
#include "Classes/testing/LinkScreenDoubles.h"

#include "Classes/AppController.h"

namespace link_doubles {

WebViewDouble* WebViewDouble::create() { return vistrel::createAutoreleased<WebViewDouble>(); }

ShopDouble* ShopDouble::create() { return vistrel::createAutoreleased<ShopDouble>(); }

std::vector<std::string>& quickJoins() {
  static std::vector<std::string> joins;
  return joins;
}

void Install(AppController* controller) {
  AppController::LinkHooks& h = controller->linkHooks();
  h.playPublicTable = [](vistrel::Node* home) { quickJoins().push_back(home->getName()); };
  h.createShopLayer = [] { return ShopDouble::create(); };
  h.createWebView = [] { return WebViewDouble::create(); };
  h.setWebViewURL = [](vistrel::Node* view, const std::string& url) {
    static_cast<WebViewDouble*>(view)->calls.push_back("url " + url);
  };
  h.setWebViewTitle = [](vistrel::Node* view, const std::string& title) {
    static_cast<WebViewDouble*>(view)->calls.push_back("title " + title);
  };
}

}  // namespace link_doubles
