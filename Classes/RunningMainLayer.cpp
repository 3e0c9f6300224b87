// The running scene's main layer, where the controller's popups and dialogs go.
#include "Classes/RunningMainLayer.h"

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
  const float width = view != nullptr ? view->getDesignResolutionSize().width : 480;
  return base * (width / 480);
}
