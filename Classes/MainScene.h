// The home screen's entry, until the screen itself is built: a scene whose
// main layer announces itself with "ShowMainScene" when it is entered.
#ifndef CLASSES_MAINSCENE_H_
#define CLASSES_MAINSCENE_H_

#include "platform/engine/layer.h"

namespace vistrel {
class Scene;
}

class MainScene : public vistrel::Layer {
 public:
  // A new scene holding one home screen layer.
  static vistrel::Scene* createScene();
  static MainScene* create();
  const char* getTypeName() const override { return "MainScene"; }
  // Dispatches "ShowMainScene" with the layer as its user data.
  void onEnter() override;
};

#endif  // CLASSES_MAINSCENE_H_
