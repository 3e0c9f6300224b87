// The picture cache over real transfers: one download per URL, the picture
// check, non-200 answers, the caches and cancels.
#include "shared/services/image_manager.h"

#include "shared/foundation/md5.h"
#include "shared/services/tests/web_test_support.h"

namespace ravlen {
namespace {

struct Got {
  int order;
  bool null;
  std::string bytes;
};

class ImageManagerTest : public testing::WebTest {
 protected:
  ~ImageManagerTest() override { ImageManager::destroyInstance(); }
  ImageManager* manager() { return ImageManager::getInstance(); }

  ImageManager::Callback Collect(int order) {
    return [this, order](std::vector<char>* bytes) {
      got_.push_back({order, bytes == nullptr, bytes ? std::string(bytes->begin(), bytes->end())
                                                     : std::string()});
    };
  }
  int Get(const std::string& path, int order, uint64_t ttl = 3600, bool priority = false) {
    return manager()->getImage(peer_.Url(path), Collect(order), ttl, "", priority);
  }
  std::string Body(const std::string& path) { return md5(peer_.Url(path)) + ".oimg"; }

  std::vector<Got> got_;
};

TEST_F(ImageManagerTest, TwoRequestsShareOneDownloadAndAreAnsweredInIdOrder) {
  EXPECT_EQ(1, Get("/held/a.png", 10));
  EXPECT_EQ(2, Get("/held/a.png", 20, 3600, true));
  ASSERT_TRUE(peer_.WaitForHeld("/held/a.png", 1));
  EXPECT_TRUE(manager()->isDownloading(peer_.Url("/held/a.png")));
  peer_.Release("/held/a.png");
  ASSERT_TRUE(Drain([&] { return got_.size() == 2; }));
  EXPECT_EQ(1, peer_.RequestCount("/held/a.png"));
  EXPECT_EQ(10, got_[0].order);
  EXPECT_EQ(20, got_[1].order);
  EXPECT_EQ(http_peer::PngPicture(), got_[0].bytes);
  EXPECT_EQ(got_[0].bytes, got_[1].bytes);
  ASSERT_TRUE(Drain([&] { return !manager()->isDownloading(peer_.Url("/held/a.png")); }));

  // Memory, then after a restart the disk.
  EXPECT_EQ(0, Get("/held/a.png", 30));
  ImageManager::destroyInstance();
  EXPECT_EQ(0, Get("/held/a.png", 40));
  ASSERT_EQ(4u, got_.size());
  EXPECT_EQ(got_[0].bytes, got_[3].bytes);
  EXPECT_TRUE(Logged("IMG_MNGR: Retrieved " + peer_.Url("/held/a.png") + " from disk cache"));
  EXPECT_EQ(1, peer_.RequestCount("/held/a.png"));
}

TEST_F(ImageManagerTest, JpegPicturesPassTheCheck) {
  Get("/picture.jpg", 1);
  ASSERT_TRUE(Drain([&] { return got_.size() == 1; }));
  EXPECT_EQ(http_peer::JpegPicture(), got_[0].bytes);
  EXPECT_FALSE(manager()->getFilePathFromUrl(peer_.Url("/picture.jpg")).empty());
}

TEST_F(ImageManagerTest, AnythingButAWhole200GivesNullAndCachesNothing) {
  for (const std::string path : {"/status/404", "/status/500", "/status/204", "/drop"}) {
    got_.clear();
    Get(path, 1);
    Get(path, 2);
    ASSERT_TRUE(Drain([&] { return got_.size() == 2; })) << path;
    EXPECT_TRUE(got_[0].null) << path;
    EXPECT_TRUE(got_[1].null) << path;
    EXPECT_TRUE(manager()->getFilePathFromUrl(peer_.Url(path)).empty()) << path;
  }
  EXPECT_EQ("", ReadWritable(ImageManager::kRecordsFile));
}

TEST_F(ImageManagerTest, ACorruptPictureArrivesEmptyAndItsEntriesGo) {
  Get("/not-a-picture.png", 1);
  Get("/not-a-picture.png", 2);
  ASSERT_TRUE(Drain([&] { return got_.size() == 2; }));
  for (const Got& g : got_) {
    EXPECT_FALSE(g.null);
    EXPECT_TRUE(g.bytes.empty());
  }
  EXPECT_TRUE(Logged("IMG_MNGR: Corrupted File"));
  EXPECT_FALSE(WritableExists(Body("/not-a-picture.png")));
  // Nothing is left to answer from: the next request downloads again.
  EXPECT_GT(Get("/not-a-picture.png", 3), 0);
  ASSERT_TRUE(Drain([&] { return got_.size() == 3; }));
  EXPECT_EQ(2, peer_.RequestCount("/not-a-picture.png"));

  // A cached body that does not decode, met after a restart.
  const std::string url = peer_.Url("/cached.png");
  WriteWritable(md5(url) + ".oimg", "garbage");
  WriteWritable(ImageManager::kRecordsFile, url + " " + std::to_string(Now() + 100) + "\n");
  ImageManager::destroyInstance();
  got_.clear();
  EXPECT_EQ(0, manager()->getImage(url, Collect(1), 60, "", false));
  ASSERT_EQ(1u, got_.size());
  EXPECT_FALSE(got_[0].null);
  EXPECT_TRUE(got_[0].bytes.empty());
  EXPECT_FALSE(WritableExists(md5(url) + ".oimg"));
}

TEST_F(ImageManagerTest, RefusalsStaleRecordsAndRogueFiles) {
  EXPECT_EQ(-1, manager()->getImage("", Collect(1), 60, "", false));
  EXPECT_EQ(-1, manager()->getImage(peer_.Url("/picture.png"), nullptr, 60, "", false));
  bridge_.network = false;
  EXPECT_EQ(-1, Get("/picture.png", 1));
  bridge_.network = true;
  manager()->setInBackground(true);
  EXPECT_EQ(-1, Get("/picture.png", 1));
  manager()->setInBackground(false);

  EXPECT_EQ(1, manager()->getImage(peer_.Url("/picture"), Collect(1), 60, "png=1", false));
  ASSERT_TRUE(Drain([&] { return got_.size() == 1; }));
  ASSERT_EQ(1u, peer_.Requests().size());
  EXPECT_EQ("png=1", peer_.Requests()[0].query);
  EXPECT_TRUE(got_[0].null);  // /picture is a 404

  Get("/picture.png", 2, 60);
  ASSERT_TRUE(Drain([&] { return got_.size() == 2; }));
  ImageManager::destroyInstance();  // memory gone
  std::filesystem::remove(engine_.writablePath() + Body("/picture.png"));
  EXPECT_GT(Get("/picture.png", 3, 60), 0);
  EXPECT_TRUE(Logged("IMG_MNGR: Invalid disk cache entry detected! Rogue URL : " +
                     peer_.Url("/picture.png")));
  ASSERT_TRUE(Drain([&] { return got_.size() == 3; }));
  engine_.clock().AdvanceTimeSeconds(61);
  EXPECT_GT(Get("/picture.png", 4, 60), 0);
  EXPECT_TRUE(Logged("IMG_MNGR: Disk file was not fresh. Re-downloading :  " +
                     peer_.Url("/picture.png")));
  ASSERT_TRUE(Drain([&] { return got_.size() == 4; }));
  EXPECT_EQ(http_peer::PngPicture(), got_[3].bytes);
  EXPECT_EQ(3, peer_.RequestCount("/picture.png"));
}

TEST_F(ImageManagerTest, CancelAllDropsEveryWaiterAndBothDownloads) {
  Get("/held/one.png", 1);
  int second = Get("/held/one.png", 2);
  Get("/held/two.png", 3);
  ASSERT_TRUE(peer_.WaitForHeld("/held/one.png", 1));
  manager()->cancelRequest(second);
  EXPECT_TRUE(manager()->isDownloading(peer_.Url("/held/one.png")));
  manager()->cancelAll();
  EXPECT_FALSE(manager()->isDownloading(peer_.Url("/held/one.png")));
  EXPECT_FALSE(manager()->isDownloading(peer_.Url("/held/two.png")));
  peer_.Release("/held/one.png");
  peer_.Release("/held/two.png");
  Settle();
  EXPECT_TRUE(got_.empty());
  fenn::android::PlatformLog::clear();
  manager()->cancelAll();
  EXPECT_TRUE(Logged("ImageManager::cancelRequest: Cancel Request Id (-1) not found"));
}

TEST_F(ImageManagerTest, ARequestMadeFromACallbackStartsANewDownload) {
  bool asked = false;
  manager()->getImage(peer_.Url("/status/404"),
                      [&](std::vector<char>*) {
                        asked = true;
                        Get("/status/404", 2);
                      },
                      60, "", false);
  ASSERT_TRUE(Drain([&] { return asked && got_.size() == 1; }));
  EXPECT_EQ(2, peer_.RequestCount("/status/404"));
}

}  // namespace
}  // namespace ravlen
