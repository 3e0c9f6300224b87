// The asset manifest reader.
#include "tools/asset_pack/asset_manifest.h"

#include <fstream>
#include <sstream>

namespace fenn_assets {

// Turns manifest text into a list of checked entries, stopping at the first bad line. readManifest
// loads the file and hands its text to parseManifest, which cuts each line at '|', trims the cells
// and validates them by kind. Fonts and atlases are stored early; the other kinds go on to have
// their art words and parameters read. When a line fails, |entries| keeps those accepted before
// it, so callers must go by the returned bool.
std::string trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  const size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

namespace {

bool parseSide(const std::string& text, int* value) {
  // Six digits at most keep the value within int (999999), so the sum below cannot overflow. Signs
  // and blanks fail the digit check, and |value| is written only on success.
  if (text.empty() || text.size() > 6) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *value = v;
  return true;
}

// True when |name| stays inside the pack.
bool isSafeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  std::stringstream parts(name);
  std::string part;
  while (std::getline(parts, part, '/')) {
    if (part.empty() || part == "." || part == "..") return false;
  }
  // getline yields no empty part after a final slash, so "a/" passes the loop and is caught here.
  return name.back() != '/';
}

}  // namespace

std::string AssetEntry::packPath() const {
  // "Play.png" becomes "Common/Play.png", while "HomeScreen/Play.png" stays as it is.
  return name.find('/') == std::string::npos ? "Common/" + name : name;
}

bool parseManifest(const std::string& text, std::vector<AssetEntry>* entries, std::string* error) {
  entries->clear();
  std::stringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    *error = "manifest line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(lines, line)) {
    // Skipped lines count too, so that errors and entry.line match the line in the file.
    ++number;
    const std::string content = trim(line);
    if (content.empty() || content[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream cells(content);
    std::string cell;
    while (std::getline(cells, cell, '|')) fields.push_back(trim(cell));
    // A '|' at the very end adds no field, because getline gives no empty last cell; an empty cell
    // in the middle does count.
    if (fields.size() < 4 || fields.size() > 5) return fail("expected name | width | height | kind [| art]");
    AssetEntry entry;
    entry.line = number;
    entry.name = fields[0];
    if (!isSafeName(entry.name)) return fail("a name must be a relative path inside the pack");
    if (!parseSide(fields[1], &entry.width) || !parseSide(fields[2], &entry.height)) {
      return fail("width and height are whole numbers");
    }
    const std::string& kind = fields[3];
    if (kind == "picture") {
      entry.kind = AssetEntry::Kind::PICTURE;
    } else if (kind == "nineslice") {
      entry.kind = AssetEntry::Kind::NINESLICE;
    } else if (kind == "ring") {
      entry.kind = AssetEntry::Kind::RING;
    } else if (kind == "mask") {
      entry.kind = AssetEntry::Kind::MASK;
    } else if (kind == "atlas") {
      entry.kind = AssetEntry::Kind::ATLAS;
    } else if (kind == "font") {
      entry.kind = AssetEntry::Kind::FONT;
    } else {
      return fail("unknown kind \"" + kind + "\"");
    }
    const std::string art = fields.size() == 5 ? fields[4] : "";
    // Fonts leave before the size check: their width and height must be numbers, but 0 is
    // accepted.
    if (entry.kind == AssetEntry::Kind::FONT) {
      if (art.empty()) return fail("a font needs its source file");
      entry.source = art;
      entries->push_back(std::move(entry));
      continue;
    }
    if (entry.width < 1 || entry.height < 1 || entry.width > kMaxAssetSide || entry.height > kMaxAssetSide) {
      return fail("a picture's size must lie within 1 to " + std::to_string(kMaxAssetSide));
    }
    if (entry.kind == AssetEntry::Kind::ATLAS) {
      entries->push_back(std::move(entry));
      continue;
    }
    std::stringstream words(art);
    std::string word;
    while (words >> word) {
      if (entry.art.empty()) {
        if (word.find('=') != std::string::npos || !isSafeName(word)) return fail("a picture's art starts with its template");
        entry.art = word;
        continue;
      }
      const size_t equals = word.find('=');
      if (equals == std::string::npos || equals == 0) return fail("parameters are key=value");
      // The cut is at the first '=', so "fill=a=b" gives fill the value "a=b". A repeated key
      // keeps its last value.
      entry.params[word.substr(0, equals)] = word.substr(equals + 1);
    }
    if (entry.art.empty()) return fail("a picture needs its template");
    if (entry.kind == AssetEntry::Kind::NINESLICE) {
      auto inset = entry.params.find("inset");
      // The two insets must leave at least one pixel between them: at width 20, inset 9 passes (18
      // < 20) and inset 10 fails.
      if (inset == entry.params.end() || !parseSide(inset->second, &entry.inset) || entry.inset < 1 ||
          2 * entry.inset >= entry.width || 2 * entry.inset >= entry.height) {
        return fail("a nine-slice picture needs an inset=N that leaves a middle inside it");
      }
    }
    entries->push_back(std::move(entry));
  }
  return true;
}

bool readManifest(const std::string& path, std::vector<AssetEntry>* entries, std::string* error) {
  // Opened as bytes; trim() removes the carriage return of a Windows line ending.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parseManifest(text.str(), entries, error);
}

}  // namespace fenn_assets
