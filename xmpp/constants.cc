// Names and fixed words of the XMPP engine.
#include "xmpp/constants.h"

namespace buzz {

// Each accessor's string is built on its first call and destroyed at exit.
#define BUZZ_CONSTANT_STRING(name, value) \
  const std::string& Constants::name() {  \
    static const std::string s(value);    \
    return s;                             \
  }

BUZZ_CONSTANT_STRING(ns_client, "jabber:client")
BUZZ_CONSTANT_STRING(ns_server, "jabber:server")
BUZZ_CONSTANT_STRING(ns_stream, "http://etherx.jabber.org/streams")
BUZZ_CONSTANT_STRING(ns_xstream, "urn:ietf:params:xml:ns:xmpp-streams")
BUZZ_CONSTANT_STRING(ns_tls, "urn:ietf:params:xml:ns:xmpp-tls")
BUZZ_CONSTANT_STRING(ns_sasl, "urn:ietf:params:xml:ns:xmpp-sasl")
BUZZ_CONSTANT_STRING(ns_bind, "urn:ietf:params:xml:ns:xmpp-bind")
BUZZ_CONSTANT_STRING(ns_dialback, "jabber:server:dialback")
BUZZ_CONSTANT_STRING(ns_session, "urn:ietf:params:xml:ns:xmpp-session")
BUZZ_CONSTANT_STRING(ns_stanza, "urn:ietf:params:xml:ns:xmpp-stanzas")
BUZZ_CONSTANT_STRING(ns_privacy, "jabber:iq:privacy")
BUZZ_CONSTANT_STRING(ns_roster, "jabber:iq:roster")
BUZZ_CONSTANT_STRING(ns_vcard, "vcard-temp")
BUZZ_CONSTANT_STRING(ns_avatar_hash, "google:avatar")
BUZZ_CONSTANT_STRING(ns_vcard_update, "vcard-temp:x:update")
BUZZ_CONSTANT_STRING(str_client, "client")
BUZZ_CONSTANT_STRING(str_server, "server")
BUZZ_CONSTANT_STRING(str_stream, "stream")

#undef BUZZ_CONSTANT_STRING

constinit const Jid JID_EMPTY;

}  // namespace buzz
