// Placeholder pictures drawn with the engine: a colour derived from the
// name, a border and the base name; rings as an elliptic rim; masks as
// opaque ellipses.
#ifndef TOOLS_ASSET_PACK_PLACEHOLDER_H_
#define TOOLS_ASSET_PACK_PLACEHOLDER_H_

#include <string>

#include "platform/engine/geometry.h"

namespace vistrel {
class Image;
}

namespace fenn_assets {

// The fill colour of |name|: the same name always gives the same colour.
vistrel::Color3B colorForName(const std::string& name);
// A |width| x |height| picture of |name| (caller releases); null for an
// absurd size.
vistrel::Image* paintPlaceholder(const std::string& name, int width, int height);
// An elliptic rim in |name|'s colour on transparency, filling |width| x
// |height| (marks, glows, spinners and the turn ring); caller releases.
vistrel::Image* paintRing(const std::string& name, int width, int height);
// An opaque white ellipse filling |width| x |height| on transparency.
vistrel::Image* paintMask(int width, int height);

}  // namespace fenn_assets

#endif  // TOOLS_ASSET_PACK_PLACEHOLDER_H_
