// The running scene's main layer, where the controller's popups and dialogs go.
#include "Classes/RunningMainLayer.h"

#include <algorithm>

#include "platform/engine/director.h"
#include "platform/engine/glview.h"
#include "platform/engine/scene.h"

vistrel::Node* RunningMainLayer() {
  vistrel::Scene* scene = vistrel::Director::getInstance()->getRunningScene();
  if (scene == nullptr || scene->getChildren().size() < 2) return nullptr;
  return scene->getChildren()[1];
}

float BaseFontSize(float base) {
  vistrel::GLView* view = vistrel::Director::getInstance()->getOpenGLView();
  if (view == nullptr) return base;
  // Pictures keep their size on a frame wider than 3:2, so text grows with
  // the design width only up to 1.5 x the design height.
  const vistrel::Size design = view->getDesignResolutionSize();
  return base * std::min(design.width, 1.5f * design.height) / 480;
}
