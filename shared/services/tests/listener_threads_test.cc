// Purchase and ads results from other threads while the main thread adds and removes
// listeners: every result reaches the listeners on the main thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "shared/services/ads_helper.h"
#include "shared/services/tests/ads_recorder.h"
#include "shared/services/iapurchaser.h"
#include "shared/services/tests/analytics_test_support.h"

namespace ravlen {
namespace testing {
namespace {

struct PurchaseRecorder : InAppPurchaseListener {
  void OnGetProductsSuccess(std::vector<ProductInfoStruct> products) override {
    seen.push_back("products " + std::to_string(products.size()));
    onMain = onMain && std::this_thread::get_id() == main;
  }
  void OnGetProductsError(std::string error) override { seen.push_back("products-error " + error); }
  void OnPurchaseSuccess(std::string data, std::string signature) override {
    seen.push_back("ok " + data + " " + signature);
    onMain = onMain && std::this_thread::get_id() == main;
  }
  void OnPurchaseError(std::string message, std::string data) override {
    seen.push_back("error " + message + " " + data);
  }
  void OnConsumeSuccess(std::string) override {}
  void OnConsumeError(std::string) override {}
  std::thread::id main = std::this_thread::get_id();
  bool onMain = true;
  std::vector<std::string> seen;
};


class ListenerThreadsTest : public AnalyticsTest {};

TEST_F(ListenerThreadsTest, PurchaseResultsFromPlainThreadsReachListenersOnTheMainThread) {
  IAPurchaser* iap = IAPurchaser::GetInstance();
  PurchaseRecorder kept, churned;
  iap->AddInAppListener(&kept);
  iap->AddInAppListener(&kept);
  iap->AddInAppListener(nullptr);
  constexpr int kResults = 200;
  std::atomic<bool> done{false};
  std::thread reporter([&] {
    for (int i = 0; i < kResults; ++i) {
      iap->onPayResult(vistrel::plugin::kPaySuccess, nullptr, "{}", i % 2 ? nullptr : "sig");
    }
    done = true;
  });
  while (!done) {
    iap->AddInAppListener(&churned);
    Settle(1);
    iap->RemoveInAppListener(&churned);
  }
  reporter.join();
  Drain([&] { return kept.seen.size() == kResults; });
  ASSERT_EQ(kept.seen.size(), static_cast<size_t>(kResults));
  EXPECT_EQ(kept.seen[0], "ok {} sig");
  EXPECT_EQ(kept.seen[1], "ok {} ");
  EXPECT_TRUE(kept.onMain);
  iap->RemoveInAppListener(&kept);
  iap->RemoveInAppListener(&kept);
  iap->onPayResult(vistrel::plugin::kPayFail, "cancelled", nullptr, nullptr);
  Settle(20);
  EXPECT_EQ(kept.seen.size(), static_cast<size_t>(kResults));
  // Nothing of a receipt is logged, only the code.
  EXPECT_EQ(AllLogText().find("sig"), std::string::npos);
}

TEST_F(ListenerThreadsTest, WithoutThePluginRequestsDoNothingButLog) {
  IAPurchaser* iap = IAPurchaser::GetInstance();
  iap->Load("key");
  EXPECT_FALSE(iap->IsLoaded());
  EXPECT_EQ(CountLog("InAppPurchase", "InAppPurchase: Problem in loading IAPGooglePlay PlugIn"), 1);
  iap->RequestForProducts({"a", "b"});
  iap->PurchaseProduct("a", "p");
  iap->ConsumeProduct("{}", "s");
  EXPECT_EQ(CountLog("", "Requesting For 2 Products"), 1);
  EXPECT_EQ(CountLog("InAppPurchase", "Purchasing product"), 0);
}

TEST_F(ListenerThreadsTest, AdsResultsFromPlainThreadsReachListenersOnTheMainThread) {
  AdsHelper ads("AdsStandIn");  // no JVM: no protocol
  EXPECT_FALSE(ads.hasProtocol());
  AdsRecorder kept, churned;
  ads.addListener(&kept);
  ads.addListener(&kept);
  ads.removeListener(&churned);
  std::atomic<bool> done{false};
  std::thread reporter([&] {
    for (int code : {0, 1, 2, 3, 4, 5, 6, 7}) {
      ads.onRavlenAdsResult(vistrel::plugin::kBannerAd,
                            static_cast<vistrel::plugin::AdsResultCode>(code), "unit",
                            code == 6 ? nullptr : "m");
    }
    done = true;
  });
  while (!done) {
    ads.addListener(&churned);
    Settle(1);
    ads.removeListener(&churned);
  }
  reporter.join();
  Drain([&] { return kept.seen.size() == 4; });
  Settle(20);
  EXPECT_THAT(kept.seen, ::testing::ElementsAre("received 0 unit m", "shown 0 unit m",
                                                "dismissed 0 unit m", "error 0 unit "));
  EXPECT_TRUE(kept.onMain);
}

}  // namespace
}  // namespace testing
}  // namespace ravlen
