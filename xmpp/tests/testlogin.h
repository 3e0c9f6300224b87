// The test account's connection settings and the exact first write they give.
#ifndef XMPP_TESTS_TESTLOGIN_H_
#define XMPP_TESTS_TESTLOGIN_H_

#include <string>

#include "talk/base/cryptstring.h"
#include "talk/base/socketaddress.h"
#include "xmpp/xmppclientsettings.h"

namespace buzz {

// alice / secret on game.test, resource "Tarsu", at |server|.
inline XmppClientSettings AliceSettings(const talk_base::SocketAddress& server) {
  XmppClientSettings settings;
  settings.set_user("alice");
  settings.set_host("game.test");
  settings.set_pass(talk_base::CryptString(talk_base::InsecureCryptStringImpl("secret")));
  settings.set_resource("Tarsu");
  settings.set_allow_plain(true);
  settings.set_version("1.0");
  settings.set_platform("android");
  settings.set_server(server);
  return settings;
}

// A child of the login element, declaring the SASL namespace itself.
inline std::string SaslChild(const std::string& name, const std::string& text) {
  std::string open = "<" + name + " xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\"";
  return text.empty() ? open + "/>" : open + ">" + text + "</" + name + ">";
}

// The stream header and the login element of AliceSettings, as one write.
inline std::string AliceFirstWrite() {
  return std::string("<stream:stream to=\"game.test\" xml:lang=\"*\" version=\"1.0\" "
                     "zversion=\"2.0\" xmlns:stream=\"http://etherx.jabber.org/streams\" "
                     "xmlns=\"jabber:client\">\r\n") +
         "<ravlenauth xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\">" + SaslChild("deviceid", "") +
         "<auth xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\" mechanism=\"PLAIN\">"
         "AGFsaWNlAHNlY3JldA==</auth>" +
         SaslChild("version", "1.0") + SaslChild("platform", "android") +
         SaslChild("resource", "Tarsu") + SaslChild("language", "english") + "</ravlenauth>";
}

}  // namespace buzz

#endif  // XMPP_TESTS_TESTLOGIN_H_
