// The web layer asks the device helper once the device bridge is installed: here without
// a JVM, so the helper answers its defaults (reachability is checked against Java in the
// install tracker's JVM test).
#include "shared/services/device_web_bridge.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/testing/engine_test_support.h"
#include "shared/foundation/device_helper.h"

namespace ravlen {
namespace {

class DeviceWebBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { DeviceWebBridge::Install(); }
  void TearDown() override { WebDeviceBridge::install(nullptr); }
  vistrel::testing::ScopedEngine engine_;
};

TEST_F(DeviceWebBridgeTest, PlaceholdersAreFilledByTheDeviceHelper) {
  struct Case {
    std::string url;
    std::string filled;
  };
  for (const Case& c : {
           Case{"https://fenn.example/p?lat=$latitude$&lon=$longitude$", "https://fenn.example/p?lat=0.0&lon=0.0"},
           Case{"https://other.test/p?lat=$latitude$", "https://other.test/p?lat=$latitude$"},
       }) {
    std::string url = c.url;
    WebDeviceBridge::fillUrl(url);
    EXPECT_EQ(url, c.filled);
  }
}

}  // namespace
}  // namespace ravlen
