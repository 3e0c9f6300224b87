// Test support for the analytics services: an engine on the virtual clock, the loopback peer
// over HTTPS with a test CA, trusted hosts and endpoints pointed at it, bundled ini files in a
// resource directory, and a session hub that is not logged in.
#ifndef SHARED_SERVICES_TESTS_ANALYTICS_TEST_SUPPORT_H_
#define SHARED_SERVICES_TESTS_ANALYTICS_TEST_SUPPORT_H_

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/testing/engine_test_support.h"
#include "tools/http_peer/http_peer.h"
#include "tools/http_peer/test_certificates.h"

namespace ravlen {
namespace testing {

class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest();
  ~AnalyticsTest() override;

  // "https://localhost:PORT" and |path|: a trusted https URL of the peer.
  std::string TrustedUrl(const std::string& path) const;
  // A bundled resource file.
  void WriteResource(const std::string& name, const std::string& text) const;
  // An ini text enciphered piece by piece with the deployed keys-file key.
  static std::string Encipher(const std::string& plain);
  // Runs the main-thread queue until |done| holds (real time, 20 s at most).
  bool Drain(const std::function<bool()>& done);
  // Runs the main-thread queue for a short real time.
  void Settle(int ms = 150);
  // Lines of the platform log under |tag|.
  std::vector<std::string> LogLines(const std::string& tag) const;
  int CountLog(const std::string& tag, const std::string& text) const;
  // Every logged text, for "never logged" checks.
  std::string AllLogText() const;
  // The peer's requests of |path| with their decoded "payload" query.
  std::vector<std::string> Payloads() const;
  // Restarts the router and the web manager on the same files, as a new launch does.
  void Relaunch();

  vistrel::testing::ScopedEngine engine_;
  std::string resources_;
  std::vector<std::string> searchPaths_;
  http_peer::TestCertificates certificates_;
  http_peer::HttpPeer peer_;
};

}  // namespace testing
}  // namespace ravlen

#endif  // SHARED_SERVICES_TESTS_ANALYTICS_TEST_SUPPORT_H_
