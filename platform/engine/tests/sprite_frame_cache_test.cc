// The sprite-frame cache, the texture cache and the director's purge of
// cached data, on atlas files written to the test's own directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/vistrel.h"

namespace vistrel {
namespace {

void writeFile(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// A real PNG file of |width| x |height| opaque grey pixels.
std::string pngFile(uint32_t width, uint32_t height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 128);
  Image image;
  image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), static_cast<int>(width),
                        static_cast<int>(height));
  const std::vector<uint8_t> png = image.encode(Image::Format::PNG);
  return std::string(png.begin(), png.end());
}

std::string plist(const std::string& frames, const std::string& metadata) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\"><dict>\n<key>frames</key><dict>" +
         frames + "</dict>\n<key>metadata</key><dict>" + metadata + "</dict></dict></plist>\n";
}

// Two frames in the layout with "frame", one in the layout with
// "textureRect"; the atlas image is named by realTextureFileName. Keys
// follow booleans on purpose.
const std::string kCards = plist(
    "<key>Card_background.png</key><dict>"
    "<key>frame</key><string>{{2,4},{50,70}}</string>"
    "<key>offset</key><string>{1,-2}</string>"
    "<key>sourceColorRect</key><string>{{0,0},{50,70}}</string>"
    "<key>rotated</key><true/>"
    "<key>sourceSize</key><string>{52,74}</string></dict>"
    "<key>h_1.png</key><dict>"
    "<key>frame</key><string>{{54,4},{50,70}}</string>"
    "<key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><false/>"
    "<key>sourceSize</key><string>{50,70}</string></dict>"
    "<key>s_13.png</key><dict>"
    "<key>aliases</key><array/>"
    "<key>spriteOffset</key><string>{0.5,0}</string>"
    "<key>spriteSize</key><string>{40,60}</string>"
    "<key>spriteSourceSize</key><string>{41,60}</string>"
    "<key>textureRotated</key><false/>"
    "<key>textureRect</key><string>{{106, 4}, {40, 60}}</string></dict>",
    "<key>format</key><integer>2</integer>"
    "<key>realTextureFileName</key><string>cards.png</string>"
    "<key>size</key><string>{256,128}</string>"
    "<key>textureFileName</key><string>cards_old.png</string>");

class SpriteFrameCacheTest : public ::testing::Test {
 protected:
  SpriteFrameCacheTest() {
    root_ = engine_.writablePath() + "res/";
    FileUtils::getInstance()->setDefaultResourceRootPath(root_);
    FileUtils::getInstance()->setSearchPaths({"Common"});
  }
  ~SpriteFrameCacheTest() override {
    FileUtils::getInstance()->setSearchPaths({});
    FileUtils::getInstance()->setDefaultResourceRootPath(previous_root_);
  }

  SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
  TextureCache* textures() { return Director::getInstance()->getTextureCache(); }

  testing::ScopedEngine engine_;
  std::string previous_root_ = FileUtils::getInstance()->getDefaultResourceRootPath();
  std::string root_;
};

TEST_F(SpriteFrameCacheTest, LoadsBothFrameLayoutsAndTheAtlasTexture) {
  writeFile(root_ + "Common/cards.plist", kCards);
  writeFile(root_ + "Common/cards.png", pngFile(256, 128));
  cache()->addSpriteFramesWithFile("cards.plist");
  EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("cards.plist"));
  EXPECT_EQ(cache()->getSpriteFrameCount(), 3u);

  SpriteFrame* back = cache()->getSpriteFrameByName("Card_background.png");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getName(), "Card_background.png");
  EXPECT_EQ(back->getRect(), Rect(2, 4, 50, 70));
  EXPECT_TRUE(back->isRotated());
  EXPECT_EQ(back->getOffset(), Vec2(1, -2));
  EXPECT_EQ(back->getOriginalSize(), Size(52, 74));
  EXPECT_EQ(back->getTextureName(), "cards.png");

  SpriteFrame* king = cache()->getSpriteFrameByName("s_13.png");
  ASSERT_NE(king, nullptr);
  EXPECT_EQ(king->getRect(), Rect(106, 4, 40, 60));
  EXPECT_FALSE(king->isRotated());
  EXPECT_EQ(king->getOffset(), Vec2(0.5f, 0));
  EXPECT_EQ(king->getOriginalSize(), Size(41, 60));

  // Every frame shares the one cached atlas texture, sized from its header.
  Texture2D* atlas = textures()->getTextureForKey("Common/cards.png");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(back->getTexture(), atlas);
  EXPECT_EQ(king->getTexture(), atlas);
  EXPECT_EQ(atlas->getPath(), root_ + "Common/cards.png");
  EXPECT_EQ(atlas->getContentSize(), Size(256, 128));

  EXPECT_EQ(cache()->getSpriteFrameByName("d_2.png"), nullptr);
  EXPECT_EQ(cache()->getSpriteFrameByName(""), nullptr);
}

