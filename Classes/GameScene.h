// The table screen's main layer, until the screen itself is built: a layer
// that holds the table's game layer.
#ifndef CLASSES_GAMESCENE_H_
#define CLASSES_GAMESCENE_H_

#include "platform/engine/layer.h"

namespace vistrel {
class Scene;
}

class GameScene : public vistrel::Layer {
 public:
  // A new scene holding one table screen layer.
  static vistrel::Scene* createScene();
  static GameScene* create();
  bool init() override;
  const char* getTypeName() const override { return "GameScene"; }
  // The table's game layer (a child of this layer), or null.
  vistrel::Layer* getGamePlayLayer() const { return m_gamePlayLayer; }

 private:
  vistrel::Layer* m_gamePlayLayer = nullptr;
};

#endif  // CLASSES_GAMESCENE_H_
