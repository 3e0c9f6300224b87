// The table screen's main layer.
#include "Classes/GameScene.h"

#include "platform/engine/scene.h"

vistrel::Scene* GameScene::createScene() {
  vistrel::Scene* scene = vistrel::Scene::create();
  scene->addChild(create());
  return scene;
}

GameScene* GameScene::create() { return vistrel::createAutoreleased<GameScene>(); }

bool GameScene::init() {
  if (!vistrel::Layer::init()) return false;
  m_gamePlayLayer = vistrel::Layer::create();
  addChild(m_gamePlayLayer);
  return true;
}