TEST_F(SpriteFrameCacheTest, MissingAtlasImageStillGivesFrames) {
  writeFile(root_ + "cards.plist", kCards);
  clearLogLines();
  cache()->addSpriteFramesWithFile("cards.plist");
  ASSERT_NE(cache()->getSpriteFrameByName("h_1.png"), nullptr);
  EXPECT_EQ(cache()->getSpriteFrameByName("h_1.png")->getTexture(), nullptr);
  EXPECT_EQ(textures()->getTextureCount(), 0u);
  ASSERT_FALSE(getLogLines().empty());
  EXPECT_NE(getLogLines().back().find("cards.png"), std::string::npos);
}

TEST_F(SpriteFrameCacheTest, AtlasImageDefaultsToTheListsName) {
  writeFile(root_ + "deck.plist",
            plist("<key>a.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>", ""));
  writeFile(root_ + "deck.png", pngFile(8, 8));
  cache()->addSpriteFramesWithFile("deck.plist");
  SpriteFrame* frame = cache()->getSpriteFrameByName("a.png");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getTextureName(), "deck.png");
  EXPECT_EQ(frame->getOriginalSize(), Size(8, 8));  // no sourceSize: the rect's size
  ASSERT_NE(frame->getTexture(), nullptr);
  EXPECT_EQ(frame->getTexture()->getPixelsWide(), 8);
}

