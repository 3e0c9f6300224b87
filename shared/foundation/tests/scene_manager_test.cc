// The scene level kept beside the director's scene stack, and the reload of
// the card sprite sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/director.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"
#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/scene_manager.h"

namespace {

// Checks a scene counter that moves with the director's scene changes, and an asset reload that
// clears unused frames and textures before reading the card sheet again. The level test steps a
// frame after each scene change, then compares the counter with the director. The reload tests
// write small atlases and images into a temporary resource root, fill the caches from them, call
// LoadAssets and look at what is left.
TEST(SceneManagerTest, LevelFollowsRunReplaceAndPop) {
  vistrel::testing::ScopedEngine engine;
  SceneManager* scenes = SceneManager::getInstance();
  // The manager is a shared instance, so its level may not start at zero. The checks below are
  // relative to this value.
  const int start = scenes->getCurrentSceneLevel();
  vistrel::Director* director = vistrel::Director::getInstance();

  vistrel::Scene* first = vistrel::Scene::create();
  scenes->runAScene(first);
  // The director switches scenes at the next frame, so one is stepped before the running scene is
  // read.
  engine.frames().stepFrame();
  EXPECT_EQ(director->getRunningScene(), first);
  EXPECT_EQ(scenes->getCurrentSceneLevel(), start + 1);

  vistrel::Scene* second = vistrel::Scene::create();
  scenes->addScene(second);
  engine.frames().stepFrame();
  EXPECT_EQ(director->getRunningScene(), second);
  // addScene replaces the running scene and does not push on top of it: the stack stays one deep
  // while the level rises to start + 2.
  EXPECT_EQ(director->getSceneStackDepth(), 1u);
  EXPECT_EQ(scenes->getCurrentSceneLevel(), start + 2);

  // Pops the only scene. The stack is then empty, yet the level falls by just one, to start + 1,
  // so level and depth are not the same number.
  scenes->removeScene(0);
  engine.frames().stepFrame();
  EXPECT_EQ(scenes->getCurrentSceneLevel(), start + 1);
  EXPECT_EQ(director->getSceneStackDepth(), 0u);
}

void writeFile(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // anything reads it.
  std::ofstream(path, std::ios::binary) << content;
}

// A small real PNG, for the decoding texture cache.
std::string png() {
  // Four bytes a pixel, 20480 in all. At 64 by 80 the image is large enough for the 50 by 70 frame
  // that the atlas describes.
  std::vector<uint8_t> pixels(64 * 80 * 4, 200);
  vistrel::Image image;
  image.initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 64, 80);
  const std::vector<uint8_t> bytes = image.encode(vistrel::Image::Format::PNG);
  return std::string(bytes.begin(), bytes.end());
}

// An atlas property list with one frame per name, all in |texture|.
std::string atlas(std::initializer_list<const char*> names, const char* texture) {
  std::string frames;
  for (const char* name : names) {
    // All frames share one rectangle, as the tests tell them apart by name and not by picture.
    frames += std::string("<key>") + name + "</key><dict><key>frame</key><string>{{0,0},{50,70}}</string>" +
              "<key>rotated</key><false/><key>sourceSize</key><string>{50,70}</string></dict>";
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" +
         frames + "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + texture +
         "</string></dict></dict></plist>\n";
}

class LoadAssetsTest : public ::testing::Test {
 protected:
  LoadAssetsTest() {
    root_ = engine_.writablePath() + "res/";
    vistrel::FileUtils::getInstance()->setDefaultResourceRootPath(root_);
  }
  // Puts the root back for later tests. Members are destroyed after this body, so the engine still
  // exists here.
  ~LoadAssetsTest() override { vistrel::FileUtils::getInstance()->setDefaultResourceRootPath(previous_root_); }

  vistrel::SpriteFrameCache* frames() { return vistrel::SpriteFrameCache::getInstance(); }
  vistrel::TextureCache* textures() { return vistrel::Director::getInstance()->getTextureCache(); }

  vistrel::testing::ScopedEngine engine_;
  // Declared after engine_ and initialized before the constructor's body changes the root, so it
  // holds the value to restore.
  std::string previous_root_ = vistrel::FileUtils::getInstance()->getDefaultResourceRootPath();
  std::string root_;
};

TEST_F(LoadAssetsTest, FreesWhatIsUnusedAndLoadsTheCardsAgain) {
  writeFile(root_ + "cards.plist", atlas({"Card_background.png", "h_1.png", "s_13.png"}, "cards.png"));
  writeFile(root_ + "cards.png", png());
  writeFile(root_ + "lobby.plist", atlas({"Play.png"}, "lobby.png"));
  writeFile(root_ + "lobby.png", png());
  writeFile(root_ + "Splash.png", png());
  frames()->addSpriteFramesWithFile("cards.plist");
  frames()->addSpriteFramesWithFile("lobby.plist");
  ASSERT_NE(textures()->addImage("Splash.png"), nullptr);
  vistrel::SpriteFrame* shown = frames()->getSpriteFrameByName("h_1.png");
  // The extra reference marks the frame as in use, so the clearing of unused frames must spare it.
  shown->retain();  // a card sprite on screen
  // With this frame gone from a sheet already loaded, its return shows that the sheet was really
  // read again.
  frames()->removeSpriteFrameByName("s_13.png");

  SceneManager::getInstance()->LoadAssets();

  // Every card frame is back; the one on screen is the same frame.
  EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("cards.plist"));
  // Compares pointers: the reload must keep the frame in use, or sprites on screen would hold a
  // different one from the cache.
  EXPECT_EQ(frames()->getSpriteFrameByName("h_1.png"), shown);
  EXPECT_NE(frames()->getSpriteFrameByName("s_13.png"), nullptr);
  EXPECT_NE(frames()->getSpriteFrameByName("Card_background.png"), nullptr);
  EXPECT_NE(textures()->getTextureForKey("cards.png"), nullptr);
  // What nothing used is gone: the other sheet's frames and textures.
  EXPECT_EQ(frames()->getSpriteFrameByName("Play.png"), nullptr);
  EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("lobby.plist"));
  EXPECT_EQ(textures()->getTextureForKey("lobby.png"), nullptr);
  EXPECT_EQ(textures()->getTextureForKey("Splash.png"), nullptr);
  // Just the three card frames, with no duplicate for the one that was kept.
  EXPECT_EQ(frames()->getSpriteFrameCount(), 3u);
  // Balances the retain above.
  shown->release();
}

TEST_F(LoadAssetsTest, MissingCardsSheetLeavesTheCacheEmpty) {
  writeFile(root_ + "lobby.plist", atlas({"Play.png"}, "lobby.png"));
  frames()->addSpriteFramesWithFile("lobby.plist");
  // Cleared so that the last log line can only come from the reload.
  vistrel::clearLogLines();

  // The unused frames are cleared first and then there is no card sheet to read, so nothing
  // replaces them.
  SceneManager::getInstance()->LoadAssets();

  EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
  EXPECT_EQ(frames()->getSpriteFrameByName("Card_background.png"), nullptr);
  ASSERT_FALSE(vistrel::getLogLines().empty());
  EXPECT_NE(vistrel::getLogLines().back().find("cards.plist"), std::string::npos);
}

}  // namespace
