// The session hub without a service: the singleton, the close table, refusals and dropped requests.
#include <gtest/gtest.h>

#include <string>

#include "shared/foundation/session_hub_link.h"
#include "shared/session/cjabber.h"
#include "shared/session/tests/hub_test_support.h"

namespace buzz {
namespace {

using testing_support::HubTest;

TEST(CJabberSingletonTest, InstanceBeforeInitThrowsAndInitReplacesTheHub) {
  testing_support::RecordingServices services;
  vistrel::testing::ScopedEngine engine;
  ASSERT_FALSE(CJabber::isJabberInitialised());
  try {
    CJabber::getInstance();
    FAIL() << "no exception";
  } catch (const JabberException& e) {
    EXPECT_STREQ(e.what(), "Jabber not initialised. Call init() first");
  }

  CJabber::init(new XmppClientSettings());
  CJabber* first = CJabber::getInstance();
  CJabber::init(nullptr);
  EXPECT_EQ(CJabber::getInstance(), first);
  EXPECT_EQ(first->GetJabberState(), 0);
  EXPECT_TRUE(first->IsLoggedOut());
  EXPECT_EQ(first->getLoginTypeValue(), "none");
  EXPECT_EQ(first->GetSettings()->app_name(), "Fenn");  // filled from the device

  auto* settings = new XmppClientSettings();
  CJabber::init(settings);
  EXPECT_EQ(CJabber::getInstance()->GetSettings(), settings);
  EXPECT_EQ(services.Count("iap-destruct"), 1);
  EXPECT_EQ(services.Count("analytics-stop"), 1);
  // The closures the first hub posted are dropped with it; the second's run.
  vistrel::Director::getInstance()->getScheduler()->runFunctionsToPerform();
  EXPECT_EQ(services.Count("analytics-init"), 1);
  EXPECT_EQ(services.Count("notify-install"), 1);
  EXPECT_EQ(services.Count("network-listener"), 1);
  // The foundation's link to the hub, installed by init, follows the hub.
  ravlen::SessionHubLink* link = ravlen::SessionHubLink::installed();
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(link->exists());
  EXPECT_EQ(link->GetMyJidNode(), "");
  EXPECT_EQ(link->GetSettingsPassword(), "");
  CJabber::destruct();
  EXPECT_FALSE(CJabber::isJabberInitialised());
  EXPECT_FALSE(link->exists());
  link->SetPushToken("t");  // no hub: nothing happens, nothing throws
  EXPECT_EQ(link->GetSettingsPassword(), "");
}

TEST(CJabberCloseTest, CloseClassificationTable) {
  using E = XmppEngine;
  struct Case {
    E::Error error;
    const char* text;
    int previous;
    bool requested;
    int subcode;  // the verdict's
    bool drop;
  };
  const Case cases[] = {
      // A logout the player asked for keeps everything.
      {E::ERROR_NONE, "", E::STATE_OPEN, true, 7, false},
      {E::ERROR_SOCKET, "Socket error", E::STATE_OPEN, true, 7, false},
      // Wrong credentials and TLS failures keep the address, open or not.
      {E::ERROR_UNAUTHORIZED, "User is not authorized (Check your username and password)",
       E::STATE_OPENING, false, 7, false},
      {E::ERROR_TLS, "TLS could not be negotiated", E::STATE_OPEN, false, 7, false},
      // The exact replacement text, before or after the open.
      {E::ERROR_STREAM, "Replaced by new connection", E::STATE_OPEN, false, 100, false},
      {E::ERROR_STREAM, "Replaced by new connection", E::STATE_OPENING, false, 100, false},
      {E::ERROR_STREAM, "Replaced by new connection.", E::STATE_OPEN, false, 7, true},
      {E::ERROR_STREAM, "Replaced by new connectio", E::STATE_OPENING, false, 7, false},
      // Other stream and version errors: kept before the open, dropped after.
      {E::ERROR_STREAM, "elsewhere", E::STATE_OPENING, false, 7, false},
      {E::ERROR_VERSION, "XMPP version error", E::STATE_START, false, 7, false},
      {E::ERROR_STREAM, "elsewhere", E::STATE_OPEN, false, 7, true},
      {E::ERROR_VERSION, "XMPP version error", E::STATE_OPEN, false, 7, true},
      // Time-outs, lost pings and socket errors drop it in any state.
      {E::ERROR_NONE, "", E::STATE_START, false, 7, true},
      {E::ERROR_NONE, "", E::STATE_OPEN, false, 7, true},
      {E::ERROR_SOCKET, "Socket error", E::STATE_OPENING, false, 7, true},
      {E::ERROR_DOCUMENT_CLOSED, "Closed by </stream:stream>", E::STATE_OPEN, false, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " error " + std::to_string(c.error) + " previous " +
                 std::to_string(c.previous) + (c.requested ? " requested" : ""));
    CJabber::CloseVerdict v = CJabber::ClassifyClose(c.error, c.text, 7, c.previous, c.requested);
    EXPECT_EQ(v.subcode, c.subcode);
    EXPECT_EQ(v.drop_address, c.drop);
  }
}

class CJabberIdleTest : public HubTest {};

TEST_F(CJabberIdleTest, ErrorTextsAndServers) {
  StartHubOnPort(1);
  EXPECT_EQ(hub_->GetErrorStr(XmppEngine::ERROR_NONE), "");
  EXPECT_EQ(hub_->GetErrorStr(XmppEngine::ERROR_STREAM), "XMPP stream error");  // no client error
  EXPECT_EQ(hub_->GetErrorStr(XmppEngine::ERROR_UNAUTHORIZED),
            "User is not authorized (Check your username and password)");
  EXPECT_EQ(hub_->GetErrorStr(XmppEngine::ERROR_SOCKET), "Socket error");
  EXPECT_EQ(hub_->GetErrorStr(static_cast<XmppEngine::Error>(42)), "Unknown error");
  EXPECT_EQ(hub_->getGameServer().Str(), "tarsu.game.test");
  EXPECT_EQ(hub_->getBaseServer().Str(), "game.test");
  EXPECT_FALSE(hub_->isMainThreadActive());
}

TEST_F(CJabberIdleTest, RequestsOutsideAnOpenSessionDoNothing) {
  StartHubOnPort(1);
  bool ran = false;
  hub_->StartNotifierTask([&] { ran = true; });
  hub_->SetPushToken("token");
  hub_->StartSinglePing();
  hub_->SetPresence();
  hub_->SendMessageW(Jid("bob@game.test"), "hi");
  RunMainFor(20);
  EXPECT_FALSE(ran);
  EXPECT_EQ(services_.Count("push-token token"), 0);
  EXPECT_EQ(hub_->GetMyJid(), Jid());
}

TEST_F(CJabberIdleTest, ANetworkChangeForgetsTheCachedAddresses) {
  StartHubOnPort(1);
  talk_base::IPAddress ip;
  talk_base::IPFromString("127.0.0.9", &ip);
  talk_base::ServerAddressCache::AddCachedHost("xmpp.game.test", ip);
  RunMainFor(5);  // the constructor's closures install the listener
  auto listener = services_.listener();
  ASSERT_TRUE(listener);
  listener(new bool(false));  // the listener frees the flag (ASan checks)
  EXPECT_EQ(talk_base::ServerAddressCache::CacheSize(), 0u);
  // A listener that outlives its hub only frees the flag.
  CJabber::destruct();
  talk_base::ServerAddressCache::AddCachedHost("xmpp.game.test", ip);
  listener(new bool(true));
  EXPECT_EQ(talk_base::ServerAddressCache::CacheSize(), 1u);
}

}  // namespace
}  // namespace buzz