TEST_F(SpriteFrameCacheTest, UnusedFramesGoAndRetainedOnesStay) {
  writeFile(root_ + "Common/cards.plist", kCards);
  writeFile(root_ + "Common/cards.png", pngFile(256, 128));
  cache()->addSpriteFramesWithFile("cards.plist");
  SpriteFrame* held = cache()->getSpriteFrameByName("h_1.png");
  held->retain();  // as a sprite showing it would

  cache()->removeUnusedSpriteFrames();
  EXPECT_EQ(cache()->getSpriteFrameCount(), 1u);
  EXPECT_EQ(cache()->getSpriteFrameByName("h_1.png"), held);
  EXPECT_EQ(cache()->getSpriteFrameByName("Card_background.png"), nullptr);
  // Frames of the atlas left the cache, so loading it again is not skipped.
  EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("cards.plist"));

  // The held frame keeps the atlas texture through a purge.
  Director::getInstance()->purgeCachedData();
  ASSERT_NE(textures()->getTextureForKey("Common/cards.png"), nullptr);

  cache()->addSpriteFramesWithFile("cards.plist");
  EXPECT_EQ(cache()->getSpriteFrameCount(), 3u);
  EXPECT_EQ(cache()->getSpriteFrameByName("h_1.png"), held);  // a cached frame is kept
  EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("cards.plist"));

  cache()->removeSpriteFrameByName("h_1.png");
  EXPECT_EQ(cache()->getSpriteFrameByName("h_1.png"), nullptr);
  EXPECT_EQ(held->getReferenceCount(), 1u);
  EXPECT_EQ(held->getName(), "h_1.png");
  held->release();

  // With no frame holding it any more, a purge frees the texture.
  cache()->removeUnusedSpriteFrames();
  Director::getInstance()->purgeCachedData();
  EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
  EXPECT_EQ(textures()->getTextureForKey("Common/cards.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, BrokenOrMissingListsLoadNothing) {
  const std::string good_frame = "<key>a.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>";
  std::string deep;
  for (int i = 0; i < 100; ++i) deep += "<array>";
  for (int i = 0; i < 100; ++i) deep += "</array>";
  const struct {
    const char* what;
    std::string content;
  } kCases[] = {
      {"empty file", ""},
      {"not XML", "frames = a.png"},
      {"cut short", plist(good_frame, "").substr(0, 200)},
      {"not a property list", "<html><body/></html>"},
      {"top value is no dict", "<plist><array/></plist>"},
      {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
      {"frames is no dict", "<plist><dict><key>frames</key><string>a.png</string></dict></plist>"},
      {"value without key", "<plist><dict><string>x</string><key>frames</key><dict/></dict></plist>"},
      {"key without value", "<plist><dict><key>frames</key></dict></plist>"},
      {"element inside a string", plist("<key>a.png</key><dict><key>frame</key><string><b/></string></dict>", "")},
      {"two top values", "<plist><dict/><dict/></plist>"},
      {"nested too deeply", "<plist><dict><key>frames</key><dict/><key>x</key>" + deep + "</dict></plist>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    writeFile(root_ + "broken.plist", c.content);
    clearLogLines();
    cache()->addSpriteFramesWithFile("broken.plist");
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("broken.plist"));
    ASSERT_FALSE(getLogLines().empty());
    EXPECT_NE(getLogLines().back().find("broken.plist"), std::string::npos);
  }

  clearLogLines();
  cache()->addSpriteFramesWithFile("absent.plist");
  EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
  EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("absent.plist"));
  ASSERT_FALSE(getLogLines().empty());
  EXPECT_NE(getLogLines().back().find("absent.plist"), std::string::npos);
}

TEST_F(SpriteFrameCacheTest, MalformedFramesAreSkipped) {
  writeFile(root_ + "mixed.plist",
            plist("<key>bad_rect.png</key><dict><key>frame</key><string>{{0,0},{8}}</string></dict>"
                  "<key>no_rect.png</key><dict><key>rotated</key><false/></dict>"
                  "<key>not_a_dict.png</key><string>{{0,0},{8,8}}</string>"
                  "<key>good.png</key><dict><key>frame</key><string>{{1,2},{3,4}}</string>"
                  "<key>offset</key><string>{x,y}</string></dict>",
                  ""));
  cache()->addSpriteFramesWithFile("mixed.plist");
  EXPECT_EQ(cache()->getSpriteFrameCount(), 1u);
  ASSERT_NE(cache()->getSpriteFrameByName("good.png"), nullptr);
  EXPECT_EQ(cache()->getSpriteFrameByName("good.png")->getOffset(), Vec2());  // malformed: default
  EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("mixed.plist"));
}

TEST_F(SpriteFrameCacheTest, TextureCacheDecodesImagesAndKeepsUsedTextures) {
  writeFile(root_ + "Common/Splash.png", pngFile(960, 640));
  writeFile(root_ + "photo.jpg", "\xff\xd8\xff\xe0 not a png");
  writeFile(root_ + "short.png", std::string("\x89PNG\r\n\x1a\n", 8));

  Texture2D* splash = textures()->addImage("Splash.png");
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->getPixelsWide(), 960);
  EXPECT_EQ(splash->getPixelsHigh(), 640);
  EXPECT_EQ(textures()->addImage(root_ + "Common/Splash.png"), splash);  // one texture per file
  EXPECT_EQ(textures()->getTextureForKey(root_ + "Common/Splash.png"), splash);

  EXPECT_TRUE(splash->hasPixels());
  // A corrupt picture is refused and logged, and nothing is cached for it.
  for (const char* name : {"photo.jpg", "short.png", "absent.png"}) {
    clearLogLines();
    EXPECT_EQ(textures()->addImage(name), nullptr) << name;
    EXPECT_EQ(textures()->getTextureForKey(name), nullptr) << name;
    EXPECT_FALSE(getLogLines().empty()) << name;
  }
  EXPECT_EQ(textures()->getTextureCount(), 1u);

  splash->retain();
  textures()->removeUnusedTextures();
  EXPECT_EQ(textures()->getTextureCount(), 1u);
  EXPECT_EQ(textures()->getTextureForKey("Splash.png"), splash);
  splash->release();
  textures()->removeUnusedTextures();
  EXPECT_EQ(textures()->getTextureCount(), 0u);
}

}  // namespace
}  // namespace vistrel
