// The asset manifest: the pictures, atlases and fonts of the asset pack,
// one a line.
#ifndef TOOLS_ASSET_PACK_ASSET_MANIFEST_H_
#define TOOLS_ASSET_PACK_ASSET_MANIFEST_H_

#include <map>
#include <string>
#include <vector>

namespace fenn_assets {

struct AssetEntry {
  // NINESLICE is a picture drawn to be stretched: its corners lie within
  // "inset" pixels of the edges.
  enum class Kind { PICTURE, NINESLICE, RING, MASK, ATLAS, FONT };
  // The name as the app uses it ("HomeScreen/Play.png", "cards.plist").
  std::string name;
  int width = 0;
  int height = 0;
  Kind kind = Kind::PICTURE;
  // A font's source file.
  std::string source;
  // A picture's art: the template's name and its parameters.
  std::string art;
  std::map<std::string, std::string> params;
  // A nine-slice picture's corner size.
  int inset = 0;
  int line = 0;

  // Where the entry lies in the pack: names without a folder go into
  // "Common/", which the app searches.
  std::string packPath() const;
};

// |text| without leading and trailing blanks.
std::string trim(const std::string& text);

// The largest side a picture of the pack may have.
constexpr int kMaxAssetSide = 4096;

// Reads |text|: "name | width | height | kind | art" lines, where art is a
// template's name and "key=value" parameters (a font's art is its source
// file, an atlas has none); blank lines and lines starting with '#' are
// skipped. False with |error| naming the line for a malformed line, an
// unknown kind, an absurd size, a picture without art, a nine-slice inset
// outside the picture or a name that climbs out of the pack ("..", an
// absolute path).
bool parseManifest(const std::string& text, std::vector<AssetEntry>* entries, std::string* error);
// The same for a file.
bool readManifest(const std::string& path, std::vector<AssetEntry>* entries, std::string* error);

}  // namespace fenn_assets

#endif  // TOOLS_ASSET_PACK_ASSET_MANIFEST_H_
