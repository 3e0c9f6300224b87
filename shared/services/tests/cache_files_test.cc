// The disk cache's files across restarts: the records format, sanitising,
// lookups, stores and expiry on the virtual clock.
#include "shared/services/cache_files.h"

#include <android/log.h>

#include "platform/android/log/PlatformLog.h"
#include "shared/foundation/md5.h"
#include "shared/services/tests/web_test_support.h"
#include "shared/services/web_manager.h"

namespace ravlen {
namespace {

// The tests store bodies directly or fetch them from the loopback peer, then compare WebManager's
// answers with the files in the writable directory. The first manager() call creates the singleton
// and makes it read those files, so a test writes its files before that call, and destroyInstance
// followed by manager() plays a restart. Expiry follows the engine's virtual clock, which a test
// moves by hand, so exact seconds can be checked. A getWebPage result of 0 means the cache
// answered, and a positive one means a request went out.
class WebCacheTest : public testing::WebTest {
 protected:
  WebManager* manager() { return WebManager::getInstance(); }
  // A body file is named after the hash of its key, so a test can find the file for a URL without
  // asking the manager.
  static std::string Body(const std::string& key) { return md5(key) + ".oimg"; }
  static std::vector<char> Bytes(const std::string& text) {
    return std::vector<char>(text.begin(), text.end());
  }
  ORequest Keyed(const std::string& key) {
    ORequest request;
    request.url = key;
    return request;
  }
};

TEST_F(WebCacheTest, TheRecordsFileHoldsOneSortedLinePerKey) {
  // The key "b" is stored before "a", so the expected file shows sorting and not the order of the
  // stores.
  ORequest b = Keyed("http://h/b"), a = Keyed("http://h/a");
  auto one = Bytes("1"), two = Bytes("2");
  EXPECT_EQ(Body("http://h/b"), manager()->storeInDiskCache(&b, 200, &one));
  EXPECT_EQ(Body("http://h/a"), manager()->storeInDiskCache(&a, 100, &two));
  // A new store under a key replaces the body and renews the expiry.
  auto bytes = Bytes("new");
  manager()->storeInDiskCache(&a, 999, &bytes);
  EXPECT_EQ("http://h/a 999\nhttp://h/b 200\n", ReadWritable(WebManager::kRecordsFile));
  EXPECT_EQ("new", ReadWritable(Body("http://h/a")));
}

TEST_F(WebCacheTest, RestartSanitisesTheRecords) {
  const uint64_t now = Now();
  struct Case {
    std::string key;
    std::string expiry;
    bool kept_line;   // stays in the sanitised file
    bool body_stays;  // its body file survives the start
  };
  // An expiry equal to the current time survives the start, while one second less does not. Text
  // after a leading number is tolerated, but a number too large for 64 bits, a negative one or
  // plain text costs the entry its line and its body. Both "dup" lines stay at this stage.
  const std::vector<Case> cases = {
      {"fresh", std::to_string(now + 60), true, true},
      {"equal", std::to_string(now), true, true},
      {"expired", std::to_string(now - 1), false, false},
      {"unparsable", "abc", false, false},
      {"negative", "-5", false, false},
      {"huge", "99999999999999999999999", false, false},
      {"trailing", std::to_string(now + 60) + "xyz", true, true},
      {"dup", std::to_string(now + 10), true, true},
      {"dup", std::to_string(now + 20), true, true},
  };
  std::string records, sanitised;
  for (const Case& c : cases) {
    records += c.key + " " + c.expiry + "\n";
    if (c.kept_line) sanitised += c.key + " " + c.expiry + "\n";
    WriteWritable(Body(c.key), "body of " + c.key);
  }
  // The last line has a key with no expiry and no line break; it must be missing from the
  // sanitised file.
  WriteWritable(WebManager::kRecordsFile, records + "lonekey");
  WriteWritable("temp", "left by a crash");
  // Creating the manager runs the clean-up, so all files have to be in place by now.
  manager();
  EXPECT_EQ(sanitised, ReadWritable(WebManager::kRecordsFile));
  EXPECT_FALSE(WritableExists("temp"));
  for (const Case& c : cases) EXPECT_EQ(c.body_stays, WritableExists(Body(c.key))) << c.key;

  // Reading keeps the first of two lines; the next rewrite writes one.
  std::shared_ptr<std::vector<char>> bytes;
  EXPECT_TRUE(manager()->isStoredInDiskCache("trailing", &bytes));
  // Expiry equal to now: stale at the lookup, deleted.
  EXPECT_FALSE(manager()->isStoredInDiskCache("equal", &bytes));
  EXPECT_FALSE(WritableExists(Body("equal")));
  EXPECT_TRUE(Logged("Disk file was not fresh. Re-download :  equal"));
  // The clock is now past the first "dup" expiry (+10) but short of the second (+20). A miss
  // therefore proves that the first line was the one kept.
  engine_.clock().AdvanceTimeSeconds(15);
  EXPECT_FALSE(manager()->isStoredInDiskCache("dup", &bytes));
  // The rewrite is made from parsed numbers, so "trailing" loses its "xyz" here, and "equal" and
  // "dup" are gone after their failed lookups.
  EXPECT_EQ("fresh " + std::to_string(now + 60) + "\ntrailing " + std::to_string(now + 60) + "\n",
            ReadWritable(WebManager::kRecordsFile));
}

TEST_F(WebCacheTest, NoRecordsFileStartsEmptyAndLeavesNoTemp) {
  manager();
  EXPECT_TRUE(Logged("WebManager: Error in opening records file for syncing"));
  EXPECT_TRUE(Logged("WebManager: Error in opening disk cache file"));
  // The first start is no fault: those lines are at info level.
  for (const auto& entry : fenn::android::PlatformLog::entries()) {
    if (entry.text.rfind("Error in opening", 0) == 0) {
      EXPECT_EQ(entry.priority, ANDROID_LOG_INFO) << entry.text;
    }
  }
  EXPECT_FALSE(WritableExists("temp"));
  // A start alone must not create the records file.
  EXPECT_FALSE(WritableExists(WebManager::kRecordsFile));
}

TEST_F(WebCacheTest, ADeletedBodyIsARogueUrlAndIsFetchedAgain) {
  const std::string url = peer_.Url("/binary");
  manager()->getWebPage(Request(url));
  ASSERT_TRUE(Drain([&] { return seen_.size() == 1; }));
  // Dropping the instance empties the memory cache, which would otherwise answer and hide the
  // missing file.
  WebManager::destroyInstance();
  // The record stays while its body goes, which is the mismatch under test.
  std::filesystem::remove(engine_.writablePath() + Body(url));
  fenn::android::PlatformLog::clear();
  EXPECT_GT(manager()->getWebPage(Request(url)), 0);
  EXPECT_TRUE(Logged("WebManager: Invalid disk cache entry detected! Rogue url : " + url));
  ASSERT_TRUE(Drain([&] { return seen_.size() == 2; }));
  EXPECT_EQ(2, peer_.RequestCount("/binary"));
  EXPECT_EQ(512u, seen_[1].data.size());
}

TEST_F(WebCacheTest, ExpiryIsCrossedOnTheVirtualClock) {
  const std::string url = peer_.Url("/binary");
  manager()->getWebPage(Request(url, "", false, 60));
  ASSERT_TRUE(Drain([&] { return seen_.size() == 1; }));
  // With a lifetime of 60 the entry still answers at 59 seconds and is stale at exactly 60.
  engine_.clock().AdvanceTimeSeconds(59);
  EXPECT_EQ(0, manager()->getWebPage(Request(url)));
  engine_.clock().AdvanceTimeSeconds(1);
  EXPECT_GT(manager()->getWebPage(Request(url)), 0);
  // Three responses but two peer requests: the one in the middle came from the cache.
  ASSERT_TRUE(Drain([&] { return seen_.size() == 3; }));
  EXPECT_EQ(2, peer_.RequestCount("/binary"));
  // The fresh body replaced the expired one in memory too.
  EXPECT_EQ(0, manager()->getWebPage(Request(url)));
  EXPECT_EQ(OResponse::MEDIUM_MEMORY, seen_.back().medium);
}

TEST_F(WebCacheTest, AHugeTtlSurvivesARestart) {
  const std::string url = peer_.Url("/binary");
  // Adding this lifetime to the current time would overflow, so the expiry is expected to stop at
  // INT64_MAX, a value the next start can still parse.
  manager()->getWebPage(Request(url, "", false, UINT64_MAX));
  ASSERT_TRUE(Drain([&] { return seen_.size() == 1; }));
  EXPECT_EQ(url + " " + std::to_string(INT64_MAX) + "\n", ReadWritable(WebManager::kRecordsFile));
  WebManager::destroyInstance();
  EXPECT_EQ(0, manager()->getWebPage(Request(url)));
  // Memory is empty after the restart, so the body has to come from disk.
  EXPECT_EQ(OResponse::MEDIUM_DISK, seen_.back().medium);
}

TEST_F(WebCacheTest, ANewMemoryStoreReplacesTheBodyAndItsExpiry) {
  auto first = std::make_shared<std::vector<char>>(Bytes("first"));
  auto second = std::make_shared<std::vector<char>>(Bytes("second"));
  manager()->storeInMemoryCache("k", Now() + 100, first);
  manager()->storeInMemoryCache("k", Now() + 900, second);
  // An empty pointer must leave the stored body and its expiry as they were.
  manager()->storeInMemoryCache("k", Now() + 900, std::shared_ptr<std::vector<char>>());
  std::shared_ptr<std::vector<char>> bytes;
  ASSERT_TRUE(manager()->isStoredInMemoryCache("k", &bytes));
  EXPECT_EQ(*second, *bytes);
  EXPECT_EQ(second.get(), bytes.get()) << "the body is shared, not copied";
  // This is the moment the first store would have expired; a hit shows that the second store
  // renewed the expiry. The next 800 seconds reach 900, where it goes stale.
  engine_.clock().AdvanceTimeSeconds(100);
  EXPECT_TRUE(manager()->isStoredInMemoryCache("k", &bytes));
  engine_.clock().AdvanceTimeSeconds(800);
  EXPECT_FALSE(manager()->isStoredInMemoryCache("k", &bytes));
}

TEST_F(WebCacheTest, AKeyWithWhiteSpaceIsKeptInMemoryOnly) {
  ORequest* request = Request(peer_.Url("/binary"));
  // A record is a key, a space and an expiry on one line, so a key with a space in it could not be
  // read back.
  request->cacheKey = "two words";
  manager()->getWebPage(request);
  ASSERT_TRUE(Drain([&] { return seen_.size() == 1; }));
  EXPECT_TRUE(seen_[0].localPath.empty());
  EXPECT_FALSE(WritableExists(Body("two words")));
  EXPECT_EQ("", ReadWritable(WebManager::kRecordsFile));
  EXPECT_EQ(0, manager()->getWebPage(Request(peer_.Url("/binary"))));
}

TEST_F(WebCacheTest, DeleteFileWithUrlRemovesBodyMemoryAndRecord) {
  const std::string url = peer_.Url("/binary");
  manager()->getWebPage(Request(url));
  ASSERT_TRUE(Drain([&] { return seen_.size() == 1; }));
  manager()->deleteFileWithUrl(url, "");
  EXPECT_FALSE(WritableExists(Body(url)));
  std::shared_ptr<std::vector<char>> bytes;
  // Checked apart from the file, because a copy left in memory would go on answering after the
  // body is deleted.
  EXPECT_FALSE(manager()->isStoredInMemoryCache(url, &bytes));
  EXPECT_FALSE(manager()->isStoredInDiskCache(url, &bytes));
}

TEST_F(WebCacheTest, CorruptFilesNeverCrash) {
  std::string junk;
  // The multiplier is odd, so each run of 256 steps yields every byte value once, zero, space and
  // line break included. The junk starts 0, 239, 222 and is the same on every run.
  for (int i = 0; i < 3000; ++i) junk.push_back(static_cast<char>((i * 7919) % 256));
  WriteWritable(WebManager::kRecordsFile, junk);
  manager();
  // A directory where a body file should be reads as missing.
  std::filesystem::create_directory(engine_.writablePath() + Body("dir"));
  EXPECT_EQ(nullptr, manager()->readFile(Body("dir")));
  // A failed write is reported by the return value, not by an exception.
  EXPECT_FALSE(manager()->writeFile(Body("dir"), Bytes("x")));
  EXPECT_EQ(nullptr, manager()->readFile("missing"));
}

}  // namespace
}  // namespace ravlen
