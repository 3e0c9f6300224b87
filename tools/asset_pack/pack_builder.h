// Builds the asset pack: every manifest entry drawn from its SVG template,
// the card sheet and the fonts, into one folder.
#ifndef TOOLS_ASSET_PACK_PACK_BUILDER_H_
#define TOOLS_ASSET_PACK_PACK_BUILDER_H_

#include <string>
#include <vector>

#include "tools/asset_pack/asset_manifest.h"

namespace vistrel {
class Image;
}

namespace fenn_assets {

struct PackOptions {
  std::string manifest;
  std::string out;
  // The templates and "palette.txt"; empty means "art/" beside the manifest.
  std::string art;
  // Writes each picture's base name small in its top left corner.
  bool labels = false;
};

// Draws |entry| from the templates in |art_dir| (caller releases); null with
// |error| naming the template when it is missing or does not render.
vistrel::Image* drawEntry(const AssetEntry& entry, const std::string& art_dir, bool labels, std::string* error);

// Makes the whole pack; false with one line in |errors| for each entry that
// was not made (its name, its line and why).
bool buildPack(const PackOptions& options, std::vector<std::string>* errors);

}  // namespace fenn_assets

#endif  // TOOLS_ASSET_PACK_PACK_BUILDER_H_
