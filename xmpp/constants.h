// Names and fixed words of the XMPP engine: namespaces, attribute values, qualified names.
#ifndef XMPP_CONSTANTS_H_
#define XMPP_CONSTANTS_H_

#include <string>

#include "xmpp/jid.h"

namespace buzz {

// Namespaces that other units' static initialisers may need: each accessor
// builds its string on first use (thread-safe) and keeps it until exit.
class Constants {
 public:
  static const std::string& ns_client();
  static const std::string& ns_server();
  static const std::string& ns_stream();
  static const std::string& ns_xstream();
  static const std::string& ns_tls();
  static const std::string& ns_sasl();
  static const std::string& ns_bind();
  static const std::string& ns_dialback();
  static const std::string& ns_session();
  static const std::string& ns_stanza();
  static const std::string& ns_privacy();
  static const std::string& ns_roster();
  static const std::string& ns_vcard();
  static const std::string& ns_avatar_hash();
  static const std::string& ns_vcard_update();
  static const std::string& str_client();
  static const std::string& str_server();
  static const std::string& str_stream();
};

// The value for "no address".
extern const Jid JID_EMPTY;

// Attribute values. Constant-initialised, so usable from any static initialiser.
inline constexpr char STR_GET[] = "get";
inline constexpr char STR_SET[] = "set";
inline constexpr char STR_RESULT[] = "result";
inline constexpr char STR_ERROR[] = "error";
inline constexpr char STR_FROM[] = "from";
inline constexpr char STR_TO[] = "to";
inline constexpr char STR_BOTH[] = "both";
inline constexpr char STR_REMOVE[] = "remove";
inline constexpr char STR_TYPE[] = "type";
inline constexpr char STR_NAME[] = "name";
inline constexpr char STR_ID[] = "id";
inline constexpr char STR_JID[] = "jid";
inline constexpr char STR_SUBSCRIPTION[] = "subscription";
inline constexpr char STR_ASK[] = "ask";
inline constexpr char STR_X[] = "x";
inline constexpr char STR_UNAVAILABLE[] = "unavailable";
inline constexpr char STR_SHOW_AWAY[] = "away";
inline constexpr char STR_SHOW_CHAT[] = "chat";
inline constexpr char STR_SHOW_DND[] = "dnd";
inline constexpr char STR_SHOW_XA[] = "xa";
inline constexpr char STR_SHOW_OFFLINE[] = "offline";
inline constexpr char STR_AFFILIATION_NONE[] = "none";
inline constexpr char STR_ROLE_PARTICIPANT[] = "participant";
inline constexpr char STR_SUBSCRIBE[] = "subscribe";
inline constexpr char STR_SUBSCRIBED[] = "subscribed";
inline constexpr char STR_UNSUBSCRIBE[] = "unsubscribe";
inline constexpr char STR_UNSUBSCRIBED[] = "unsubscribed";

// Hosts and domains of a public chat service. Nothing the game service uses
// points at them; they only keep the address and connect code whole.
inline constexpr char STR_CHAT_SERVICE_DOMAIN[] = "chat.example.net";
inline constexpr char STR_MAIL_SERVICE_DOMAIN[] = "mail.example.net";
inline constexpr char STR_MAIL_SERVICE_DOMAIN_ALT[] = "mail.example.org";
inline constexpr char STR_CHAT_HOST[] = "talk.example.net";
inline constexpr char STR_CHAT_HOST_ALT[] = "talk-alt.example.net";
inline constexpr char STR_XMPP_HOST[] = "xmpp.example.net";
inline constexpr char STR_XMPP_HOST_ALT[] = "xmpp-alt.example.net";
inline constexpr char STR_DEFAULT_DOMAIN[] = "example.net";
inline constexpr char STR_MUC_LOOKUP_DOMAIN[] = "lookup.example.net";

// Namespaces without an accessor.
inline constexpr char NS_GOOGLE_AUTH[] = "google:auth";
inline constexpr char kNSVCard[] = "vcard-temp:x:update";
inline constexpr char kNSDelay[] = "jabber:x:delay";
inline constexpr char NS_CAPS[] = "http://jabber.org/protocol/caps";
inline constexpr char kNSNickname[] = "http://jabber.org/protocol/nick";
inline constexpr char kNSTimestamp[] = "google:timestamp";
inline constexpr char NS_MUC[] = "http://jabber.org/protocol/muc";
inline constexpr char NS_MUC_OWNER[] = "http://jabber.org/protocol/muc#owner";
inline constexpr char NS_MUC_USER[] = "http://jabber.org/protocol/muc#user";
inline constexpr char NS_SEARCH[] = "jabber:iq:search";
inline constexpr char NS_DISCO_INFO[] = "http://jabber.org/protocol/disco#info";
inline constexpr char NS_DISCO_ITEMS[] = "http://jabber.org/protocol/disco#items";
inline constexpr char NS_PUBSUB[] = "http://jabber.org/protocol/pubsub";
inline constexpr char NS_PUBSUB_EVENT[] = "http://jabber.org/protocol/pubsub#event";
inline constexpr char NS_CHATSTATE[] = "http://jabber.org/protocol/chatstates";
inline constexpr char NS_GOOGLE_SUBSCRIBE[] = "google:subscribe";
inline constexpr char NS_JINGLE_INFO[] = "google:jingleinfo";
inline constexpr char NS_GOOGLE_CALLPERF_STATS[] = "google:call-perf-stats";
inline constexpr char NS_GOOGLE_MUC_USER[] = "google:muc#user";
inline constexpr char NS_RAVLEN_FRIENDS[] = "ravlen:game:contacts";
inline constexpr char NS_JISP[] = "jisp:x:jep-0038";
inline constexpr char NS_IQ_REGISTER[] = "jabber:iq:register";
inline constexpr char NS_IQ_UNREGISTER[] = "jabber:iq:register";

}  // namespace buzz

#endif  // XMPP_CONSTANTS_H_
