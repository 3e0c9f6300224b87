// The table scene's layer.
#include "Classes/GameScene.h"

#include "Classes/AppController.h"
#include "Classes/GamePlayLayer.h"
#include "Classes/MainApp.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"
#include "shared/session/cjabber.h"
#include "xmpp/xmppengine.h"

using namespace vistrel;

// The controller is stored before addGamePlayLayer, which builds the table layer from it. If the
// layer can't be created, the scene is returned empty.
Scene* GameScene::createScene(TarsuViewController* controller) {
  Scene* scene = Scene::create();
  if (GameScene* layer = create()) {
    layer->m_controller = controller;
    layer->addGamePlayLayer();
    scene->addChild(layer);
  }
  return scene;
}

GameScene* GameScene::create() { return createAutoreleased<GameScene>(); }

GameScene::~GameScene() { hideGamePlayLayer(); }

bool GameScene::init() {
  if (!Layer::init()) return false;
  m_visibleSize = Director::getInstance()->getVisibleSize();
  return true;
}

void GameScene::setTarsuViewController(TarsuViewController* controller) {
  m_controller = controller;
  // A table layer that already exists is kept as it is, not rebuilt for the new controller.
  if (!getChildByTag(table_tags::kGamePlayLayer)) addGamePlayLayer();
}

void GameScene::addGamePlayLayer() {
  GamePlayLayer* layer = GamePlayLayer::createLayer(m_controller.get());
  // On failure m_gamePlayLayer keeps its former value and nothing is added.
  if (!layer) return;
  m_gamePlayLayer = layer;
  addChild(layer, 0, table_tags::kGamePlayLayer);
}

void GameScene::hideGamePlayLayer() {
  if (!m_gamePlayLayer) return;
  GamePlayLayer* layer = m_gamePlayLayer;
  // The member is cleared before the removal, so nothing that runs during it can get the departing
  // layer from getGamePlayLayer.
  m_gamePlayLayer = nullptr;
  layer->removeFromParentAndCleanup(true);
}

std::string GameScene::statusText(int state, bool networkAvailable) {
  switch (state) {
    case buzz::XmppEngine::STATE_START:
      return "Connecting...";
    case buzz::XmppEngine::STATE_OPENING:
      return "Logging In...";
    case buzz::XmppEngine::STATE_OPEN:
      return std::string();
    default:  // no session, or closed
      return networkAvailable ? "Logged Out" : "Waiting for network...";
  }
}

void GameScene::onEnter() {
  Layer::onEnter();
  // The session is asked for its state only once it is initialised. Otherwise STATE_NONE takes the
  // default branch of statusText, giving "Logged Out" with a network and "Waiting for network..."
  // without.
  const int state = CJabber::isJabberInitialised() ? CJabber::getInstance()->GetJabberState()
                                                   : buzz::XmppEngine::STATE_NONE;
  const std::string text = statusText(state, MainApp::IsNetworkAvailable());
  AppController* app = AppController::getDelegate();
  // An open session passes an empty text on to the dialog call; offline play skips the call
  // altogether.
  if (app && !app->isPlayingOffline()) app->ShowMessageDialog(text);
}

void GameScene::onExit() { Layer::onExit(); }
