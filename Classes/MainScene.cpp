// The home screen's entry.
#include "Classes/MainScene.h"

#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/scene.h"

vistrel::Scene* MainScene::createScene() {
  vistrel::Scene* scene = vistrel::Scene::create();
  scene->addChild(create());
  return scene;
}

MainScene* MainScene::create() { return vistrel::createAutoreleased<MainScene>(); }

void MainScene::onEnter() {
  vistrel::Layer::onEnter();
  vistrel::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ShowMainScene", this);
}
