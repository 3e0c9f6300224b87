// Scenes.
#include "platform/engine/scene.h"

#include "platform/engine/director.h"

namespace vistrel {

Camera* Camera::create() { return createAutoreleased<Camera>(); }

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::getInstance()->getVisibleSize());
  camera_ = Camera::create();
  // Added during init(), ahead of the layers a screen adds later, which is what keeps the camera
  // first and those layers after it.
  addChild(camera_);
  return true;
}

}  // namespace vistrel
