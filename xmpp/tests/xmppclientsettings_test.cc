// Tests of the connection settings record.
#include "xmpp/xmppclientsettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xmpp/tests/xmpptestutil.h"

namespace buzz {
namespace {

// Copies the raw bytes out of the password object and builds the string from the iterator range,
// so the length comes from the vector and no terminating zero is needed.
std::string Reveal(const talk_base::CryptString& password) {
  std::vector<unsigned char> raw;
  password.CopyRawTo(&raw);
  return std::string(raw.begin(), raw.end());
}

TEST(XmppClientSettings, Defaults) {
  XmppClientSettings settings;
  EXPECT_EQ(settings.language(), "english");
  EXPECT_EQ(settings.location().latitude, "0.0");
  EXPECT_EQ(settings.location().longitude, "0.0");
  EXPECT_EQ(settings.proxy_port(), 80);
  EXPECT_EQ(settings.pass().GetLength(), 0u);
  EXPECT_EQ(settings.proxy_pass().GetLength(), 0u);
  EXPECT_FALSE(settings.use_tls());
  EXPECT_FALSE(settings.allow_plain());
  EXPECT_FALSE(settings.use_proxy_auth());
  EXPECT_TRUE(settings.server().IsNil());
  // Walks over the addresses of the getter results, which compiles only because these getters
  // return references; a getter changed to return by value would break this list.
  for (const std::string* text :
       {&settings.user(), &settings.host(), &settings.auth_cookie(), &settings.resource(),
        &settings.game_server(), &settings.proxy_host(), &settings.proxy_user(),
        &settings.version(), &settings.platform(), &settings.iap_app_key(),
        &settings.app_name(), &settings.notify_url(), &settings.network_type(),
        &settings.auth_type(), &settings.device_id(), &settings.old_user_device_id(),
        &settings.old_user_android_id()}) {
    EXPECT_EQ(*text, "");
  }
}

TEST(XmppClientSettings, CopyHoldsItsOwnPassword) {
  XmppClientSettings settings;
  settings.set_pass(testing_util::MakePassword("first"));
  settings.set_server(talk_base::SocketAddress("xmpp.game.example", 5222));
  XmppClientSettings copy(settings);
  // Replacing the password after the copy was made shows that the two records do not share it: the
  // copy still reveals "first" while the source reveals "second".
  settings.set_pass(testing_util::MakePassword("second"));
  EXPECT_EQ(Reveal(copy.pass()), "first");
  EXPECT_EQ(Reveal(settings.pass()), "second");
  EXPECT_EQ(copy.server().hostname(), "xmpp.game.example");
  EXPECT_EQ(copy.server().port(), 5222);
}

TEST(XmppClientSettings, UserFromGuestIdIsItsMd5) {
  XmppClientSettings settings;
  // A name set beforehand proves that set_user_MD5 replaces the user instead of adding to it; the
  // stored value is the digest as 32 lowercase hex digits.
  settings.set_user("previous");
  settings.set_user_MD5("");
  EXPECT_EQ(settings.user(), "d41d8cd98f00b204e9800998ecf8427e");
  settings.set_user_MD5("Guest-42");
  EXPECT_EQ(settings.user(), "ecb37cb7adaa7a7b15f7a3dbbfb7dce4");
}

}  // namespace
}  // namespace buzz
