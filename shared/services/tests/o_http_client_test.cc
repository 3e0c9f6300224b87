// The transfer queue: lazy start, order, cancels, clean-up, uploads and
// the form body.
#include "shared/services/o_http_client.h"

#include "shared/services/tests/web_test_support.h"

namespace ravlen {
namespace {

// Runs OHttpClient's queue against a peer that records what it receives, so the checks cover both
// the client's bookkeeping and the traffic itself. Transfer() builds a request whose recorder
// fills seen_, and Drain() waits on that list. Tests about queue contents call Hold() before
// sending and Open() afterwards; without the hold, the queue thread could take requests before
// they are counted.
class OHttpClientTest : public testing::WebTest {
 protected:
  OHttpClient* client() { return OHttpClient::getInstance(); }

  // Holds the queue thread until Open().
  void Hold() {
    // The thread starts lazily, so it has to be running before there is one to hold.
    client()->initNetworkThread();
    hold_.Hold(client()->threadForTesting());
  }
  void Open() { hold_.Release(); }

  ORequest* Transfer(const std::string& path, const std::string& tag = "") {
    auto* request = new ORequest();
    request->url = peer_.Url(path);
    request->tag = tag;
    request->callback = Recorder();
    return request;
  }

  testing::ThreadHold hold_;
};

TEST_F(OHttpClientTest, TheFirstSendStartsTheThreadANullRequestOnlyThat) {
  EXPECT_FALSE(client()->isThreadRunning());
  client()->send(nullptr);
  EXPECT_TRUE(client()->isThreadRunning());
  EXPECT_EQ(0u, client()->queuedCount());
  Settle();
  EXPECT_TRUE(peer_.Requests().empty());
}

TEST_F(OHttpClientTest, SendImmediateGoesToTheFrontAndDownloadsStayDownloads) {
  Hold();
  client()->send(Transfer("/binary", "a"));
  ORequest* up = Transfer("/echo", "up");
  // The fields go in as b, a and arrive as "a=1&b=2&", because the map sorts them by key.
  up->postParams = {{"b", "2"}, {"a", "1"}};
  up->uploadCallback = Recorder();
  client()->upload(up);
  client()->send(Transfer("/picture.png", "b"));
  client()->sendImmediate(Transfer("/picture.jpg", "front"));
  EXPECT_EQ(4u, client()->queuedCount());
  Open();
  ASSERT_TRUE(Drain([&] { return seen_.size() == 4; }));
  auto requests = peer_.Requests();
  ASSERT_EQ(4u, requests.size());
  // The immediate request was sent last but overtakes the three already queued; those keep their
  // own order: a, up, b.
  EXPECT_EQ("/picture.jpg", requests[0].path);
  EXPECT_EQ("/binary", requests[1].path);
  EXPECT_EQ("POST", requests[2].method);
  EXPECT_EQ("a=1&b=2&", requests[2].body);
  EXPECT_EQ("/picture.png", requests[3].path);
  EXPECT_EQ("GET", requests[3].method);
  // The upload's downloader is gone after delivery: a download of its URL runs.
  client()->send(Transfer("/echo", "after-upload"));
  ASSERT_TRUE(Drain([&] { return seen_.size() == 5; }));
  EXPECT_FALSE(seen_.back().error);
}

TEST_F(OHttpClientTest, CancellingAQueuedUrlRemovesTheOneNearestTheBack) {
  Hold();
  client()->send(Transfer("/binary", "first"));
  client()->send(Transfer("/picture.png", "other"));
  client()->send(Transfer("/binary", "last"));
  // The queue holds first, other, last. Cancelling by URL matches two entries and takes out one,
  // leaving two.
  client()->cancelRequest(peer_.Url("/binary"));
  EXPECT_EQ(2u, client()->queuedCount());
  Open();
  ASSERT_TRUE(Drain([&] { return seen_.size() == 2; }));
  Settle();
  EXPECT_EQ(1, peer_.RequestCount("/binary"));
  EXPECT_EQ(1, peer_.RequestCount("/picture.png"));
}

TEST_F(OHttpClientTest, ACancelledRunningTransferIsDeliveredAndCleanedUpAfter) {
  const std::string url = peer_.Url("/held/k");
  client()->send(Transfer("/held/k"));
  ASSERT_TRUE(peer_.WaitForHeld("/held/k", 1));
  ASSERT_TRUE(Drain([&] { return client()->hasDownloader(url); }));
  client()->cancelRequest(url);
  EXPECT_FALSE(client()->hasDownloader(url));
  EXPECT_TRUE(client()->hasCancelledDownloader(url));
  peer_.Release("/held/k");
  ASSERT_TRUE(Drain([&] { return seen_.size() == 1; }));
  // Delivery alone keeps the cancelled entry; it goes only with the explicit clean-up below. A
  // second clean-up finds nothing and writes the log line, matched here as it is spelled.
  EXPECT_TRUE(client()->hasCancelledDownloader(url));
  client()->downloadCallbackCleanUp(url);
  EXPECT_FALSE(client()->hasCancelledDownloader(url));
  fenn::android::PlatformLog::clear();
  client()->downloadCallbackCleanUp(url);
  EXPECT_TRUE(Logged("Borvent: Nothing Remopved from cleanup"));
}

TEST_F(OHttpClientTest, AFailedTransferStillRunsTheCallbackWithoutData) {
  client()->send(Transfer("/status/404"));
  ASSERT_TRUE(Drain([&] { return seen_.size() == 1; }));
  EXPECT_TRUE(seen_[0].error);
  EXPECT_FALSE(seen_[0].hasData);
  EXPECT_TRUE(seen_[0].onMain);
  client()->downloadCallbackCleanUp(peer_.Url("/status/404"));
  EXPECT_FALSE(client()->hasDownloader(peer_.Url("/status/404")));
}

TEST(OCurlDownloaderTest, PostDataIsFormEncodedInKeyOrder) {
  struct Case {
    std::map<std::string, std::string> fields;
    std::string body;
  };
  const Case cases[] = {
      {{{"b", "2"}, {"a", "1"}}, "a=1&b=2&"},
      {{}, ""},
      {{{"k y", "v&w=\xc3\xa9"}}, "k+y=v%26w%3D%C3%A9&"},
      {{{"", ""}}, "=&"},
  };
  // Every pair ends in '&', the last one too, so one empty pair gives "=&" and an empty map gives
  // "". A space becomes '+', and a non-ASCII character is escaped byte by byte: the two UTF-8
  // bytes c3 a9 become %C3%A9.
  for (const Case& c : cases) EXPECT_EQ(c.body, OCurlDownloader::getPostData(c.fields));
}

}  // namespace
}  // namespace ravlen
