// Runs scenes on the engine's director and counts the scene level.
#include "shared/foundation/scene_manager.h"

#include "platform/engine/director.h"

SceneManager* SceneManager::getInstance() {
  static SceneManager* instance = new SceneManager();
  return instance;
}

void SceneManager::runAScene(vistrel::Scene* scene) {
  vistrel::Director::getInstance()->runWithScene(scene);
  ++m_sceneLevel;
}

void SceneManager::addScene(vistrel::Scene* scene) {
  vistrel::Director::getInstance()->replaceScene(scene);
  ++m_sceneLevel;
}

void SceneManager::removeScene(int level) {
  if (level != 0) {
    vistrel::Director::getInstance()->popToSceneStackLevel(level);
  } else {
    vistrel::Director::getInstance()->popScene();
  }
  --m_sceneLevel;
}
