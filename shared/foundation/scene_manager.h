// Runs scenes on the engine's director, counts the scene level and reloads the
// card sprite sheet.
#ifndef SHARED_FOUNDATION_SCENE_MANAGER_H_
#define SHARED_FOUNDATION_SCENE_MANAGER_H_

namespace vistrel {
class Scene;
}

class SceneManager {
 public:
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The instance, created on first use.
  static SceneManager* getInstance();

  // Runs |scene| as the first scene; level + 1.
  void runAScene(vistrel::Scene* scene);
  // Replaces the running scene; level + 1.
  void addScene(vistrel::Scene* scene);
  // Pops back to scene-stack |level|, or pops the top scene for 0; level - 1.
  void removeScene(int level);
  // Frees unused sprite frames, unused textures and the director's cached
  // data, then loads the card sprite sheet "cards.plist" again.
  void LoadAssets();
  // Scenes run or replaced minus scenes removed.
  int getCurrentSceneLevel() const { return m_sceneLevel; }

 private:
  SceneManager() = default;

  int m_sceneLevel = 0;
};

#endif  // SHARED_FOUNDATION_SCENE_MANAGER_H_
