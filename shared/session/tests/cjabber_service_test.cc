// The session hub on its real XMPP thread against the scripted game service on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shared/foundation/md5.h"
#include "shared/session/cjabber.h"
#include "shared/session/tests/hub_test_support.h"
#include "talk/base/resolver.h"

namespace buzz {
namespace {

using testing_support::HubTest;
using Strings = std::vector<std::string>;

class CJabberServiceTest : public HubTest {};

TEST_F(CJabberServiceTest, AGuestLoginOpensTheSessionWithItsCredentials) {
  StartHub(WriteScenario("guest", R"({"login": {"domain": "game.test"}})"));
  hub_->LoginGuest("guest-id-1");
  EXPECT_EQ(hub_->getLoginTypeValue(), "guest");
  ASSERT_TRUE(WaitLoggedIn());
  EXPECT_EQ(hub_->GetJabberState(), 3);
  const std::string user = ravlen::md5("guest-id-1");
  EXPECT_EQ(hub_->GetMyJid().Str(), user + "@game.test/Tarsu");
  // Connecting (the hub's and the client's report), logging in, open; the
  // listeners' signal comes on the XMPP thread before the logging-in notice.
  Strings events = recorder_.events();
  auto listeners = std::find(events.begin(), events.end(), "init-listeners");
  ASSERT_NE(listeners, events.end());
  EXPECT_LT(std::count(events.begin(), listeners, "state"), 3);
  events.erase(listeners);
  EXPECT_EQ(events, (Strings{"state", "state", "state", "state", "in " + user + "@game.test/Tarsu"}));
  EXPECT_FALSE(recorder_.off_main());
  EXPECT_FALSE(recorder_.init_listeners_on_main());

  hub_->DoLogout(true);
  ASSERT_TRUE(WaitLoggedOut());
  EXPECT_EQ(recorder_.LastLogout(), "out 0 0 true ''");
  EXPECT_EQ(hub_->GetJabberState(), 4);
  EXPECT_EQ(hub_->getLoginTypeValue(), "none");
  hub_->Clear(false);
  EXPECT_EQ(hub_->GetJabberState(), 0);
  EXPECT_EQ(service_.Stop(), 0);
  auto logins = service_.Events("login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(fake_service::StringField(logins[0], "user"), user);
  EXPECT_EQ(fake_service::StringField(logins[0], "password"), "guest-id-1");
  EXPECT_EQ(services_.Count("iap-load iap-key"), 1);
  EXPECT_EQ(services_.Count("iap-add"), 1);
  EXPECT_EQ(services_.Count("iap-remove"), 1);
  EXPECT_EQ(services_.Count("session-start"), 1);
  EXPECT_EQ(services_.Count("friends-clear"), 1);
}

}  // namespace
}  // namespace buzz
