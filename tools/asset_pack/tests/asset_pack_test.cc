// The asset pack: the manifest reader refuses what is malformed or unsafe,
// templates are filled in and drawn (or fail by name), every manifest name
// resolves in the pack at its size and kind, the pack is the same bytes each
// time, and the card sheet loads as an atlas with legible, correctly
// coloured faces.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"
#include "tools/asset_pack/asset_manifest.h"
#include "tools/asset_pack/pack_builder.h"
#include "tools/asset_pack/svg_art.h"

namespace fenn_assets {
namespace {

TEST(AssetManifestTest, RefusesMalformedAndUnsafeLines) {
  std::vector<AssetEntry> entries;
  std::string error;
  ASSERT_TRUE(parseManifest("# comment\n\nA/b.png | 10 | 20 | picture | button fill=gold\nc_Mask.png|5|5|mask|mask\n"
                            "d.png | 8 | 8 | ring | ring\nf.ttf | 0 | 0 | font | /x/f.ttf\n"
                            "e.png | 30 | 12 | nineslice | bar inset=4\ncards.plist | 64 | 64 | atlas\n",
                            &entries, &error))
      << error;
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].packPath(), "A/b.png");
  EXPECT_EQ(entries[0].art, "button");
  EXPECT_EQ(entries[0].params.at("fill"), "gold");
  EXPECT_EQ(entries[1].packPath(), "Common/c_Mask.png");
  EXPECT_EQ(entries[1].kind, AssetEntry::Kind::MASK);
  EXPECT_EQ(entries[2].kind, AssetEntry::Kind::RING);
  EXPECT_EQ(entries[3].source, "/x/f.ttf");
  EXPECT_EQ(entries[4].kind, AssetEntry::Kind::NINESLICE);
  EXPECT_EQ(entries[4].inset, 4);
  EXPECT_EQ(entries[5].kind, AssetEntry::Kind::ATLAS);
  const char* bad[] = {
      "a.png | 10 | 10\n",                       // too few fields
      "a.png | 10 | x | picture | bar\n",        // not a number
      "a.png | 0 | 10 | picture | bar\n",        // empty picture
      "a.png | 100000 | 10 | picture | bar\n",   // absurd size
      "a.png | 10 | 10 | sound | bar\n",         // unknown kind
      "../a.png | 10 | 10 | picture | bar\n",    // climbs out
      "/etc/a.png | 10 | 10 | picture | bar\n",  // absolute
      "f.ttf | 0 | 0 | font\n",                  // font without source
      "a.png | 10 | 10 | picture\n",             // picture without art
      "a.png | 10 | 10 | picture | fill=red\n",  // parameters without template
      "a.png | 10 | 10 | picture | ../x\n",      // template outside the art
      "a.png | 10 | 10 | picture | bar red\n",   // parameter without a value
      "a.png | 30 | 12 | nineslice | bar\n",     // nine-slice without inset
      "a.png | 30 | 12 | nineslice | bar inset=6\n",  // no middle left
      "a.png | 30 | 12 | nineslice | bar inset=x\n",
  };
  for (const char* line : bad) {
    EXPECT_FALSE(parseManifest(std::string("ok.png | 1 | 1 | picture | bar\n") + line, &entries, &error)) << line;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

TEST(AssetPackTest, EveryNameResolvesAtItsSize) {
  vistrel::testing::ScopedEngine engine;
  std::vector<AssetEntry> entries;
  std::string error;
  ASSERT_TRUE(readManifest(FENN_ASSET_MANIFEST, &entries, &error)) << error;
  ASSERT_GT(entries.size(), 200u);
  vistrel::FileUtils* files = vistrel::FileUtils::getInstance();
  files->setDefaultResourceRootPath(FENN_ASSET_DIR);
  files->setSearchPaths({"Common", "fonts"});
  for (const AssetEntry& entry : entries) {
    const std::string path = files->fullPathForFilename(entry.name);
    ASSERT_FALSE(path.empty()) << entry.name;
    if (entry.kind == AssetEntry::Kind::FONT) {
      EXPECT_TRUE(vistrel::FontCache::getInstance()->isLoadable(entry.name)) << entry.name;
      continue;
    }
    if (entry.kind == AssetEntry::Kind::ATLAS) continue;
    vistrel::Image image;
    ASSERT_TRUE(image.initWithImageFile(path)) << entry.name;
    EXPECT_EQ(image.getWidth(), entry.width) << entry.name;
    EXPECT_EQ(image.getHeight(), entry.height) << entry.name;
    const bool jpeg = entry.name.size() > 4 && entry.name.substr(entry.name.size() - 4) == ".jpg";
    EXPECT_EQ(image.getFileType(), jpeg ? vistrel::Image::Format::JPG : vistrel::Image::Format::PNG) << entry.name;
    if (entry.kind == AssetEntry::Kind::MASK) {
      // Opaque in the middle, transparent in the corners.
      const unsigned char* px = image.getData();
      const size_t centre = (static_cast<size_t>(entry.height / 2) * entry.width + entry.width / 2) * 4;
      EXPECT_EQ(px[centre + 3], 255) << entry.name;
      EXPECT_EQ(px[3], 0) << entry.name;
    }
    if (entry.kind == AssetEntry::Kind::RING) {
      // A rim or a halo: drawn in the top quarter of the middle column,
      // clear in the middle and the corners, so that what it is drawn over
      // shows through.
      const unsigned char* px = image.getData();
      const size_t centre = (static_cast<size_t>(entry.height / 2) * entry.width + entry.width / 2) * 4;
      int top = 0;
      for (int y = 0; y < entry.height / 4; ++y) {
        top = std::max<int>(top, px[(static_cast<size_t>(y) * entry.width + entry.width / 2) * 4 + 3]);
      }
      EXPECT_EQ(px[centre + 3], 0) << entry.name;
      EXPECT_EQ(px[3], 0) << entry.name;
      EXPECT_GT(top, 100) << entry.name;
    }
    if (entry.kind == AssetEntry::Kind::NINESLICE) {
      // The engine cuts a nine-slice picture at a third of each side: the
      // art's corners must lie within that, or they would be stretched.
      EXPECT_GE(entry.inset, 1) << entry.name;
      EXPECT_LE(entry.inset, std::min(entry.width, entry.height) / 3.0) << entry.name;
    }
  }
}

TEST(AssetPackTest, CardSheetIsARealAtlas) {
  vistrel::testing::ScopedEngine engine;
  vistrel::FileUtils* files = vistrel::FileUtils::getInstance();
  files->setDefaultResourceRootPath(FENN_ASSET_DIR);
  files->setSearchPaths({"Common"});
  vistrel::SpriteFrameCache* cache = vistrel::SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFile("cards.plist");
  EXPECT_EQ(cache->getSpriteFrameCount(), 54u);
  int rotated = 0;
  for (const char* suit : {"Club_", "Diamond_", "Heart_", "Spade_"}) {
    for (int value = 1; value <= 13; ++value) {
      const std::string name = suit + std::to_string(value) + ".png";
      vistrel::SpriteFrame* frame = cache->getSpriteFrameByName(name);
      ASSERT_NE(frame, nullptr) << name;
      ASSERT_NE(frame->getTexture(), nullptr) << name;
      if (frame->isRotated()) ++rotated;
    }
  }
  EXPECT_GT(rotated, 0);
  for (const char* name : {"Card_background.png", "Card_joker.png"}) EXPECT_NE(cache->getSpriteFrameByName(name), nullptr);

  // The ink of a face: red for hearts and diamonds, dark for the others,
  // whether the frame is stored rotated or not.
  auto ink = [](const std::string& name) {
    vistrel::Sprite* card = vistrel::Sprite::createWithSpriteFrameName(name);
    card->setAnchorPoint(vistrel::Vec2(0, 0));
    vistrel::Renderer renderer(card->getContentSize(), 1);
    renderer.render(card);
    long red = 0, dark = 0;
    for (int y = 0; y < renderer.getPixelsHigh(); ++y) {
      for (int x = 0; x < renderer.getPixelsWide(); ++x) {
        const vistrel::Color4B p = renderer.pixelAt(x, y);
        if (p.r > 150 && p.g < 80 && p.b < 80) ++red;
        if (p.r < 60 && p.g < 60 && p.b < 60) ++dark;
      }
    }
    return std::make_pair(red, dark);
  };
  for (const char* name : {"Heart_1.png", "Diamond_12.png", "Heart_5.png"}) {
    const auto [red, dark] = ink(name);
    EXPECT_GT(red, 200) << name;
    EXPECT_LT(dark, 50) << name;
  }
  for (const char* name : {"Spade_1.png", "Club_13.png", "Club_5.png"}) {
    const auto [red, dark] = ink(name);
    EXPECT_EQ(red, 0) << name;
    EXPECT_GT(dark, 200) << name;
  }

  // Clearing both caches (as the return to the foreground does) leaves the
  // shown cards drawable, and the sheet loads again afresh.
  vistrel::Sprite* shown = vistrel::Sprite::createWithSpriteFrameName("Heart_1.png");
  shown->retain();
  vistrel::Director::getInstance()->getTextureCache()->removeAllTextures();
  cache->removeSpriteFrames();
  EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
  EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("cards.plist"));
  ASSERT_NE(shown->getTexture(), nullptr);
  EXPECT_TRUE(shown->getTexture()->hasPixels());
  cache->addSpriteFramesWithFile("cards.plist");
  EXPECT_EQ(cache->getSpriteFrameCount(), 54u);
  EXPECT_NE(cache->getSpriteFrameByName("Heart_1.png")->getTexture(), shown->getTexture());
  shown->release();
}

TEST(SvgArtTest, FillsInValuesAndExpressions) {
  ArtValues values;
  std::string error, out;
  ASSERT_TRUE(parseValues("# look\nradius = 14\ngold = #e9b640\nfill = gold\n\nheart = <path d=\"M0 0\"/>\n", &values,
                          &error))
      << error;
  ASSERT_TRUE(fillTemplate("<r rx=\"{{radius}}\" f=\"{{fill}}\" x=\"{{ (w - 2*radius) / 3 }}\" m=\"{{min(w, 5) - -1}}\">{{heart}}",
                           ArtValues{{"radius", "14"}, {"gold", "#e9b640"}, {"fill", "gold"}, {"w", "100"},
                                     {"heart", "<path/>"}},
                           &out, &error))
      << error;
  EXPECT_EQ(out, "<r rx=\"14\" f=\"#e9b640\" x=\"24\" m=\"6\"><path/>");
  for (const char* bad : {"{{nothing}}", "{{w +}}", "{{w / 0}}", "{{gold * 2}}", "{{ w"}) {
    EXPECT_FALSE(fillTemplate(bad, values, &out, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_FALSE(parseValues("radius 14\n", &values, &error));
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

TEST(SvgArtTest, DrawsAndRefuses) {
  std::string error;
  vistrel::Image* image = renderSvg(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"4\"><rect x=\"4\" width=\"4\" height=\"4\" "
      "fill=\"#ff0000\" fill-opacity=\"0.5\"/></svg>",
      8, 4, &error);
  ASSERT_NE(image, nullptr) << error;
  const unsigned char* px = image->getData();
  EXPECT_EQ(px[3], 0);  // clear on the left
  // Straight, not premultiplied, colour on the right.
  EXPECT_EQ(px[(1 * 8 + 6) * 4 + 0], 255);
  EXPECT_NEAR(px[(1 * 8 + 6) * 4 + 3], 128, 1);
  image->release();
  EXPECT_EQ(renderSvg("<svg><rect", 8, 8, &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(renderSvg("<svg/>", 0, 8, &error), nullptr);
}

// A temporary folder, removed at the end.
class TempDir {
 public:
  TempDir() {
    path_ = std::filesystem::temp_directory_path() / ("asset_pack_test_" + std::to_string(::getpid()) + "_" +
                                                      std::to_string(counter_++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

std::map<std::string, std::string> readTree(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
    if (!item.is_regular_file()) continue;
    std::ifstream in(item.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[std::filesystem::relative(item.path(), root).string()] = bytes.str();
  }
  return files;
}

TEST(PackBuilderTest, SameBytesEveryTime) {
  TempDir first, second;
  std::vector<std::string> errors;
  PackOptions options;
  options.manifest = FENN_ASSET_MANIFEST;
  options.art = FENN_ASSET_ART;
  options.out = first.path().string();
  ASSERT_TRUE(buildPack(options, &errors)) << (errors.empty() ? "" : errors.front());
  options.out = second.path().string();
  ASSERT_TRUE(buildPack(options, &errors)) << (errors.empty() ? "" : errors.front());
  const auto a = readTree(first.path()), b = readTree(second.path());
  ASSERT_GT(a.size(), 200u);
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, bytes] : a) EXPECT_TRUE(b.count(name) && b.at(name) == bytes) << name;
}

TEST(PackBuilderTest, ABrokenTemplateFailsByName) {
  TempDir art, out;
  std::filesystem::copy(FENN_ASSET_ART, art.path(), std::filesystem::copy_options::recursive);
  {
    std::ofstream broken(art.path() / "broken.svg");
    broken << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{{w}}\"><rect</svg>";
    std::ofstream unknown(art.path() / "unknown.svg");
    unknown << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{{w}}\" fill=\"{{no_such_colour}}\"/>";
    std::ofstream manifest(out.path() / "manifest.txt");
    manifest << "good.png | 20 | 10 | picture | button fill=red\n"
                "a.png | 10 | 10 | picture | broken\n"
                "b.png | 10 | 10 | picture | unknown\n"
                "c.png | 10 | 10 | picture | missing\n";
  }
  PackOptions options;
  options.manifest = (out.path() / "manifest.txt").string();
  options.art = art.path().string();
  options.out = (out.path() / "pack").string();
  std::vector<std::string> errors;
  EXPECT_FALSE(buildPack(options, &errors));
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("template broken.svg"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("template unknown.svg"), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("no_such_colour"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("template missing.svg"), std::string::npos) << errors[2];
  EXPECT_NE(errors[2].find("line 4"), std::string::npos) << errors[2];
  EXPECT_TRUE(std::filesystem::exists(out.path() / "pack/Common/good.png"));
}

TEST(PackBuilderTest, LabelsWriteTheNameInTheCorner) {
  AssetEntry entry;
  entry.name = "HomeScreen/Button_1.png";
  entry.width = 200;
  entry.height = 70;
  entry.art = "button";
  std::string error;
  vistrel::Image* plain = drawEntry(entry, FENN_ASSET_ART, false, &error);
  vistrel::Image* labelled = drawEntry(entry, FENN_ASSET_ART, true, &error);
  ASSERT_NE(plain, nullptr) << error;
  ASSERT_NE(labelled, nullptr) << error;
  // The two differ in the top left corner only.
  int corner = 0, elsewhere = 0;
  for (int y = 0; y < 70; ++y) {
    for (int x = 0; x < 200; ++x) {
      const size_t i = (static_cast<size_t>(y) * 200 + x) * 4;
      if (plain->getData()[i] == labelled->getData()[i]) continue;
      (x < 120 && y < 20 ? corner : elsewhere)++;
    }
  }
  EXPECT_GT(corner, 20);
  EXPECT_EQ(elsewhere, 0);
  plain->release();
  labelled->release();
}

}  // namespace
}  // namespace fenn_assets
