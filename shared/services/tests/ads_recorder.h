// Test support: an ads listener that records each call and whether it came on the main thread.
#ifndef SHARED_SERVICES_TESTS_ADS_RECORDER_H_
#define SHARED_SERVICES_TESTS_ADS_RECORDER_H_

#include <string>
#include <thread>
#include <vector>

#include "shared/services/ravlen_ads_listener.h"

namespace ravlen {
namespace testing {

// "what type unit msg" per call; construct it on the main thread.
struct AdsRecorder : RavlenAdsListener {
  void onAdsReceived(int type, std::string unit, std::string msg) override { note("received", type, unit, msg); }
  void onAdsShown(int type, std::string unit, std::string msg) override { note("shown", type, unit, msg); }
  void onAdsDismissed(int type, std::string unit, std::string msg) override { note("dismissed", type, unit, msg); }
  void onAdsShownError(int type, std::string unit, std::string msg) override { note("error", type, unit, msg); }
  void note(const char* what, int type, const std::string& unit, const std::string& msg) {
    seen.push_back(std::string(what) + " " + std::to_string(type) + " " + unit + " " + msg);
    onMain = onMain && std::this_thread::get_id() == main;
  }
  std::thread::id main = std::this_thread::get_id();
  bool onMain = true;
  std::vector<std::string> seen;
};

}  // namespace testing
}  // namespace ravlen

#endif  // SHARED_SERVICES_TESTS_ADS_RECORDER_H_
