// Runs scenes on the engine's director, counts the scene level and reloads the
// card sprite sheet.
#include "shared/foundation/scene_manager.h"

#include "platform/engine/director.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"

namespace {
constexpr const char* kCardsSpriteSheet = "cards.plist";
}  // namespace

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

void SceneManager::LoadAssets() {
  vistrel::Director* director = vistrel::Director::getInstance();
  vistrel::SpriteFrameCache* frames = vistrel::SpriteFrameCache::getInstance();
  frames->removeUnusedSpriteFrames();
  director->getTextureCache()->removeUnusedTextures();
  director->purgeCachedData();
  frames->addSpriteFramesWithFile(kCardsSpriteSheet);
}
