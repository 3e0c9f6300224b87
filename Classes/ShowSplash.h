// The splash shown at a launch without a saved game: after 2 s it asks the
// controller for the first screen.
#ifndef CLASSES_SHOWSPLASH_H_
#define CLASSES_SHOWSPLASH_H_

#include "platform/engine/layer_color.h"

namespace vistrel {
class Scene;
}

class ShowSplash : public vistrel::LayerColor {
 public:
  // A new scene holding one splash layer.
  static vistrel::Scene* showSplash();
  static ShowSplash* create();
  // A dimmed screen with the splash picture stretched over it; schedules
  // the choice of the first screen.
  bool init() override;
  const char* getTypeName() const override { return "ShowSplash"; }

 private:
  // Runs once: the first call unschedules every callback of the layer.
  void showStartingScene(float dt);
};

#endif  // CLASSES_SHOWSPLASH_H_
