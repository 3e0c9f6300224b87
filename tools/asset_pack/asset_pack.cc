// Builds the asset pack from the manifest:
//   asset_pack --manifest FILE --out DIR [--art DIR] [--labels]
// Every picture is drawn from its SVG template; the card sheet is a real
// atlas; fonts are copied from their installed files.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/director.h"
#include "tools/asset_pack/pack_builder.h"

int main(int argc, char** argv) {
  fenn_assets::PackOptions options;
  const char* usage = "usage: asset_pack --manifest FILE --out DIR [--art DIR] [--labels]\n";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--manifest" && i + 1 < argc) {
      options.manifest = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      options.out = argv[++i];
    } else if (arg == "--art" && i + 1 < argc) {
      options.art = argv[++i];
    } else if (arg == "--labels") {
      options.labels = true;
    } else {
      std::fprintf(stderr, "%s", usage);
      return 2;
    }
  }
  if (options.manifest.empty() || options.out.empty()) {
    std::fprintf(stderr, "%s", usage);
    return 2;
  }
  std::vector<std::string> errors;
  const bool ok = fenn_assets::buildPack(options, &errors);
  vistrel::Director::destroyInstance();
  for (const std::string& error : errors) std::fprintf(stderr, "asset_pack: %s\n", error.c_str());
  if (!ok) return 1;
  std::printf("asset_pack: made %s\n", options.out.c_str());
  return 0;
}
