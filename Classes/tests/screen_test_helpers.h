// Helpers for tests of what is on screen: the button clicks played, a
// node's centre on screen, and a log of the touches and keys a layer gets.
#ifndef CLASSES_TESTS_SCREEN_TEST_HELPERS_H_
#define CLASSES_TESTS_SCREEN_TEST_HELPERS_H_

#include <string>
#include <vector>

#include "platform/engine/vistrel.h"

namespace screen_test {

// Button clicks played so far.
inline int ButtonClicks() {
  int n = 0;
  for (const vistrel::AudioCall& call : vistrel::AudioEngine::getInstance()->getCalls()) {
    if (call.op == "playEffect" && call.path == "Pellvarn Sound/button click.mp3") ++n;
  }
  return n;
}

// The centre of |node|'s box in world coordinates.
inline vistrel::Vec2 CentreOf(const vistrel::Node* node) {
  const vistrel::Rect box = node->getBoundingBox();
  return node->getParent()->convertToWorldSpace(vistrel::Vec2(box.getMidX(), box.getMidY()));
}

// Listeners on |layer| that append "touch" and "key" to |log| for each
// touch and released key reaching it.
inline void ListenBehind(vistrel::Node* layer, std::vector<std::string>* log) {
  using namespace vistrel;
  auto* touches = EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [log](Touch*, Event*) {
    log->push_back("touch");
    return true;
  };
  layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [log](EventKeyboard::KeyCode, Event*) { log->push_back("key"); };
  layer->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
}

}  // namespace screen_test

#endif  // CLASSES_TESTS_SCREEN_TEST_HELPERS_H_
