// The web manager over real transfers: refusals, cache answers, joining,
// failures, cancels, queries and what the log may carry.
#include "shared/services/web_manager.h"

#include "platform/engine/image.h"

#include "shared/foundation/log.h"
#include "shared/foundation/md5.h"
#include "shared/services/o_http_client.h"
#include "shared/services/tests/web_test_support.h"

namespace ravlen {
namespace {

using testing::Seen;

// Follows requests through WebManager, OHttpClient and a real peer, and back to the recorder that
// fills seen_. The returned id tells the path: positive means a transfer was started or joined, 0
// a cache answer, -1 a refusal. Transfers are answered only while Drain() or Settle() runs, so
// several requests submitted in a row are sure to overlap. Calling destroyInstance() in mid-test
// stands for a restart: memory is lost, the disk cache and its records file stay.
class WebManagerTest : public testing::WebTest {
 protected:
  WebManager* manager() { return WebManager::getInstance(); }

  // Fetches |path| once through the manager and waits for its answer.
  Seen Fetch(const std::string& path, uint64_t ttl = ORequest::kDefaultTtl) {
    // Counted before the call, since a cache answer is recorded before getWebPage() returns.
    size_t before = seen_.size();
    int id = manager()->getWebPage(Request(peer_.Url(path), "", false, ttl));
    // Only a positive id has an answer still to come. After a refusal nothing is recorded and a
    // default Seen is returned.
    if (id > 0) {
      EXPECT_TRUE(Drain([&] { return seen_.size() > before; }));
    }
    return seen_.size() > before ? seen_.back() : Seen{};
  }
};

TEST_F(WebManagerTest, RefusedRequestsStayTheCallersAndFetchNothing) {
  ASSERT_FALSE(Fetch("/binary").error);  // now cached
  // A refused request is not taken over by the manager, so these can live on the stack. Requests
  // meant to be accepted are made on the heap.
  ORequest no_callback;
  no_callback.url = peer_.Url("/picture.png");
  EXPECT_EQ(-1, manager()->getWebPage(&no_callback));

  ORequest empty("", Recorder(), "", false, 60, false);
  EXPECT_EQ(-1, manager()->getWebPage(&empty));

  ORequest cached(peer_.Url("/binary"), Recorder(), "", false, 60, false);
  // The page is in the cache, but a missing network refuses the request all the same: that check
  // comes before the cache lookup. Being in the background refuses it too.
  bridge_.network = false;
  EXPECT_EQ(-1, manager()->getWebPage(&cached));
  EXPECT_EQ(-1, manager()->fetchWebPage(&cached));
  bridge_.network = true;
  manager()->setInBackground(true);
  EXPECT_TRUE(manager()->isInBackground());
  EXPECT_EQ(-1, manager()->getWebPage(&cached));
  manager()->setInBackground(false);

  Settle();
  // The one answer is from the opening Fetch(); no refused request ran its callback.
  EXPECT_EQ(1u, seen_.size());
  EXPECT_EQ(1, peer_.RequestCount("/binary"));
  EXPECT_EQ(0, peer_.RequestCount("/picture.png"));
}

TEST_F(WebManagerTest, IdsStartAtOneAndCacheAnswersComeBeforeTheCallReturns) {
  ORequest* first = Request(peer_.Url("/binary"), "t", true);
  EXPECT_EQ(1, manager()->getWebPage(first));
  ASSERT_TRUE(Drain([&] { return seen_.size() == 1; }));
  EXPECT_EQ(1, seen_[0].id);
  EXPECT_EQ(OResponse::MEDIUM_NETWORK, seen_[0].medium);
  // The file name is the MD5 of the URL plus ".oimg", in the engine's writable path.
  EXPECT_EQ(engine_.writablePath() + md5(peer_.Url("/binary")) + ".oimg", seen_[0].localPath);
  EXPECT_TRUE(seen_[0].onMain);
  const std::string body = seen_[0].data;
  ASSERT_EQ(512u, body.size());

  EXPECT_EQ(0, manager()->getWebPage(Request(peer_.Url("/binary"), "again", true)));
  // There is no Drain() here on purpose: the callback must have run inside getWebPage(). The
  // answer has id 0 but carries the second request's own tag.
  ASSERT_EQ(2u, seen_.size());
  EXPECT_EQ(0, seen_[1].id);
  EXPECT_EQ("again", seen_[1].tag);
  EXPECT_EQ(OResponse::MEDIUM_MEMORY, seen_[1].medium);
  EXPECT_EQ(body, seen_[1].data);

  ORequest* fetch = Request(peer_.Url("/binary"));
  EXPECT_EQ(0, manager()->fetchWebPage(fetch));
  EXPECT_EQ(2u, seen_.size());  // no callback for a fetch
  // The next id is 2, so the two cache answers used none up.
  EXPECT_EQ(2, manager()->generateId(nullptr));
  EXPECT_EQ(1, peer_.RequestCount("/binary"));
  EXPECT_EQ(0.0, manager()->getTotalDownloadedSize());  // the transfer reports no byte count
}

TEST_F(WebManagerTest, RequestsForAHeldUrlJoinOneTransfer) {
  const std::string url = peer_.Url("/held/pic");
  ORequest* a = Request(url, "a", true, 100);
  ORequest* b = Request(url, "b", false, 500);
  int id_a = manager()->getWebPage(a);
  int id_b = manager()->getWebPage(b);
  EXPECT_EQ(1, id_a);
  EXPECT_EQ(2, id_b);
  ASSERT_TRUE(peer_.WaitForHeld("/held/pic", 1));
  // The URL is listed once for each waiting request, although a single transfer serves both.
  EXPECT_EQ((std::vector<std::string>{url, url}), manager()->getAllRequestedUrls());
  const uint64_t submitted = Now();
  peer_.Release("/held/pic");
  ASSERT_TRUE(Drain([&] { return seen_.size() == 2; }));
  EXPECT_EQ(1, peer_.RequestCount("/held/pic"));
  EXPECT_EQ(id_a, seen_[0].id);
  EXPECT_EQ("a", seen_[0].tag);
  EXPECT_TRUE(seen_[0].callerFlag);
  EXPECT_EQ(id_b, seen_[1].id);
  EXPECT_EQ("b", seen_[1].tag);
  EXPECT_FALSE(seen_[1].callerFlag);
  // Joined requests stay separate objects, so each callback sees its own id, tag and flag with the
  // shared body.
  EXPECT_NE(seen_[0].request, seen_[1].request);
  EXPECT_EQ("held pic", seen_[0].data);
  EXPECT_EQ("held pic", seen_[1].data);
  // The later request's expiry is the one stored.
  EXPECT_EQ(url + " " + std::to_string(submitted + 500) + "\n",
            ReadWritable(WebManager::kRecordsFile));
  EXPECT_TRUE(manager()->getAllRequestedUrls().empty());
  EXPECT_FALSE(OHttpClient::getInstance()->hasDownloader(url));
}

TEST_F(WebManagerTest, AFailureReachesEveryWaiterAndCachesNothing) {
  for (const std::string path : {"/status/500", "/drop", "/status/404"}) {
    SCOPED_TRACE(path);
    // The recorder is shared by all three paths, so the answers of the one before must go first.
    seen_.clear();
    manager()->getWebPage(Request(peer_.Url(path), "one"));
    manager()->getWebPage(Request(peer_.Url(path), "two"));
    ASSERT_TRUE(Drain([&] { return seen_.size() == 2; }));
    for (const Seen& s : seen_) {
      EXPECT_TRUE(s.error);
      EXPECT_FALSE(s.hasData);
      EXPECT_TRUE(s.localPath.empty());
    }
    EXPECT_TRUE(manager()->getCompleteFileName(peer_.Url(path), "").empty());
    std::shared_ptr<std::vector<char>> bytes;
    EXPECT_FALSE(manager()->isStoredInMemoryCache(peer_.Url(path), &bytes));
    // The next request fetches again.
    Seen again = Fetch(path);
    EXPECT_TRUE(again.error);
    // Two transfers: one shared by "one" and "two", and one for the later Fetch(). A cached
    // failure would have left the count at 1.
    EXPECT_EQ(2, peer_.RequestCount(path));
  }
  EXPECT_EQ("", ReadWritable(WebManager::kRecordsFile));
}

TEST_F(WebManagerTest, FetchWebPageFillsTheCachesUnderItsCacheKey) {
  ORequest* keys = new ORequest();
  keys->url = peer_.Url("/keys.ini");
  // File and record go under this key instead of the URL, so the name on disk is md5("keys.ini").
  keys->cacheKey = "keys.ini";
  keys->ttl = 31536000;
  keys->callback = Recorder();
  EXPECT_GT(manager()->fetchWebPage(keys), 0);
  // A fetch runs no callback, so the wait is for the stored file. Settle() then gives a wrongly
  // made callback time to appear.
  ASSERT_TRUE(Drain([&] { return !manager()->getCompleteFileName("keys.ini", "").empty(); }));
  Settle();
  EXPECT_TRUE(seen_.empty());
  EXPECT_EQ("[android]\nflurry_key=ABC\n", ReadWritable(md5("keys.ini") + ".oimg"));
  EXPECT_EQ(engine_.writablePath() + md5("keys.ini") + ".oimg",
            manager()->getCompleteFileName("keys.ini", ""));
  EXPECT_TRUE(manager()->isFileExist("keys.ini"));
  EXPECT_EQ("keys.ini " + std::to_string(Now() + 31536000) + "\n",
            ReadWritable(WebManager::kRecordsFile));
  // The URL is answered from memory while that entry is fresh.
  EXPECT_EQ(0, manager()->getWebPage(Request(peer_.Url("/keys.ini"))));
  // After a restart the hashed URL finds no record: a new transfer.
  WebManager::destroyInstance();
  EXPECT_GT(manager()->getWebPage(Request(peer_.Url("/keys.ini"))), 0);
  // The second entry comes from the new transfer, since the record on disk is under "keys.ini" and
  // not under the URL.
  ASSERT_TRUE(Drain([&] { return seen_.size() == 2; }));
  EXPECT_EQ(2, peer_.RequestCount("/keys.ini"));
}

TEST_F(WebManagerTest, CancellingOneOfSeveralLeavesTheSharedTransfer) {
  const std::string url = peer_.Url("/held/c");
  int a = manager()->getWebPage(Request(url, "a"));
  int b = manager()->getWebPage(Request(url, "b"));
  ASSERT_TRUE(peer_.WaitForHeld("/held/c", 1));
  manager()->cancelRequest(a);
  // b still waits on this transfer, so cancelling a only takes a off the list of waiters.
  EXPECT_TRUE(OHttpClient::getInstance()->hasDownloader(url));
  peer_.Release("/held/c");
  ASSERT_TRUE(Drain([&] { return seen_.size() == 1; }));
  Settle();
  ASSERT_EQ(1u, seen_.size());
  EXPECT_EQ(b, seen_[0].id);
}

TEST_F(WebManagerTest, CancelledWhileRunningIsNeverAnsweredButTheBodyIsCached) {
  const std::string url = peer_.Url("/held/r");
  int id = manager()->getWebPage(Request(url, "r"));
  ASSERT_TRUE(peer_.WaitForHeld("/held/r", 1));
  manager()->cancelRequest(id);
  EXPECT_TRUE(OHttpClient::getInstance()->hasCancelledDownloader(url));
  peer_.Release("/held/r");
  // No callback will come, so the end of the transfer is seen by the client dropping its cancelled
  // entry.
  ASSERT_TRUE(Drain([&] { return !OHttpClient::getInstance()->hasCancelledDownloader(url); }));
  Settle();
  EXPECT_TRUE(seen_.empty());
  // An answer of 0 shows that the body was stored even though nobody was waiting for it.
  EXPECT_EQ(0, manager()->getWebPage(Request(url)));
  // Unknown ids only write the not-found line.
  fenn::android::PlatformLog::clear();
  // The id was forgotten when it was cancelled, so a second cancel finds nothing to do.
  manager()->cancelRequest(id);
  EXPECT_TRUE(Logged("WebManager::cancelRequest: Cancel Request Id (" + std::to_string(id) +
                     ") not found in running request cache.\nEither request has already been "
                     "completed, or it was never recieved"));
}

TEST_F(WebManagerTest, CancelWhileQueuedByTagAndAll) {
  // Hold the queue thread still so the transfers stay queued.
  testing::ThreadHold hold;
  OHttpClient::getInstance()->initNetworkThread();
  // The thread must be started before it can be held. Were it free, transfers could leave the
  // queue before the counts below are taken.
  hold.Hold(OHttpClient::getInstance()->threadForTesting());
  manager()->getWebPage(Request(peer_.Url("/binary"), "x"));
  manager()->getWebPage(Request(peer_.Url("/picture.png"), "y"));
  manager()->getWebPage(Request(peer_.Url("/picture.jpg"), "x"));
  manager()->getWebPage(Request(peer_.Url("/keys.ini"), "z"));
  EXPECT_EQ(4u, OHttpClient::getInstance()->queuedCount());
  // The tag x is on the first and third requests, so four become two.
  manager()->cancelRequest(std::string("x"));
  EXPECT_EQ(2u, OHttpClient::getInstance()->queuedCount());
  // Ids run from 1 in order of submission, so 2 is the request tagged y. That leaves only z for
  // cancelAll().
  manager()->cancelRequest(std::vector<int>{2});
  EXPECT_EQ(1u, OHttpClient::getInstance()->queuedCount());
  manager()->cancelAll();
  EXPECT_EQ(0u, OHttpClient::getInstance()->queuedCount());
  hold.Release();
  Settle();
  EXPECT_TRUE(seen_.empty());
  // Nothing reached the peer after the release: a cancel in the queue removes the transfer itself,
  // not just its answer.
  EXPECT_TRUE(peer_.Requests().empty());
  EXPECT_TRUE(manager()->getAllRequestedUrls().empty());
}

TEST_F(WebManagerTest, ARequestWithAQueryIsFetchedAndAnsweredUnderItsHashedUrl) {
  ORequest* request = Request(peer_.Url("/echo"), "q");
  request->query = "a=1&b=two";
  EXPECT_GT(manager()->getWebPage(request), 0);
  ASSERT_TRUE(Drain([&] { return seen_.size() == 1; }));
  EXPECT_FALSE(seen_[0].error);
  ASSERT_EQ(1u, peer_.Requests().size());
  // The query travels as the URL's query string. It is also part of what the cache looks up, so
  // the same URL and query are answered from memory.
  EXPECT_EQ("a=1&b=two", peer_.Requests()[0].query);
  ORequest* again = Request(peer_.Url("/echo"), "q2");
  again->query = "a=1&b=two";
  EXPECT_EQ(0, manager()->getWebPage(again));
  EXPECT_EQ(OResponse::MEDIUM_MEMORY, seen_.back().medium);
}

TEST_F(WebManagerTest, PicturesComeThroughTheQueueThreadAndDecode) {
  struct Case {
    std::string path;
    int width, height;
  };
  for (const Case& c : {Case{"/picture.png", 4, 3}, Case{"/picture.jpg", 8, 8}}) {
    Seen seen = Fetch(c.path);
    ASSERT_TRUE(seen.hasData) << c.path;
    vistrel::Image image;
    // Decoding to the right size shows that binary bodies come through whole, zero bytes included.
    ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(seen.data.data()),
                                        static_cast<ssize_t>(seen.data.size())));
    EXPECT_EQ(c.width, image.getWidth());
    EXPECT_EQ(c.height, image.getHeight());
  }
}

