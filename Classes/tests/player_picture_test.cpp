// The controller's player picture: a placeholder sprite at once, the fetched
// picture once it decodes, over real transfers from the loopback peer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Classes/AppController.h"
#include "platform/engine/director.h"
#include "platform/engine/http_client.h"
#include "platform/engine/image.h"
#include "platform/engine/sprite.h"
#include "platform/engine/testing/engine_test_support.h"
#include "platform/engine/texture2d.h"
#include "platform/engine/texture_cache.h"
#include "shared/services/o_http_client.h"
#include "shared/services/web_manager.h"
#include "tools/http_peer/http_peer.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

class PlayerPictureTest : public testing::Test {
 protected:
  void SetUp() override {
    fenn_snapshot::useAssetPack("");
    ASSERT_TRUE(peer_.Start());
  }

  void TearDown() override {
    ravlen::OHttpClient::destroyInstance();
    vistrel::network::HttpClient::destroyInstance();
    ravlen::WebManager::destroyInstance();
    peer_.Stop();
  }

  // A sprite for |path| on the peer, kept by the test, once its request is
  // answered (its kept reference dropped).
  vistrel::Sprite* Fetch(const std::string& path) {
    vistrel::Sprite* sprite = controller_.getSpriteFromUrl(path.empty() ? "" : peer_.Url(path));
    sprite->retain();
    held_.emplace_back(sprite);
    // Autoreleased, held by the test and, until the answer, by the request.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (sprite->getReferenceCount() > 2 && std::chrono::steady_clock::now() < deadline) {
      vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(sprite->getReferenceCount(), 2u) << path;
    return sprite;
  }

  struct Release {
    void operator()(vistrel::Sprite* s) const { s->release(); }
  };

  vistrel::testing::ScopedEngine engine_;
  http_peer::HttpPeer peer_;
  AppController controller_;
  std::vector<std::unique_ptr<vistrel::Sprite, Release>> held_;
};

TEST_F(PlayerPictureTest, TheFetchedPictureReplacesThePlaceholder) {
  // A texture no node uses goes from the cache when a picture arrives.
  vistrel::TextureCache* cache = vistrel::Director::getInstance()->getTextureCache();
  ASSERT_NE(cache->addImage("gameicon.png"), nullptr);

  vistrel::Sprite* sprite = Fetch("/picture.png");
  ASSERT_NE(sprite->getTexture(), nullptr);
  EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 4);
  EXPECT_EQ(sprite->getTexture()->getPixelsHigh(), 3);
  EXPECT_TRUE(sprite->getTexture()->getPath().empty());
  // The picture fills the placeholder's box.
  EXPECT_EQ(sprite->getContentSize().width, 100);
  EXPECT_EQ(cache->getTextureForKey("gameicon.png"), nullptr);
  EXPECT_EQ(peer_.RequestCount("/picture.png"), 1);

  // A second sprite of the same address is answered from the cache.
  vistrel::Sprite* again = Fetch("/picture.png");
  EXPECT_EQ(again->getTexture()->getPixelsWide(), 4);
  EXPECT_EQ(peer_.RequestCount("/picture.png"), 1);
}

TEST_F(PlayerPictureTest, APictureThatFailsOrDoesNotDecodeLeavesThePlaceholder) {
  for (const char* path : {"/not-a-picture.png", "/status/404", "/drop", ""}) {
    vistrel::Sprite* sprite = Fetch(path);
    ASSERT_NE(sprite->getTexture(), nullptr) << path;
    EXPECT_NE(sprite->getTexture()->getPath().find("player_male.png"), std::string::npos) << path;
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 100) << path;
  }
}

}  // namespace
