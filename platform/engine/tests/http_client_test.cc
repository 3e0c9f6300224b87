// The engine's HTTP client against the loopback peer: bodies, the status
// table, TLS verification, main-thread delivery, queue order, cleared
// callbacks and teardown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/engine/director.h"
#include "platform/engine/http_client.h"
#include "platform/engine/testing/engine_test_support.h"
#include "tools/http_peer/http_peer.h"
#include "tools/http_peer/test_certificates.h"

namespace vistrel {
namespace network {
namespace {

// Drives the HTTP client through real transfers to local peers and checks what its callbacks
// report. Request attaches a callback that records the response in answers_, Drain runs the
// scheduler's queue on the test thread until a condition holds, and Fetch joins the two for a
// single GET. Since callbacks run from that queue, answers_ needs no lock. Waiting uses real time,
// while the total time-out is tested by moving the engine's clock by hand. TearDown destroys the
// client before it stops the peer.
struct Answer {
  bool succeed = false;
  // No case expects -1, and a transfer without a status reports 0, so an answer that was never
  // filled in stands out.
  int64_t code = -1;
  std::string body;
  std::string error;
  std::string tag;
  bool on_main = false;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp and the test body run on the same thread, so this is the thread on which callbacks
    // have to arrive.
    main_thread_ = std::this_thread::get_id();
    ASSERT_TRUE(peer_.Start());
  }
  void TearDown() override {
    // The client goes first, while the peer and answers_ still exist: a test that stopped early
    // may leave a transfer running, and callbacks write into this fixture.
    HttpClient::destroyInstance();
    peer_.Stop();
  }