TEST_F(WebManagerTest, NoLogLineCarriesAFilledValue) {
  // The peer receives "t=SECRET" for this, so the placeholder is filled on the way out. The cache
  // and the log keep the URL as it was submitted.
  const std::string url = peer_.Url("/echo?t=$TOKEN$");
  ASSERT_GT(manager()->getWebPage(Request(url)), 0);
  ASSERT_TRUE(Drain([&] { return seen_.size() == 1; }));
  EXPECT_EQ(0, manager()->getWebPage(Request(url)));
  WebManager::destroyInstance();  // sanitising and a disk answer log too
  // With memory gone, the answer comes from disk, still found under the unfilled URL; the peer has
  // seen one request in all.
  EXPECT_EQ(0, manager()->getWebPage(Request(url)));
  EXPECT_EQ(OResponse::MEDIUM_DISK, seen_.back().medium);
  ASSERT_EQ(1u, peer_.Requests().size());
  EXPECT_EQ("t=SECRET", peer_.Requests()[0].query);
  // Makes sure the URL was logged at all; otherwise the search for the filled value would pass on
  // an empty log.
  EXPECT_TRUE(Logged(url));
  for (const std::string& line : LogLines()) EXPECT_EQ(std::string::npos, line.find("SECRET")) << line;
}

TEST_F(WebManagerTest, CancellingAQueuedFilledUrlLogsItUnfilled) {
  const std::string url = peer_.Url("/echo?t=$TOKEN$");
  testing::ThreadHold hold;
  OHttpClient::getInstance()->initNetworkThread();
  hold.Hold(OHttpClient::getInstance()->threadForTesting());
  const int id = manager()->getWebPage(Request(url));
  ASSERT_GT(id, 0);
  // The queued transfer has to be found although the caller knows only the id, and the line
  // written about it must show the URL with its placeholder.
  manager()->cancelRequest(id);
  EXPECT_EQ(0u, OHttpClient::getInstance()->queuedCount());
  hold.Release();
  Settle();
  EXPECT_TRUE(seen_.empty());
  EXPECT_TRUE(Logged("found in request queue for url " + url + " removing"));
  for (const std::string& line : LogLines()) EXPECT_EQ(std::string::npos, line.find("SECRET")) << line;
}

}  // namespace
}  // namespace ravlen
