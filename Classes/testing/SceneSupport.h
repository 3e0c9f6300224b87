// What the snapshot scenes of the popups and the lobby share: the controller
// they read and a plain screen to show a popup over.
#ifndef CLASSES_TESTING_SCENESUPPORT_H_
#define CLASSES_TESTING_SCENESUPPORT_H_

#include <memory>

#include "Classes/AppController.h"
#include "platform/engine/director.h"
#include "platform/engine/glview.h"
#include "platform/engine/label.h"
#include "platform/engine/layer_color.h"
#include "platform/engine/scene.h"

namespace scene_support {

// The controller the scenes read; a program without one gets this.
inline AppController* Controller() {
  static std::unique_ptr<AppController> own;
  if (AppController::getDelegate() == nullptr) own = std::make_unique<AppController>();
  return AppController::getDelegate();
}

// The app's 960 x 640 design resolution on the snapshot's frame, fixed in its
// shorter direction as the app sets it at launch.
inline void AppResolution() {
  vistrel::GLView* view = vistrel::Director::getInstance()->getOpenGLView();
  const vistrel::Size frame = view->getFrameSize();
  const bool narrow = frame.height > 0 && frame.width / frame.height < 1.5f;
  view->setDesignResolutionSize(960, 640, narrow ? vistrel::ResolutionPolicy::FIXED_WIDTH
                                                 : vistrel::ResolutionPolicy::FIXED_HEIGHT);
}

// A plain screen with |popup| on its main layer, in the app's design resolution.
inline vistrel::Scene* Over(vistrel::Node* popup, int z = 100) {
  using namespace vistrel;
  Scene* scene = Scene::create();
  Layer* screen = LayerColor::create(Color4B(40, 110, 60, 255));
  scene->addChild(screen);
  Label* behind = Label::createWithTTF("The screen behind", "fonts/Lato-Heavy.ttf", 40);
  const Size v = Director::getInstance()->getVisibleSize();
  behind->setPosition(v.width / 2, v.height - 40);
  screen->addChild(behind);
  screen->addChild(popup, z);
  return scene;
}

}  // namespace scene_support

#endif  // CLASSES_TESTING_SCENESUPPORT_H_
