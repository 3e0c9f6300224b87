// The scene level kept beside the director's scene stack.
#include <gtest/gtest.h>

#include "platform/engine/director.h"
#include "platform/engine/scene.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/scene_manager.h"

namespace {

TEST(SceneManagerTest, LevelFollowsRunReplaceAndPop) {
  vistrel::testing::ScopedEngine engine;
  SceneManager* scenes = SceneManager::getInstance();
  const int start = scenes->getCurrentSceneLevel();
  vistrel::Director* director = vistrel::Director::getInstance();

  vistrel::Scene* first = vistrel::Scene::create();
  scenes->runAScene(first);
  engine.frames().stepFrame();
  EXPECT_EQ(director->getRunningScene(), first);
  EXPECT_EQ(scenes->getCurrentSceneLevel(), start + 1);

  vistrel::Scene* second = vistrel::Scene::create();
  scenes->addScene(second);
  engine.frames().stepFrame();
  EXPECT_EQ(director->getRunningScene(), second);
  EXPECT_EQ(director->getSceneStackDepth(), 1u);
  EXPECT_EQ(scenes->getCurrentSceneLevel(), start + 2);

  scenes->removeScene(0);
  engine.frames().stepFrame();
  EXPECT_EQ(scenes->getCurrentSceneLevel(), start + 1);
  EXPECT_EQ(director->getSceneStackDepth(), 0u);
}

}  // namespace
