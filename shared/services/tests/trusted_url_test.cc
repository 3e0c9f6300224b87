// A URL with placeholders through the web layer to a TLS peer: the device helper fills the
// secrets only for the host the transfer really connects to, and the caches keep the URL as
// submitted.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "shared/foundation/device_helper.h"
#include "shared/services/web_device_bridge.h"
#include "shared/services/tests/analytics_test_support.h"
#include "shared/services/web_manager.h"
#include "shared/session/cjabber.h"
#include "talk/base/cryptstring.h"
#include "xmpp/xmppclientsettings.h"

namespace ravlen {
namespace {

// The device helper's own placeholders, on a network that is up (no JVM answers here).
class ReachableBridge : public WebDeviceBridge {
 public:
  bool IsNetworkAvailable() override { return true; }
  void formatUrl(std::string& url) override { DeviceHelper::getInstance()->formatUrl(url); }
};

class TrustedUrlTest : public testing::AnalyticsTest {
 protected:
  TrustedUrlTest() {
    WebDeviceBridge::install(&bridge_);
    CJabber::getInstance()->GetSettings()->set_pass(
        talk_base::CryptString(talk_base::InsecureCryptStringImpl("pw&Secret")));
    DeviceHelper::getInstance()->onDeviceIdRcvd(true, "dev-Secret");
    peer_.Serve("/p", 200, "page");
  }
  ~TrustedUrlTest() override { WebDeviceBridge::install(nullptr); }

  ReachableBridge bridge_;

  // Downloads |url| through the web layer and waits for its answer.
  void Download(const std::string& url) {
    bool answered = false;
    auto* request = new ORequest(
        url,
        [&answered](OResponse* response) {
          EXPECT_FALSE(response->error) << response->errorMessage;
          answered = true;
        },
        "", false, ORequest::kDefaultTtl, false);
    ASSERT_GT(WebManager::getInstance()->getWebPage(request), 0) << url;
    ASSERT_TRUE(Drain([&] { return answered; })) << url;
  }
};

TEST_F(TrustedUrlTest, SecretsReachOnlyTheTrustedHostAndNeverTheRecordsFile) {
  const std::string port = std::to_string(peer_.port());
  // The peer's certificate also names 127.0.0.1, which is not trusted: it plays the other host.
  Download("https://localhost\\@127.0.0.1:" + port + "/p?d=$DEVID$&t=$FBTOKEN$");
  Download("https://localhost:" + port + "/p?d=$DEVID$&t=$FBTOKEN$&k=2");
  const auto requests = peer_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].query, "d=$DEVID$&t=$FBTOKEN$");
  EXPECT_EQ(requests[1].query, "d=dev-Secret&t=pw%26Secret&k=2");

  std::ifstream file(engine_.writablePath() + WebManager::kRecordsFile, std::ios::binary);
  const std::string records((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(records.find("/p?d=$DEVID$&t=$FBTOKEN$&k=2"), std::string::npos) << records;
  EXPECT_EQ(records.find("Secret"), std::string::npos) << records;
  EXPECT_EQ(AllLogText().find("Secret"), std::string::npos);
}

}  // namespace
}  // namespace ravlen
