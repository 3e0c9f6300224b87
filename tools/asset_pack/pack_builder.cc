// The pack builder.
#include "tools/asset_pack/pack_builder.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/director.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/ref.h"
#include "tools/asset_pack/card_sheet.h"
#include "tools/asset_pack/svg_art.h"

namespace fenn_assets {

namespace {

namespace fs = std::filesystem;

// Makes the files of the asset pack, one manifest entry after another. buildPack() reads the
// manifest, picks a way to make each entry by its kind and goes on after a failure, collecting one
// message for each entry that was not made. Drawn kinds go through drawEntry(), which merges
// values from several sources, fills the SVG template with them and renders it, and then
// saveImage(), which writes the picture and releases it. Atlases come from CardSheet, and fonts
// are copied.
bool readText(const fs::path& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  *text = buffer.str();
  return true;
}

bool writeText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a failed last write shows in the state returned below.
  out.close();
  return static_cast<bool>(out);
}

std::string baseName(const std::string& name) {
  // "HomeScreen/Play.png" gives "Play". Without a slash, npos + 1 wraps to 0 and the whole name is
  // kept; a leading dot is not taken as the start of an extension.
  std::string base = name.substr(name.find_last_of('/') + 1);
  const size_t dot = base.find_last_of('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  return base;
}

std::string escapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A template's own defaults: "<!-- params: key=value ... -->".
void readDefaults(const std::string& svg, ArtValues* values) {
  const size_t start = svg.find("<!-- params:");
  if (start == std::string::npos) return;
  const size_t end = svg.find("-->", start);
  // 12 is the length of "<!-- params:". Only the first such comment is read.
  std::stringstream words(svg.substr(start + 12, end - start - 12));
  std::string word;
  while (words >> word) {
    const size_t equals = word.find('=');
    if (equals != std::string::npos && equals > 0) (*values)[word.substr(0, equals)] = word.substr(equals + 1);
  }
}

fs::path artDir(const PackOptions& options) {
  // With no folder given, "assets/manifest.txt" leads to "assets/art".
  return options.art.empty() ? fs::path(options.manifest).parent_path() / "art" : fs::path(options.art);
}

bool saveImage(vistrel::Image* image, const fs::path& path) {
  if (image == nullptr) return false;
  const bool ok = image->saveToFile(path.string());
  // Released whether or not the write worked: this function takes over the caller's reference.
  image->release();
  return ok;
}

}  // namespace

vistrel::Image* drawEntry(const AssetEntry& entry, const std::string& art_dir, bool labels, std::string* error) {
  const std::string file = entry.art + ".svg";
  auto fail = [&](const std::string& why) -> vistrel::Image* {
    *error = "template " + file + ": " + why;
    return nullptr;
  };
  // Filled from the general to the particular: the palette and shapes, the template's defaults,
  // the manifest's parameters and last the size. Each of the last three replaces earlier values
  // under the same key.
  ArtValues values;
  std::string svg, reason;
  // The palette and the shared shapes, which every template may name.
  for (const char* common : {"palette.txt", "shapes.txt"}) {
    std::string text;
    if (!readText(fs::path(art_dir) / common, &text)) {
      *error = "cannot read " + (fs::path(art_dir) / common).string();
      return nullptr;
    }
    if (!parseValues(text, &values, &reason)) {
      *error = std::string(common) + " " + reason;
      return nullptr;
    }
  }
  if (!readText(fs::path(art_dir) / file, &svg)) return fail("cannot read it");
  readDefaults(svg, &values);
  for (const auto& [key, value] : entry.params) values[key] = value;
  // Set last, so that a "w=" or "h=" in the manifest cannot differ from the size passed to
  // renderSvg().
  values["w"] = std::to_string(entry.width);
  values["h"] = std::to_string(entry.height);
  std::string filled;
  if (!fillTemplate(svg, values, &filled, &reason)) return fail(reason);
  if (labels) {
    // The template drawn as a nested picture, the name over it.
    const std::string w = std::to_string(entry.width), h = std::to_string(entry.height);
    // A quarter of the height, held within 4 to 12: height 32 gives 8, 100 gives 12 and 10 gives
    // 4.
    const int size = std::max(4, std::min(12, entry.height / 4));
    filled = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\">" + filled +
             "<text x=\"3\" y=\"" + std::to_string(size + 2) + "\" font-family=\"DejaVu Sans\" font-weight=\"bold\" "
             "font-size=\"" + std::to_string(size) + "\" fill=\"#ffffff\" fill-opacity=\"0.6\" stroke=\"#000000\" "
             "stroke-opacity=\"0.4\" stroke-width=\"0.5\">" + escapeXml(baseName(entry.name)) + "</text></svg>";
  }
  vistrel::Image* image = renderSvg(filled, entry.width, entry.height, &reason);
  return image != nullptr ? image : fail(reason);
}

bool buildPack(const PackOptions& options, std::vector<std::string>* errors) {
  std::vector<AssetEntry> entries;
  std::string error;
  if (!readManifest(options.manifest, &entries, &error)) {
    errors->push_back(error);
    return false;
  }
  const std::string art = artDir(options).string();
  vistrel::Label::setMetrics(vistrel::Label::Metrics::FREETYPE);
  for (const AssetEntry& entry : entries) {
    const fs::path target = fs::path(options.out) / entry.packPath();
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    std::string why;
    bool made = false;
    switch (entry.kind) {
      case AssetEntry::Kind::PICTURE:
      case AssetEntry::Kind::NINESLICE:
      case AssetEntry::Kind::RING:
      case AssetEntry::Kind::MASK:
        made = saveImage(drawEntry(entry, art, options.labels, &why), target);
        // drawEntry() sets |why| whenever it returns null, so an empty one means that the drawing
        // worked and the save failed.
        if (!made && why.empty()) why = "cannot write " + target.string();
        break;
      case AssetEntry::Kind::ATLAS: {
        CardSheet sheet;
        if (!sheet.build(entry.width, entry.height)) {
          why = "the cards do not fit " + std::to_string(entry.width) + " x " + std::to_string(entry.height);
          break;
        }
        // "cards.plist" gets its picture beside it as "cards.png". The list names that file
        // without its folder and is written only once the picture is saved.
        const fs::path picture = fs::path(target).replace_extension(".png");
        made = sheet.image()->saveToFile(picture.string()) &&
               writeText(target, sheet.propertyList(picture.filename().string()));
        break;
      }
      case AssetEntry::Kind::FONT:
        // copy_file clears |ec| on success, so an error left by create_directories does not count.
        // A relative source is resolved against the working directory.
        fs::copy_file(entry.source, target, fs::copy_options::overwrite_existing, ec);
        made = !ec;
        if (ec) why = "cannot copy " + entry.source + ": " + ec.message();
        break;
    }
    if (!made) errors->push_back(entry.name + " (line " + std::to_string(entry.line) + ") not made: " + why);
    // Drawing nodes are autoreleased: free them as we go.
    vistrel::AutoreleasePool::getInstance()->clear();
  }
  // Judged by the list alone, so |errors| must be empty on entry for the result to speak of this
  // run.
  return errors->empty();
}

}  // namespace fenn_assets