  // Runs the main-thread queue until |done| holds (real time, 20 s at most).
  bool Drain(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      // Runs the queue before asking |done|, so an answer that is already posted is seen in the
      // same round. A |done| that stays false makes this a plain wait that keeps the queue running
      // for the whole limit.
      Director::getInstance()->getScheduler()->runFunctionsToPerform();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  std::shared_ptr<HttpRequest> Request(const std::string& url, const std::string& tag = "",
                                       HttpRequest::Type type = HttpRequest::Type::GET) {
    auto request = std::make_shared<HttpRequest>();
    request->setRequestType(type);
    request->setUrl(url);
    request->setTag(tag);
    // Captures the fixture by pointer, so the callback must not run after the fixture is gone.
    request->setResponseCallback([this](HttpClient*, HttpResponse* response) {
      Answer answer;
      answer.succeed = response->isSucceed();
      answer.code = response->getResponseCode();
      // Copies by range, not as a C string, so zero bytes in a body survive.
      answer.body.assign(response->getResponseData()->begin(),
                         response->getResponseData()->end());
      answer.error = response->getErrorBuffer();
      answer.tag = response->getHttpRequest()->getTag();
      answer.on_main = std::this_thread::get_id() == main_thread_;
      answers_.push_back(answer);
    });
    return request;
  }

  // Waits (real time) until a delivery is posted, without running it.
  bool WaitPosted() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Looks at the queue's length without running it, so a test can act between the end of a
    // transfer and its callback.
    while (Director::getInstance()->getScheduler()->pendingFunctionCount() == 0) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Sends one GET and waits for its answer.
  Answer Fetch(const std::string& url) {
    // Earlier answers stay in the list, so a new one is recognised by the count going up.
    size_t before = answers_.size();
    HttpClient::getInstance()->send(Request(url));
    EXPECT_TRUE(Drain([&] { return answers_.size() > before; })) << url;
    // After a time-out this returns a blank Answer, so that an earlier request's answer is not
    // taken for this one.
    return answers_.size() > before ? answers_.back() : Answer{};
  }

  // Declared first and so destroyed last, after the peer and the answers.
  testing::ScopedEngine engine_;
  http_peer::HttpPeer peer_;
  std::thread::id main_thread_;
  std::vector<Answer> answers_;
};

TEST_F(HttpClientTest, StatusTable) {
  // Borrows a port from a peer that is gone at the end of the block, so that connecting to it
  // fails.
  int closed_port = 0;
  {
    http_peer::HttpPeer gone;
    ASSERT_TRUE(gone.Start());
    closed_port = gone.port();
  }
  // Lets the "/stall" row end after about a second of silence.
  HttpClient::getInstance()->setTimeoutForRead(1);
  struct Case {
    std::string url;
    bool succeed;
    int64_t code;
  };
  // The code is the one the peer sent, even when the transfer failed later: "/drop" and "/stall"
  // give 200 without success. It is 0 when no response came at all, which includes URLs that
  // cannot be used.
  const Case cases[] = {
      {peer_.Url("/binary"), true, 200},
      {peer_.Url("/status/204"), true, 204},
      {peer_.Url("/status/404"), false, 404},
      {peer_.Url("/status/500"), false, 500},
      {peer_.Url("/drop"), false, 200},
      {peer_.Url("/stall"), false, 200},
      {"http://127.0.0.1:" + std::to_string(closed_port) + "/binary", false, 0},
      {"", false, 0},
      {"ftp://127.0.0.1/binary", false, 0},
      {"http://[nonsense/", false, 0},
  };
  for (const Case& c : cases) {
    Answer answer = Fetch(c.url);
    EXPECT_EQ(c.succeed, answer.succeed) << c.url;
    EXPECT_EQ(c.code, answer.code) << c.url;
    // The error text is empty exactly when the request succeeded.
    EXPECT_EQ(c.succeed, answer.error.empty()) << c.url << ": " << answer.error;
    EXPECT_TRUE(answer.on_main) << c.url;
  }
}

// A body that keeps trickling cannot hold the one transfer slot: the whole transfer has a
// time-out on the one clock, and a body over its cap is refused as it arrives.
TEST_F(HttpClientTest, ATransferEndsAtItsTotalTimeOutAndABodyOverItsCapIsRefused) {
  // Far above both totals below, so the read time-out cannot be what ends the stalled transfers.
  HttpClient::getInstance()->setTimeoutForRead(600);
  struct Case {
    int timeout;  // the request's own; 0: the default
    int expected_s;
    std::string error;
  };
  const Case cases[] = {{5, 5, "transfer took longer than 5 s, aborted"},
                        {0, 60, "transfer took longer than 60 s, aborted"}};
  // The peer's count covers its whole life, so the second round waits for 2, not 1.
  int stalls = 0;
  for (const Case& c : cases) {
    auto request = Request(peer_.Url("/stall"));
    request->setTimeoutSeconds(c.timeout);
    const size_t before = answers_.size();
    HttpClient::getInstance()->send(request);
    ++stalls;
    // The clock may move only once the peer has the request; moved earlier, it might pass before
    // the transfer has started.
    ASSERT_TRUE(Drain([&] { return peer_.RequestCount("/stall") == stalls; }));
    // Stops 1 ms short, at 4999 ms for the 5 s row. The transfer has to survive that and end on
    // the next millisecond.
    engine_.clock().AdvanceTimeMillis(int64_t{c.expected_s} * 1000 - 1);
    // libcurl looks at the clock at least once a second.
    Drain([] { return false; }, std::chrono::milliseconds(1100));
    EXPECT_EQ(answers_.size(), before) << "ended before its time-out: " << answers_.back().error;
    engine_.clock().AdvanceTimeMillis(1);
    ASSERT_TRUE(Drain([&] { return answers_.size() > before; }));
    EXPECT_FALSE(answers_.back().succeed);
    EXPECT_EQ(answers_.back().error, c.error);
  }

  // The cap: the request's own, or 32 MB.
  peer_.Serve("/large", 200, std::string(HttpClient::kDefaultMaxBodyBytes + 1, 'x'));
  peer_.Serve("/cap", 200, std::string(HttpClient::kDefaultMaxBodyBytes, 'y'));
  struct Cap {
    std::string path;
    size_t cap;
    bool succeed;
    std::string error;
    size_t size;  // of the body handed over
  };
  // Each pair sits on either side of a limit. "/binary" is 512 bytes, so a cap of 511 refuses it
  // and 512 lets it through. A cap of 0 selects the default, 32 * 1024 * 1024 = 33554432 bytes. A
  // refused body is handed over empty, not cut short.
  const Cap caps[] = {
      {"/binary", 511, false, "body larger than 511 bytes, transfer aborted", 0},
      {"/binary", 512, true, "", 512},
      {"/large", 0, false, "body larger than 33554432 bytes, transfer aborted", 0},
      {"/cap", 0, true, "", HttpClient::kDefaultMaxBodyBytes},
  };
  for (const Cap& c : caps) {
    auto request = Request(peer_.Url(c.path));
    request->setMaxBodyBytes(c.cap);
    const size_t before = answers_.size();
    HttpClient::getInstance()->send(request);
    ASSERT_TRUE(Drain([&] { return answers_.size() > before; })) << c.path;
    EXPECT_EQ(answers_.back().succeed, c.succeed) << c.path;
    EXPECT_EQ(answers_.back().error, c.error) << c.path;
    EXPECT_EQ(answers_.back().body.size(), c.size) << c.path;
  }
}

TEST_F(HttpClientTest, BodiesArriveExactlyAndRedirectsAreNotFollowed) {
  std::string binary;
  // The 256 byte values twice over, 512 bytes in all, so zero bytes and bytes above 127 are
  // covered.
  for (int round = 0; round < 2; ++round) {
    for (int b = 0; b < 256; ++b) binary.push_back(static_cast<char>(b));
  }
  EXPECT_EQ(binary, Fetch(peer_.Url("/binary")).body);
  EXPECT_EQ(binary, Fetch(peer_.Url("/slow")).body);
  EXPECT_EQ("", Fetch(peer_.Url("/status/204")).body);

  peer_.Serve("/moved", 302, "go elsewhere");
  Answer moved = Fetch(peer_.Url("/moved"));
  // The redirect is handed over as it came, and as a failure, since 302 is not a success status.
  EXPECT_FALSE(moved.succeed);
  EXPECT_EQ(302, moved.code);

  // The length is given because the text contains a zero byte, at which a plain C string would
  // end.
  const std::string post_body = std::string("a=1&b=\0\xff&", 9);
  auto post = Request(peer_.Url("/echo"), "post", HttpRequest::Type::POST);
  post->setRequestData(post_body.data(), post_body.size());
  HttpClient::getInstance()->send(post);
  // Four fetches came before this, so the POST's answer is the fifth.
  ASSERT_TRUE(Drain([&] { return answers_.size() == 5; }));
  EXPECT_EQ(post_body, answers_.back().body);
  // No data is set at all; the request still has to go out as a POST, with an empty body.
  auto empty_post = Request(peer_.Url("/echo"), "empty", HttpRequest::Type::POST);
  HttpClient::getInstance()->send(empty_post);
  ASSERT_TRUE(Drain([&] { return answers_.size() == 6; }));
  EXPECT_TRUE(answers_.back().succeed);
  EXPECT_EQ("", answers_.back().body);
  auto requests = peer_.Requests();
  ASSERT_FALSE(requests.empty());
  ASSERT_GE(requests.size(), 2u);
  // The peer lists requests oldest first: the last two are the POSTs and the first is the GET of
  // "/binary".
  EXPECT_EQ("POST", requests[requests.size() - 2].method);
  EXPECT_EQ(post_body, requests[requests.size() - 2].body);
  EXPECT_EQ("POST", requests.back().method);
  EXPECT_EQ("GET", requests.front().method);
}

TEST_F(HttpClientTest, HttpsVerifiesTheChainAndTheHostName) {
  std::string dir = engine_.writablePath() + "certs";
  std::filesystem::create_directories(dir);
  http_peer::TestCertificates certs;
  ASSERT_TRUE(certs.Generate(dir));
  http_peer::HttpPeer tls;
  ASSERT_TRUE(tls.StartTls(certs.cert_file(), certs.key_file()));
  http_peer::HttpPeer other;
  ASSERT_TRUE(other.StartTls(certs.other_host_cert_file(), certs.other_host_key_file()));

  // The system store does not know the test CA.
  Answer untrusted = Fetch(tls.Url("/binary"));
  EXPECT_FALSE(untrusted.succeed);
  // Code 0 shows that the connection failed before any HTTP status arrived.
  EXPECT_EQ(0, untrusted.code);

  // From here on the test CA is accepted, so the first peer's certificate passes.
  HttpClient::getInstance()->setSSLVerification(certs.ca_file());
  Answer trusted = Fetch(tls.Url("/picture.png"));
  EXPECT_TRUE(trusted.succeed) << trusted.error;
  EXPECT_EQ(http_peer::PngPicture(), trusted.body);

  Answer wrong_name = Fetch(other.Url("/binary"));
  EXPECT_FALSE(wrong_name.succeed);
  EXPECT_EQ(0, wrong_name.code);
  // The peer never saw a request, so the client gave up during the handshake and sent nothing to
  // the wrong host.
  EXPECT_EQ(0, other.RequestCount("/binary"));
}

TEST_F(HttpClientTest, CallbacksRunOnlyWhenTheMainThreadDrainsItsQueue) {
  HttpClient::getInstance()->send(Request(peer_.Url("/binary")));
  // Makes sure the answer is already waiting. Without this, an empty list could just mean that the
  // transfer had not finished.
  ASSERT_TRUE(WaitPosted());
  EXPECT_TRUE(answers_.empty());
  ASSERT_TRUE(Drain([&] { return answers_.size() == 1; }));
  EXPECT_TRUE(answers_[0].on_main);
}

TEST_F(HttpClientTest, SendImmediateGoesAheadOfTheWaitingRequests) {
  HttpClient* client = HttpClient::getInstance();
  client->send(Request(peer_.Url("/held/first"), "first"));
  // The first request must occupy the single transfer slot before the others are sent. If it were
  // still waiting, "d" could overtake it too.
  ASSERT_TRUE(peer_.WaitForHeld("/held/first", 1));
  client->send(Request(peer_.Url("/binary"), "b"));
  client->send(Request(peer_.Url("/binary"), "c"));
  client->sendImmediate(Request(peer_.Url("/binary"), "d"));
  // Counts the waiting requests only, not the one in transfer.
  EXPECT_EQ(3u, client->pendingRequestCount());
  peer_.Release("/held/first");
  ASSERT_TRUE(Drain([&] { return answers_.size() == 4; }));
  std::vector<std::string> order;
  for (const Answer& a : answers_) order.push_back(a.tag);
  EXPECT_EQ((std::vector<std::string>{"first", "d", "b", "c"}), order);
}

TEST_F(HttpClientTest, ACallbackClearedDuringTheTransferIsNotCalled) {
  auto cleared = Request(peer_.Url("/held/x"), "cleared");
  HttpClient::getInstance()->send(cleared);
  ASSERT_TRUE(peer_.WaitForHeld("/held/x", 1));
  // Cleared while the peer holds the response, so the transfer is under way but cannot have
  // finished.
  cleared->setResponseCallback(nullptr);
  peer_.Release("/held/x");
  // Transfers run one after another, so once "after" is answered the cleared one is over. A list
  // with a single entry then proves that its callback was dropped, not merely late.
  HttpClient::getInstance()->send(Request(peer_.Url("/binary"), "after"));
  ASSERT_TRUE(Drain([&] { return !answers_.empty(); }));
  ASSERT_EQ(1u, answers_.size());
  EXPECT_EQ("after", answers_[0].tag);
}

// Covers three stages at once: finished with its callback still in the scheduler's queue, held in
// mid-transfer, and waiting for the slot.
TEST_F(HttpClientTest, TeardownWithTransfersInFlightDeliversNothing) {
  HttpClient* client = HttpClient::getInstance();
  client->send(Request(peer_.Url("/binary"), "done-undelivered"));
  ASSERT_TRUE(WaitPosted());
  client->send(Request(peer_.Url("/held/t"), "running"));
  ASSERT_TRUE(peer_.WaitForHeld("/held/t", 1));
  client->send(Request(peer_.Url("/binary"), "queued"));
  size_t delivered = answers_.size();
  HttpClient::destroyInstance();
  // The first request's delivery was posted before the client went. Running the queue now shows
  // that it no longer reaches the callback.
  Director::getInstance()->getScheduler()->runFunctionsToPerform();
  EXPECT_EQ(delivered, answers_.size());
  // A new client works as before.
  EXPECT_TRUE(Fetch(peer_.Url("/binary")).succeed);
}

}  // namespace
}  // namespace network
}  // namespace vistrel
