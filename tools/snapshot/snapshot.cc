// Draws a named scene into a PNG:
//   snapshot --scene NAME --out FILE [--size WxH] [--scale S] [--at SECONDS]
//            [--tags] [--assets DIR]
//   snapshot --scene offline-game --strip DIR [--seed N] [--policy passive|first-legal] [--touch tap|drag]
//   snapshot --list
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

// Options are read from left to right, and the scene name decides which way the run goes. A name
// that belongs to a program hands over the remaining arguments at once; any other name is kept
// until parsing ends, then drawn to an image and saved. Bad arguments exit with 2, a failed
// drawing or save with 1.
int usage() {
  std::fprintf(stderr,
               "usage: snapshot --scene NAME --out FILE [--size WxH] [--scale S] [--at SECONDS] [--tags]\n"
               "                [--assets DIR]\n"
               "       snapshot --scene offline-game --strip DIR [--seed N] [--policy passive|first-legal]\n"
               "       snapshot --list\n");
  return 2;
}

bool parseNumber(const std::string& text, double* value) {
  // Writes *value even when it returns false, so callers must test the result first. The empty
  // check matters because strtod stops at once on "", where *end is already '\0', and it would
  // pass as 0.
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  return !text.empty() && end != nullptr && *end == '\0';
}

bool parseSize(const std::string& text, vistrel::Size* size) {
  // Splits at the first 'x': "960x640" gives 960 and 640, while "960x" fails on its empty second
  // half. *size is written on success alone.
  const size_t x = text.find('x');
  double w = 0, h = 0;
  if (x == std::string::npos || !parseNumber(text.substr(0, x), &w) || !parseNumber(text.substr(x + 1), &h)) {
    return false;
  }
  // Written as a negated range so that NaN, which strtod accepts and which fails every comparison,
  // is refused too.
  if (!(w >= 1 && h >= 1 && w <= 8192 && h <= 8192)) return false;
  *size = vistrel::Size(static_cast<float>(w), static_cast<float>(h));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string scene, out;
  fenn_snapshot::SnapshotOptions options;
  // Without --at, the scene's own instant.
  bool at_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    double number = 0;
    if (arg == "--list") {
      for (const auto& info : fenn_snapshot::listScenes()) {
        std::printf("%-12s %s\n", info.name.c_str(), info.description.c_str());
      }
      for (const auto& program : fenn_snapshot::listPrograms()) {
        std::printf("%-12s %s\n", program.name.c_str(), program.description.c_str());
      }
      return 0;
    } else if (arg == "--scene" && has_value) {
      scene = argv[++i];
      // A scene that is a program of its own takes the rest of the line.
      if (const fenn_snapshot::SceneProgram* program = fenn_snapshot::findProgram(scene)) {
        // i already stands on the scene name, so for "--scene offline-game --strip DIR" the list
        // starts at "--strip". Options placed before --scene are not passed on.
        return program->run(std::vector<std::string>(argv + i + 1, argv + argc));
      }
    } else if (arg == "--out" && has_value) {
      out = argv[++i];
    } else if (arg == "--size" && has_value) {
      if (!parseSize(argv[++i], &options.size)) {
        std::fprintf(stderr, "snapshot: --size takes WxH within 1 to 8192\n");
        return 2;
      }
    } else if (arg == "--scale" && has_value) {
      // Zero is excluded and 8 included; the negated form turns NaN away here as well.
      if (!parseNumber(argv[++i], &number) || !(number > 0 && number <= 8)) {
        std::fprintf(stderr, "snapshot: --scale takes a number above 0, at most 8\n");
        return 2;
      }
      options.scale = static_cast<float>(number);
    } else if (arg == "--at" && has_value) {
      if (!parseNumber(argv[++i], &number) || !(number >= 0 && number <= 3600)) {
        std::fprintf(stderr, "snapshot: --at takes seconds within 0 to 3600\n");
        return 2;
      }
      options.at = number;
      // A separate flag is needed because 0 is a valid instant, so options.at alone cannot show
      // whether --at was given.
      at_given = true;
    } else if (arg == "--tags") {
      options.tags = true;
    } else if (arg == "--assets" && has_value) {
      options.assets = argv[++i];
    } else {
      return usage();
    }
  }
  if (scene.empty() || out.empty()) return usage();
  if (!at_given) {
    // An unknown name is not an error at this point; options.at just keeps its default.
    if (const fenn_snapshot::SceneInfo* info = fenn_snapshot::findScene(scene)) options.at = info->at;
  }
  // Set before the scene is built, so that its labels are measured with these metrics. Scene
  // programs have returned earlier and do not pass through here.
  vistrel::Label::setMetrics(vistrel::Label::Metrics::FREETYPE);
  std::string error;
  vistrel::Image* image = fenn_snapshot::snapshotScene(scene, options, &error);
  if (image == nullptr) {
    std::fprintf(stderr, "snapshot: %s\n", error.c_str());
    return 1;
  }
  const bool saved = image->saveToFile(out);
  // The result of saving is kept first, so the image is released whether or not the file could be
  // written.
  image->release();
  if (!saved) {
    std::fprintf(stderr, "snapshot: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
