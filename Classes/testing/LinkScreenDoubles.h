// Test doubles of the screens the controller's links, shop entry and web
// pages reach: a web view layer that records its URL and title, a shop
// layer, and the home screen's quick join.
#ifndef CLASSES_TESTING_LINKSCREENDOUBLES_H_
#define CLASSES_TESTING_LINKSCREENDOUBLES_H_

#include <string>
#include <vector>

#include "platform/engine/layer.h"

class AppController;

namespace link_doubles {

// The web view layer: what was set on it, in order ("url X", "title Y").
class WebViewDouble : public vistrel::Layer {
 public:
  static WebViewDouble* create();
  const char* getTypeName() const override { return "WebViewDouble"; }
  std::vector<std::string> calls;
};

class ShopDouble : public vistrel::Layer {
 public:
  static ShopDouble* create();
  const char* getTypeName() const override { return "ShopDouble"; }
};

// The quick joins asked for, by the home screen layer's name.
std::vector<std::string>& quickJoins();

// Installs the doubles as |controller|'s link hooks, and the session
// doubles (screens, analytics journal) as its session hooks; clears what
// they recorded.
void Install(AppController* controller);

// Replaces the running scene with one whose main layer is the named screen
// double ("MainScene", "GameScene", ...; "" for a scene without one).
void ShowScreen(const std::string& screen);

}  // namespace link_doubles

#endif  // CLASSES_TESTING_LINKSCREENDOUBLES_H_
