// Builds the placeholder asset pack from the manifest:
//   asset_pack --manifest FILE --out DIR
// Every picture is drawn with the engine's own renderer; the card sheet is
// a real atlas; fonts are copied from their installed files.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/director.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/ref.h"
#include "tools/asset_pack/asset_manifest.h"
#include "tools/asset_pack/card_sheet.h"
#include "tools/asset_pack/placeholder.h"

namespace {

namespace fs = std::filesystem;
using fenn_assets::AssetEntry;

bool writeText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

bool saveImage(vistrel::Image* image, const fs::path& path) {
  if (image == nullptr) return false;
  const bool ok = image->saveToFile(path.string());
  image->release();
  return ok;
}

bool make(const AssetEntry& entry, const fs::path& out) {
  const fs::path target = out / entry.packPath();
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  switch (entry.kind) {
    case AssetEntry::Kind::PICTURE:
      return saveImage(fenn_assets::paintPlaceholder(entry.name, entry.width, entry.height), target);
    case AssetEntry::Kind::RING:
      return saveImage(fenn_assets::paintRing(entry.name, entry.width, entry.height), target);
    case AssetEntry::Kind::MASK:
      return saveImage(fenn_assets::paintMask(entry.width, entry.height), target);
    case AssetEntry::Kind::ATLAS: {
      fenn_assets::CardSheet sheet;
      if (!sheet.build(entry.width, entry.height)) {
        std::fprintf(stderr, "asset_pack: the cards do not fit %d x %d\n", entry.width, entry.height);
        return false;
      }
      const fs::path picture = fs::path(target).replace_extension(".png");
      return sheet.image()->saveToFile(picture.string()) &&
             writeText(target, sheet.propertyList(picture.filename().string()));
    }
    case AssetEntry::Kind::FONT:
      fs::copy_file(entry.source, target, fs::copy_options::overwrite_existing, ec);
      if (ec) std::fprintf(stderr, "asset_pack: cannot copy %s: %s\n", entry.source.c_str(), ec.message().c_str());
      return !ec;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string manifest, out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--manifest" && i + 1 < argc) {
      manifest = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: asset_pack --manifest FILE --out DIR\n");
      return 2;
    }
  }
  if (manifest.empty() || out.empty()) {
    std::fprintf(stderr, "usage: asset_pack --manifest FILE --out DIR\n");
    return 2;
  }
  std::vector<AssetEntry> entries;
  std::string error;
  if (!fenn_assets::readManifest(manifest, &entries, &error)) {
    std::fprintf(stderr, "asset_pack: %s\n", error.c_str());
    return 1;
  }
  vistrel::Label::setMetrics(vistrel::Label::Metrics::FREETYPE);
  int failed = 0;
  for (const AssetEntry& entry : entries) {
    if (!make(entry, out)) {
      std::fprintf(stderr, "asset_pack: %s (line %d) not made\n", entry.name.c_str(), entry.line);
      ++failed;
    }
    // Drawing nodes are autoreleased: free them as we go.
    vistrel::AutoreleasePool::getInstance()->clear();
  }
  vistrel::Director::destroyInstance();
  if (failed > 0) return 1;
  std::printf("asset_pack: %zu assets in %s\n", entries.size(), out.c_str());
  return 0;
}
