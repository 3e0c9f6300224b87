// The placeholder asset pack: the manifest reader refuses what is
// malformed or unsafe, every manifest name resolves in the pack at its size,
// and the card sheet loads as an atlas with legible, correctly coloured faces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"
#include "tools/asset_pack/asset_manifest.h"
#include "tools/asset_pack/placeholder.h"

namespace fenn_assets {
namespace {

TEST(AssetManifestTest, RefusesMalformedAndUnsafeLines) {
  std::vector<AssetEntry> entries;
  std::string error;
  ASSERT_TRUE(parseManifest("# comment\n\nA/b.png | 10 | 20 | picture\nc_Mask.png|5|5|mask\n"
                            "d.png | 8 | 8 | ring\nf.ttf | 0 | 0 | font | /x/f.ttf\n",
                            &entries, &error))
      << error;
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].packPath(), "A/b.png");
  EXPECT_EQ(entries[1].packPath(), "Common/c_Mask.png");
  EXPECT_EQ(entries[1].kind, AssetEntry::Kind::MASK);
  EXPECT_EQ(entries[2].kind, AssetEntry::Kind::RING);
  EXPECT_EQ(entries[3].source, "/x/f.ttf");
  const char* bad[] = {
      "a.png | 10 | 10\n",                 // too few fields
      "a.png | 10 | x | picture\n",        // not a number
      "a.png | 0 | 10 | picture\n",        // empty picture
      "a.png | 100000 | 10 | picture\n",   // absurd size
      "a.png | 10 | 10 | sound\n",         // unknown kind
      "../a.png | 10 | 10 | picture\n",    // climbs out
      "/etc/a.png | 10 | 10 | picture\n",  // absolute
      "f.ttf | 0 | 0 | font\n",            // font without source
  };
  for (const char* line : bad) {
    EXPECT_FALSE(parseManifest(std::string("ok.png | 1 | 1 | picture\n") + line, &entries, &error)) << line;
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
      // A rim: drawn at the middle of the top edge, clear in the middle and
      // the corners, so that what it is drawn over shows through.
      const unsigned char* px = image.getData();
      const size_t centre = (static_cast<size_t>(entry.height / 2) * entry.width + entry.width / 2) * 4;
      const size_t top = (static_cast<size_t>(1) * entry.width + entry.width / 2) * 4;
      EXPECT_EQ(px[centre + 3], 0) << entry.name;
      EXPECT_EQ(px[3], 0) << entry.name;
      EXPECT_EQ(px[top + 3], 255) << entry.name;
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

TEST(PlaceholderTest, ColourFollowsTheNameAndSizesAreChecked) {
  EXPECT_EQ(colorForName("HomeScreen/Play.png"), colorForName("HomeScreen/Play.png"));
  EXPECT_FALSE(colorForName("HomeScreen/Play.png") == colorForName("HomeScreen/Shop.png"));
  EXPECT_EQ(paintPlaceholder("a.png", 0, 10), nullptr);
  EXPECT_EQ(paintPlaceholder("a.png", 10, kMaxAssetSide + 1), nullptr);
  EXPECT_EQ(paintMask(-1, 10), nullptr);
}

}  // namespace
}  // namespace fenn_assets
