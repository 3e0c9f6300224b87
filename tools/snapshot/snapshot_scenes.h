// Named scenes for pictures: a registry that the snapshot program, the
// golden-picture tests and the benchmark draw from, and the drawing of a
// scene at a chosen instant, size and scale.
#ifndef TOOLS_SNAPSHOT_SNAPSHOT_SCENES_H_
#define TOOLS_SNAPSHOT_SNAPSHOT_SCENES_H_

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"

namespace vistrel {
class Image;
class Scene;
}  // namespace vistrel

namespace fenn_snapshot {

struct SceneInfo {
  std::string name;
  std::string description;
  // Builds the scene once the engine is set up (assets found, cards loaded).
  // Null: the builder ran its scenes itself (a whole launch).
  std::function<vistrel::Scene*()> build;
  // Called after drawing, before the engine goes; may be empty.
  std::function<void()> teardown;
  // The instant drawn when none is chosen: one at which the scene shows what it is for.
  double at = 0;
};

// A scene that is a program of its own (a series of pictures): it takes the
// arguments after "--scene NAME" and returns the exit status.
struct SceneProgram {
  std::string name;
  std::string description;
  std::function<int(const std::vector<std::string>& args)> run;
};
void registerProgram(const SceneProgram& program);
const SceneProgram* findProgram(const std::string& name);
std::vector<SceneProgram> listPrograms();

// Adds a scene; a later one of the same name replaces it.
void registerScene(const SceneInfo& info);
// Every scene, by name.
std::vector<SceneInfo> listScenes();
const SceneInfo* findScene(const std::string& name);

struct SnapshotOptions {
  // The screen in points, also the design resolution.
  vistrel::Size size = vistrel::Size(960, 640);
  // Pixels per point.
  float scale = 1;
  // Seconds of frames run before drawing.
  double at = 0;
  // Marks every tagged node with its tag.
  bool tags = false;
  // The asset pack; empty: the one the build made.
  std::string assets;
};

// Sets up a fresh engine on the asset pack, runs scene |name| for
// |options.at| seconds of the virtual clock and draws the visible area into
// a picture of |options.size| (a scene may set its own design resolution). Null with
// |error| set for an unknown scene or bad options. The caller releases the
// image.
vistrel::Image* snapshotScene(const std::string& name, const SnapshotOptions& options, std::string* error);

// Draws the running scene's visible area into a picture |size| points wide
// at |scale| pixels a point (its height follows the visible area). The caller
// releases the image.
vistrel::Image* drawRunningScene(const vistrel::Size& size, float scale = 1, bool tags = false);

// Points the file utilities at the pack (search paths "Common" and
// "fonts") and loads the card sheet; for code that draws scenes itself.
void useAssetPack(const std::string& assets);
// The pack the build made.
std::string defaultAssetPack();

}  // namespace fenn_snapshot

#endif  // TOOLS_SNAPSHOT_SNAPSHOT_SCENES_H_
