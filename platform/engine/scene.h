// Scenes and their default camera.
#ifndef PLATFORM_ENGINE_SCENE_H_
#define PLATFORM_ENGINE_SCENE_H_

#include "platform/engine/node.h"

namespace vistrel {

// The camera every scene starts with; it draws nothing in this engine.
class Camera : public Node {
 public:
  static Camera* create();
  const char* getTypeName() const override { return "Camera"; }
};

// The root of a screen. Its first child is the default camera, so the layer
// a screen is built around is child 1. Its content size is the visible size.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  const char* getTypeName() const override { return "Scene"; }

  Camera* getDefaultCamera() const { return camera_; }

 private:
  Camera* camera_ = nullptr;
};

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_SCENE_H_
