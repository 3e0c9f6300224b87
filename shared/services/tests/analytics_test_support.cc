// Test support for the analytics services.
#include "shared/services/tests/analytics_test_support.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/android/log/PlatformLog.h"
#include "platform/android/plugin/PluginManager.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/http_client.h"
#include "platform/engine/scheduler.h"
#include "shared/foundation/config.h"
#include "shared/foundation/device_helper.h"
#include "shared/foundation/ini_reader.h"
#include "shared/foundation/location_manager.h"
#include "shared/foundation/log.h"
#include "shared/services/analytics_handler.h"
#include "shared/services/apps_flyer_handler.h"
#include "shared/services/endpoints.h"
#include "shared/services/facebook_handler.h"
#include "shared/services/flurry_handler.h"
#include "shared/services/iapurchaser.h"
#include "shared/services/install_tracker.h"
#include "shared/services/o_http_client.h"
#include "shared/services/web_manager.h"
#include "shared/session/cjabber.h"
#include "talk/base/urlencode.h"
#include "xmpp/xmppclientsettings.h"

namespace ravlen {
namespace testing {

// Each test gets a fresh loopback HTTPS peer, and the analytics services are pointed at it by
// process-wide settings. The services are singletons, so the constructor prepares what they read
// and the destructor takes them down again. What a service sends ends up in the peer's request
// list, which Payloads reads, and what it logs ends up in the captured platform log, which
// LogLines, CountLog and AllLogText read. Drain and Settle run the main-thread queue by hand, so
// work queued for that thread waits until a test calls one of them.
AnalyticsTest::AnalyticsTest() {
  resources_ = engine_.writablePath() + "resources/";
  std::filesystem::create_directories(resources_);
  // Taken before the resource directory is added, so the destructor can restore the list without
  // this test's directory in it.
  searchPaths_ = vistrel::FileUtils::getInstance()->getSearchPaths();
  vistrel::FileUtils::getInstance()->addSearchPath(resources_, true);
  const std::string certs = engine_.writablePath() + "certs/";
  std::filesystem::create_directories(certs);
  EXPECT_TRUE(certificates_.Generate(certs));
  // The certificate files must be generated before the server loads them, and the client below
  // trusts the CA from the same set.
  EXPECT_TRUE(peer_.StartTls(certificates_.cert_file(), certificates_.key_file()));
  vistrel::network::HttpClient::getInstance()->setSSLVerification(certificates_.ca_file());
  config::SetTrustedDomainsForTesting({"localhost"});
  // TrustedUrl reads the peer's port, so the endpoints can be set only after StartTls.
  endpoints::SetForTesting(TrustedUrl("/analytics.php"), TrustedUrl("/it.php"));
  Log::getInstance()->setLogMask(0xFF);
  fenn::android::PlatformLog::setEcho(false);
  // The captured log outlives a test, so lines left by an earlier one would otherwise be counted
  // in this one.
  fenn::android::PlatformLog::clear();
  auto* settings = new buzz::XmppClientSettings();
  settings->set_host("game.test");
  CJabber::init(settings);
}

AnalyticsTest::~AnalyticsTest() {
  AnalyticsHandler::destroyInstanceForTesting();
  InstallTracker::destroyInstanceForTesting();
  FacebookHandler::destroyInstance();
  FlurryHandler::destruct();
  AppsFlyerHandler::destruct();
  IAPurchaser::Destruct();
  OHttpClient::destroyInstance();
  vistrel::network::HttpClient::destroyInstance();
  WebManager::destroyInstance();
  CJabber::destruct();
  vistrel::plugin::PluginManager::end();
  LocationManager::destroyInstanceForTesting();
  DeviceHelper::destroyInstanceForTesting();
  vistrel::FileUtils::getInstance()->setSearchPaths(searchPaths_);
  Log::getInstance()->setLogMask(Log::LOG_LEVEL_ERROR);
  fenn::android::PlatformLog::setEcho(true);
  // The peer stops last, after the services and both HTTP clients are gone, so no client outlives
  // the server it talks to.
  peer_.Stop();
}

std::string AnalyticsTest::TrustedUrl(const std::string& path) const {
  return "https://localhost:" + std::to_string(peer_.port()) + path;
}

void AnalyticsTest::WriteResource(const std::string& name, const std::string& text) const {
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // return; a second write under the same name replaces the first.
  std::ofstream(resources_ + name, std::ios::binary | std::ios::trunc) << text;
}

std::string AnalyticsTest::Encipher(const std::string& plain) {
  IniReader cipher("");
  const std::string key = config::KeysIniCipherKey();
  std::istringstream in(plain);
  std::string out;
  // Brackets, the equals sign and line breaks stay in clear, so the result still parses as an ini
  // file. With E for the cipher, "[a]" becomes "[E(a)]" and "b=c=d" becomes "E(b)=E(c=d)", since
  // only the first equals sign splits.
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '[') {
      out += "[" + cipher.encrypt_data(line.substr(1, line.size() - 2), key) + "]\n";
    } else if (size_t at = line.find('='); at != std::string::npos) {
      out += cipher.encrypt_data(line.substr(0, at), key) + "=" +
             cipher.encrypt_data(line.substr(at + 1), key) + "\n";
    } else {
      out += line + "\n";
    }
  }
  return out;
}

bool AnalyticsTest::Drain(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    // The queue runs before the check, so a callback already waiting there is seen in the same
    // round. A false result means the time ran out.
    vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

void AnalyticsTest::Settle(int ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::vector<std::string> AnalyticsTest::LogLines(const std::string& tag) const {
  std::vector<std::string> lines;
  for (const auto& entry : fenn::android::PlatformLog::entriesWithTag(tag)) {
    std::string text = entry.text;
    // One line break at most is removed: "a\n\n" still ends in a break.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    lines.push_back(text);
  }
  return lines;
}

int AnalyticsTest::CountLog(const std::string& tag, const std::string& text) const {
  int n = 0;
  // The whole line must match, so a line that merely contains the text adds nothing.
  for (const std::string& line : LogLines(tag)) n += line == text;
  return n;
}

std::string AnalyticsTest::AllLogText() const {
  std::string all;
  for (const auto& entry : fenn::android::PlatformLog::entries()) all += entry.text + "\n";
  return all;
}

std::vector<std::string> AnalyticsTest::Payloads() const {
  std::vector<std::string> payloads;
  for (const http_peer::RecordedRequest& request : peer_.Requests()) {
    if (request.path != "/analytics.php") continue;
    const std::string prefix = "payload=";
    // The query must start with the prefix. Everything after it is decoded as one payload, so
    // "payload=%7B%7D" gives "{}".
    if (request.query.rfind(prefix, 0) != 0) continue;
    payloads.push_back(talk_base::UrlDecodeString(request.query.substr(prefix.size())));
  }
  return payloads;
}

void AnalyticsTest::Relaunch() {
  // This only destroys. The captured log and the peer's requests are kept, so counts taken after a
  // relaunch include what came before it.
  AnalyticsHandler::destroyInstanceForTesting();
  FlurryHandler::destruct();
  AppsFlyerHandler::destruct();
  OHttpClient::destroyInstance();
  WebManager::destroyInstance();
}

}  // namespace testing
}  // namespace ravlen
