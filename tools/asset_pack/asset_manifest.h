// The asset manifest: the pictures, atlases and fonts of the placeholder
// asset pack, one a line.
#ifndef TOOLS_ASSET_PACK_ASSET_MANIFEST_H_
#define TOOLS_ASSET_PACK_ASSET_MANIFEST_H_

#include <string>
#include <vector>

namespace fenn_assets {

struct AssetEntry {
  enum class Kind { PICTURE, RING, MASK, ATLAS, FONT };
  // The name as the app uses it ("HomeScreen/Play.png", "cards.plist").
  std::string name;
  int width = 0;
  int height = 0;
  Kind kind = Kind::PICTURE;
  // A font's source file.
  std::string source;
  int line = 0;

  // Where the entry lies in the pack: names without a folder go into
  // "Common/", which the app searches.
  std::string packPath() const;
};

// The largest side a picture of the pack may have.
constexpr int kMaxAssetSide = 4096;

// Reads |text|: "name | width | height | kind [| source]" lines; blank lines
// and lines starting with '#' are skipped. False with |error| naming the
// line for a malformed line, an unknown kind, an absurd size or a name that
// climbs out of the pack ("..", an absolute path).
bool parseManifest(const std::string& text, std::vector<AssetEntry>* entries, std::string* error);
// The same for a file.
bool readManifest(const std::string& path, std::vector<AssetEntry>* entries, std::string* error);

}  // namespace fenn_assets

#endif  // TOOLS_ASSET_PACK_ASSET_MANIFEST_H_
