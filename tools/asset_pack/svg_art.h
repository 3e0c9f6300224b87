// The pack's art: SVG templates filled in with a picture's size, the
// palette and the manifest's parameters, drawn with librsvg and cairo.
#ifndef TOOLS_ASSET_PACK_SVG_ART_H_
#define TOOLS_ASSET_PACK_SVG_ART_H_

#include <map>
#include <string>

namespace vistrel {
class Image;
}

namespace fenn_assets {

// Named values: the palette's colours and measures, a picture's size and
// its parameters.
using ArtValues = std::map<std::string, std::string>;

// Reads "key = value" lines ('#' starts a comment). False with |error|
// naming the line for a malformed one.
bool parseValues(const std::string& text, ArtValues* values, std::string* error);

// Replaces every "{{expression}}" in |text|. An expression is a value's
// name, or arithmetic over numbers and numeric values (+ - * /, parentheses,
// min(a, b), max(a, b)). False with |error| for an unknown name or a
// malformed expression.
bool fillTemplate(const std::string& text, const ArtValues& values, std::string* out, std::string* error);

// Draws |svg| into a |width| x |height| picture (caller releases); null with
// |error| when librsvg refuses it.
vistrel::Image* renderSvg(const std::string& svg, int width, int height, std::string* error);

}  // namespace fenn_assets

#endif  // TOOLS_ASSET_PACK_SVG_ART_H_
