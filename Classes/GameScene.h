// The table scene's layer: holds the table layer (tag 2) built for one view
// controller and shows the session's status when it enters.
#ifndef CLASSES_GAMESCENE_H_
#define CLASSES_GAMESCENE_H_

#include <string>

#include "Classes/TarsuViewController.h"
#include "platform/engine/geometry.h"
#include "platform/engine/layer.h"

namespace vistrel {
class Scene;
}

class GamePlayLayer;

class GameScene : public vistrel::Layer {
 public:
  // A new engine scene holding a GameScene layer with the table layer of
  // |controller| (tag 2).
  static vistrel::Scene* createScene(TarsuViewController* controller);
  static GameScene* create();
  ~GameScene() override;
  // Takes the visible size.
  bool init() override;
  const char* getTypeName() const override { return "GameScene"; }
  // Enters the table (which rebuilds it), then shows the session's status
  // when playing online.
  void onEnter() override;
  void onExit() override;

  // The table layer, or null.
  GamePlayLayer* getGamePlayLayer() const { return m_gamePlayLayer; }
  TarsuViewController* getTarsuViewController() const { return m_controller.get(); }
  // Stores |controller| and creates the table layer when there is none.
  void setTarsuViewController(TarsuViewController* controller);
  // Creates the table layer for the stored controller and adds it.
  void addGamePlayLayer();
  // Removes the table layer and forgets it.
  void hideGamePlayLayer();

  // The status text of session state |state|: "" when logged in.
  static std::string statusText(int state, bool networkAvailable);

 private:
  vistrel::Size m_visibleSize;
  ViewControllerRef m_controller;
  GamePlayLayer* m_gamePlayLayer = nullptr;
};

#endif  // CLASSES_GAMESCENE_H_
