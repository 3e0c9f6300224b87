// Names and fixed words of the XMPP engine: namespaces, attribute values, qualified names.
#ifndef XMPP_CONSTANTS_H_
#define XMPP_CONSTANTS_H_

#include <string>

#include "talk/xmllite/qname.h"
#include "xmpp/jid.h"

namespace buzz {

// Namespaces that other units' static initialisers may need: each accessor
// builds its string on first use (thread-safe) and keeps it until exit.
class Constants {
 public:
  // Returned by reference to a string that lives until exit, so callers can keep the reference
  // without copying. Going through a function makes the order of static initialisers harmless: the
  // first caller builds the string, whereas a plain std::string global in another unit might not
  // be constructed yet.
  static const std::string& ns_client();
  static const std::string& ns_server();
  static const std::string& ns_stream();
  // XMPP puts the stream element and the conditions inside a stream error in two different
  // namespaces, so this is not interchangeable with ns_stream(): a name built with the wrong one
  // matches nothing.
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
// These are char arrays, so == between two of them, or with a char pointer, compares addresses.
// Put a std::string or string_view on one side. sizeof counts the terminator: 4 for this
// three-letter word.
inline constexpr char STR_SET[] = "set";
// Every iq of type get or set is answered by one of type result or error carrying the same id,
// which is how a reply is paired with its request.
inline constexpr char STR_RESULT[] = "result";
inline constexpr char STR_ERROR[] = "error";
inline constexpr char STR_FROM[] = "from";
// Along with "from", this word has two uses in XMPP: the name of an address attribute on a stanza,
// and a roster subscription value that says in which direction presence flows.
inline constexpr char STR_TO[] = "to";
inline constexpr char STR_BOTH[] = "both";
// As a subscription value in a roster item this deletes the contact. It is a command or a notice
// of deletion, not a state to store.
inline constexpr char STR_REMOVE[] = "remove";
inline constexpr char STR_TYPE[] = "type";
inline constexpr char STR_NAME[] = "name";
inline constexpr char STR_ID[] = "id";
inline constexpr char STR_JID[] = "jid";
inline constexpr char STR_SUBSCRIPTION[] = "subscription";
inline constexpr char STR_ASK[] = "ask";
inline constexpr char STR_X[] = "x";
// A presence type. Presence with no type attribute means available, so there is no matching word
// for that case and a missing type must not be treated as an error.
inline constexpr char STR_UNAVAILABLE[] = "unavailable";
// Text of the show element. A peer that is simply online sends no show at all, so the absent
// element is the normal case.
inline constexpr char STR_SHOW_AWAY[] = "away";
inline constexpr char STR_SHOW_CHAT[] = "chat";
inline constexpr char STR_SHOW_DND[] = "dnd";
inline constexpr char STR_SHOW_XA[] = "xa";
// XMPP's show element has just the four values above; going offline is announced by presence of
// type unavailable. Code that reads show from the network should not wait for this word.
inline constexpr char STR_SHOW_OFFLINE[] = "offline";
inline constexpr char STR_AFFILIATION_NONE[] = "none";
inline constexpr char STR_ROLE_PARTICIPANT[] = "participant";
inline constexpr char STR_SUBSCRIBE[] = "subscribe";
// The forms ending in "d" are sent by the contact being watched: "subscribe" asks to see presence,
// "subscribed" grants it, "unsubscribe" gives it up, and "unsubscribed" refuses or withdraws it.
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
// The namespace of the presence extension that announces a changed photo. The card itself is
// exchanged under plain "vcard-temp", so the two must not be swapped.
inline constexpr char kNSVCard[] = "vcard-temp:x:update";
// The older of two delay namespaces. Namespaces are compared as whole strings, so a delay marked
// with the newer "urn:xmpp:delay" does not match this one.
inline constexpr char kNSDelay[] = "jabber:x:delay";
inline constexpr char NS_CAPS[] = "http://jabber.org/protocol/caps";
inline constexpr char kNSNickname[] = "http://jabber.org/protocol/nick";
inline constexpr char kNSTimestamp[] = "google:timestamp";
inline constexpr char NS_MUC[] = "http://jabber.org/protocol/muc";
// Sharing a prefix with NS_MUC means nothing to XML: the base namespace marks a join request,
// #owner carries room configuration, and #user carries what the room tells its occupants.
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
// Same value as NS_IQ_REGISTER, because XMPP cancels an account with a remove element inside an
// ordinary register query. The namespace therefore cannot tell the two requests apart; the child
// element does.
inline constexpr char NS_IQ_UNREGISTER[] = "jabber:iq:register";

// Qualified names, interned once when the library loads.

// Stream.
extern const QName QN_STREAM_STREAM;
// Unlike the char arrays above, these objects are set up at load time, and C++ leaves the order
// between units open. Another unit's static initialiser must not read them; code that runs later
// can.
extern const QName QN_STREAM_FEATURES;
// A stream error ends the whole connection, while an error inside a stanza concerns that stanza
// alone.
extern const QName QN_STREAM_ERROR;

// Stream error conditions.
extern const QName QN_XSTREAM_BAD_FORMAT;
extern const QName QN_XSTREAM_BAD_NAMESPACE_PREFIX;
extern const QName QN_XSTREAM_CONFLICT;
extern const QName QN_XSTREAM_CONNECTION_TIMEOUT;
extern const QName QN_XSTREAM_HOST_GONE;
extern const QName QN_XSTREAM_HOST_UNKNOWN;
extern const QName QN_XSTREAM_IMPROPER_ADDRESSIING;
extern const QName QN_XSTREAM_INTERNAL_SERVER_ERROR;
extern const QName QN_XSTREAM_INVALID_FROM;
extern const QName QN_XSTREAM_INVALID_ID;
extern const QName QN_XSTREAM_INVALID_NAMESPACE;
extern const QName QN_XSTREAM_INVALID_XML;
extern const QName QN_XSTREAM_NOT_AUTHORIZED;
extern const QName QN_XSTREAM_POLICY_VIOLATION;
extern const QName QN_XSTREAM_REMOTE_CONNECTION_FAILED;
extern const QName QN_XSTREAM_RESOURCE_CONSTRAINT;
extern const QName QN_XSTREAM_RESTRICTED_XML;
extern const QName QN_XSTREAM_SEE_OTHER_HOST;
extern const QName QN_XSTREAM_SYSTEM_SHUTDOWN;
extern const QName QN_XSTREAM_UNDEFINED_CONDITION;
extern const QName QN_XSTREAM_UNSUPPORTED_ENCODING;
extern const QName QN_XSTREAM_UNSUPPORTED_STANZA_TYPE;
extern const QName QN_XSTREAM_UNSUPPORTED_VERSION;
extern const QName QN_XSTREAM_XML_NOT_WELL_FORMED;
// Optional readable text that sits beside the condition element. Code that takes the first child
// of the error as its condition has to skip this one.
extern const QName QN_XSTREAM_TEXT;

// Attributes of the stream header.
extern const QName QN_VERSION;
extern const QName QN_ENCODING;

// XML namespace.
extern const QName QN_XML_LANG;

// Namespace declarations.
extern const QName QN_XMLNS_CLIENT;
extern const QName QN_XMLNS_SERVER;
extern const QName QN_XMLNS_STREAM;

// TLS.
extern const QName QN_TLS_STARTTLS;
extern const QName QN_TLS_REQUIRED;
// The TLS handshake may start only after this answer to starttls. Afterwards the client opens a
// fresh stream, and features read before encryption no longer count.
extern const QName QN_TLS_PROCEED;
extern const QName QN_TLS_FAILURE;

// SASL and the game service's login element.
extern const QName QN_SASL_MECHANISMS;
extern const QName QN_SASL_MECHANISM;
extern const QName QN_SASL_AUTH;
// Challenge and response may alternate any number of times, including none, before success or
// failure ends the exchange.
extern const QName QN_SASL_CHALLENGE;
extern const QName QN_SASL_RESPONSE;
extern const QName QN_SASL_ABORT;
// After success the client sends a new stream header on the same connection and reads new
// features; resource binding comes after that.
extern const QName QN_SASL_SUCCESS;
extern const QName QN_SASL_JID;
extern const QName QN_SASL_FAILURE;
extern const QName QN_SASL_ABORTED;
extern const QName QN_SASL_INCORRECT_ENCODING;
extern const QName QN_SASL_INVALID_AUTHZID;
extern const QName QN_SASL_INVALID_MECHANISM;
extern const QName QN_SASL_MECHANISM_TOO_WEAK;
extern const QName QN_SASL_NOT_AUTHORIZED;
extern const QName QN_SASL_TEMPORARY_AUTH_FAILURE;
extern const QName QN_SASL_RAVLENAUTH;
extern const QName QN_SASL_DEVICE_ID;
extern const QName QN_SASL_AUTH_TYPE;
extern const QName QN_SASL_USER_DEVICE_ID;
extern const QName QN_SASL_USER_ANDROID_ID;
extern const QName QN_SASL_PLATFORM;
extern const QName QN_SASL_VERSION;
extern const QName QN_SASL_RESOURCE;
extern const QName QN_SASL_LANGUAGE;
extern const QName QN_SASL_LOCATION_LATITUDE;
extern const QName QN_SASL_LOCATION_LONGITUDE;
extern const QName QN_SASL_NETWORK_TYPE;
extern const QName QN_SASL_DEVICE_ID_TWO;

// Login attributes.
extern const QName QN_MECHANISM;

// Login answers.
extern const QName QN_MISSING_USERNAME;

// Binding.
extern const QName QN_BIND_BIND;
extern const QName QN_BIND_RESOURCE;
// The full address the server assigned. The server may alter or replace the requested resource, so
// the client must adopt this value, not the one it asked for.
extern const QName QN_BIND_JID;
extern const QName QN_BIND_VERSION;
extern const QName QN_BIND_PLATFORM;

// Session.
extern const QName QN_SESSION_SESSION;

// Dialback.
extern const QName QN_DIALBACK_RESULT;
// Dialback runs between servers: one passes a key in a result element, and the receiver checks it
// with a verify element sent to the domain's authoritative server.
extern const QName QN_DIALBACK_VERIFY;

// Stanzas.
extern const QName QN_MESSAGE;
// Optional in a message: a chat state notice, for example, may come without one, so test for the
// element before using its text.
extern const QName QN_BODY;
extern const QName QN_BOT;
extern const QName QN_SUBJECT;
extern const QName QN_THREAD;
extern const QName QN_PRESENCE;
extern const QName QN_SHOW;
extern const QName QN_STATUS;
extern const QName QN_LANG;
// An integer from -128 to 127, taken as 0 when missing. A resource with a negative priority
// receives no messages sent to the bare address.
extern const QName QN_PRIORITY;
extern const QName QN_IQ;
extern const QName QN_ERROR;

// Server stanzas.
extern const QName QN_SERVER_MESSAGE;
// Same local names as the client stanzas but another namespace. Equality covers both parts, so
// QN_BODY does not match a body on a server stream.
extern const QName QN_SERVER_BODY;
extern const QName QN_SERVER_SUBJECT;
extern const QName QN_SERVER_THREAD;
extern const QName QN_SERVER_PRESENCE;
extern const QName QN_SERVER_SHOW;
extern const QName QN_SERVER_STATUS;
extern const QName QN_SERVER_LANG;
extern const QName QN_SERVER_PRIORITY;
extern const QName QN_SERVER_IQ;
extern const QName QN_SERVER_ERROR;

// Stanza error conditions.
extern const QName QN_STANZA_BAD_REQUEST;
// Some conditions, such as conflict, exist for streams too. They differ by namespace, so
// QN_STANZA_CONFLICT and QN_XSTREAM_CONFLICT are unequal and each fits its own kind of error.
extern const QName QN_STANZA_CONFLICT;
extern const QName QN_STANZA_FEATURE_NOT_IMPLEMENTED;
extern const QName QN_STANZA_FORBIDDEN;
extern const QName QN_STANZA_GONE;
extern const QName QN_STANZA_INTERNAL_SERVER_ERROR;
extern const QName QN_STANZA_ITEM_NOT_FOUND;
extern const QName QN_STANZA_JID_MALFORMED;
extern const QName QN_STANZA_NOT_ACCEPTABLE;
extern const QName QN_STANZA_NOT_ALLOWED;
extern const QName QN_STANZA_PAYMENT_REQUIRED;
extern const QName QN_STANZA_RECIPIENT_UNAVAILABLE;
extern const QName QN_STANZA_REDIRECT;
extern const QName QN_STANZA_REGISTRATION_REQUIRED;
extern const QName QN_STANZA_REMOTE_SERVER_NOT_FOUND;
extern const QName QN_STANZA_REMOTE_SERVER_TIMEOUT;
extern const QName QN_STANZA_RESOURCE_CONSTRAINT;
extern const QName QN_STANZA_SERVICE_UNAVAILABLE;
extern const QName QN_STANZA_SUBSCRIPTION_REQUIRED;
extern const QName QN_STANZA_UNDEFINED_CONDITION;
extern const QName QN_STANZA_UNEXPECTED_REQUEST;
extern const QName QN_STANZA_TEXT;

// Attributes.
extern const QName QN_TO;
// An attribute written without a prefix has no namespace, even inside an element that has one.
// That lets one name serve on messages, presence, iq and roster items alike.
extern const QName QN_FROM;
extern const QName QN_TYPE;
extern const QName QN_ID;
extern const QName QN_CODE;
extern const QName QN_NAME;
extern const QName QN_JID;
extern const QName QN_SUBSCRIPTION;
extern const QName QN_NICK;
extern const QName QN_NODE;
extern const QName QN_VER;
extern const QName QN_EXT;
extern const QName QN_SECONDS;
// Under "jabber:x:delay" the stamp is UTC in a compact form such as 20020910T23:08:25, with no
// dashes in the date and no zone suffix.
extern const QName kQnStamp;
extern const QName QN_ASK;
extern const QName QN_VALUE;
extern const QName QN_ACTION;
extern const QName QN_ORDER;
extern const QName QN_AFFILIATION;
extern const QName QN_ROLE;
extern const QName QN_TITLE1;
extern const QName QN_TITLE2;
extern const QName QN_SOURCE;
extern const QName QN_CATEGORY;
extern const QName QN_VAR;
extern const QName QN_LABEL;
extern const QName kQnMilliseconds;

// Roster.
extern const QName QN_ROSTER_QUERY;
extern const QName QN_ROSTER_ITEM;
// A roster item can hold several of these or none, so a contact may belong to many groups at once
// or to no group.
extern const QName QN_ROSTER_GROUP;

// Privacy lists.
extern const QName QN_PRIVACY_QUERY;
extern const QName QN_PRIVACY_ACTIVE;
// The default list applies to the account as a whole, while the active list covers just the
// current session and takes precedence there.
extern const QName QN_PRIVACY_DEFAULT;
extern const QName QN_PRIVACY_LIST;
// Items are tried by ascending order attribute and the first match decides: with a deny at 1 and
// an allow at 2 for the same contact, the contact is denied.
extern const QName QN_PRIVACY_ITEM;
extern const QName QN_PRIVACY_IQ;
extern const QName QN_PRIVACY_MESSAGE;
extern const QName QN_PRIVACY_PRESENCE_IN;
extern const QName QN_PRIVACY_PRESENCE_OUT;

// vCard.
extern const QName QN_VCARD;
extern const QName QN_VCARD_NICKNAME;
extern const QName QN_VCARD_FN;
extern const QName QN_VCARD_PHOTO;
// Base64 text of the image, about a third larger than the decoded bytes; it may contain line
// breaks.
extern const QName QN_VCARD_PHOTO_BINVAL;

// Avatar hash.
extern const QName QN_VCARD_AVATAR_HASH;
extern const QName QN_VCARD_AVATAR_HASH_MODIFIED;

// vCard update.
extern const QName kQnVCardX;
// Holds the SHA-1 of the photo in hex. An empty element means there is no photo, whereas a missing
// one means the sender is not ready to say, so the two cases need separate handling.
extern const QName kQnVCardPhoto;

// Delayed delivery.
extern const QName kQnDelayX;

// Capabilities.
extern const QName QN_CAPS_C;

// Nickname.
extern const QName kQnNickname;

// Time stamp.
extern const QName kQnTime;

// Group chat.
extern const QName QN_MUC_X;
extern const QName QN_HISTORY;
extern const QName QN_MUC_ITEM;
extern const QName QN_MUC_AFFILIATION;
// A role lasts for one visit to the room, while an affiliation persists across visits; a change in
// one need not change the other.
extern const QName QN_MUC_ROLE;

// Group chat owner.
extern const QName QN_MUC_OWNER_QUERY;

// Group chat user.
extern const QName QN_MUC_USER_CONTINUE;
extern const QName QN_MUC_USER_X;
extern const QName QN_MUC_USER_ITEM;
// The meaning is in the code attribute, and one presence can carry several: 110, for instance,
// marks the occupant's own presence.
extern const QName QN_MUC_USER_STATUS;
extern const QName QN_MUC_USER_INVITE;

// Search.
extern const QName QN_SEARCH_QUERY;
extern const QName QN_SEARCH_ITEM;
extern const QName QN_SEARCH_ROOM_NAME;
extern const QName QN_SEARCH_ORGANIZERS_DOMAIN;
extern const QName QN_SEARCH_ROOM_JID;

// Discovery.
extern const QName QN_DISCO_INFO_QUERY;
extern const QName QN_DISCO_IDENTITY;
extern const QName QN_DISCO_FEATURE;

// Discovery items.
extern const QName QN_DISCO_ITEMS_QUERY;
extern const QName QN_DISCO_ITEM;

// Publish-subscribe.
extern const QName QN_PUBSUB;
extern const QName QN_PUBSUB_ITEMS;
extern const QName QN_PUBSUB_ITEM;

// Publish-subscribe events.
extern const QName QN_PUBSUB_EVENT;
extern const QName QN_PUBSUB_EVENT_ITEMS;
extern const QName QN_PUBSUB_EVENT_ITEM;
// Names an item that was removed. It arrives in the same items element as published ones, so a
// reader must tell the children apart.
extern const QName QN_PUBSUB_EVENT_RETRACT;

// Chat states.
extern const QName QN_CS_ACTIVE;
extern const QName QN_CS_COMPOSING;
extern const QName QN_CS_PAUSED;
extern const QName QN_CS_INACTIVE;
extern const QName QN_CS_GONE;

// Invitations.
extern const QName QN_INVITATION;
extern const QName QN_INVITE_NAME;
extern const QName QN_INVITE_SUBJECT;
extern const QName QN_INVITE_MESSAGE;

// Relay information.
extern const QName QN_JINGLE_INFO_QUERY;
extern const QName QN_JINGLE_INFO_STUN;
extern const QName QN_JINGLE_INFO_RELAY;
extern const QName QN_JINGLE_INFO_SERVER;
extern const QName QN_JINGLE_INFO_TOKEN;

// Relay information attributes.
extern const QName QN_JINGLE_INFO_HOST;
extern const QName QN_JINGLE_INFO_TCP;
extern const QName QN_JINGLE_INFO_UDP;
extern const QName QN_JINGLE_INFO_TCPSSL;

// Call statistics.
extern const QName QN_CALLPERF_STATS;
extern const QName QN_CALLPERF_DATAPOINT;
extern const QName QN_CALLPERF_CONNECTION;

// Call statistics attributes.
extern const QName QN_CALLPERF_SESSIONID;
extern const QName QN_CALLPERF_LOCALUSER;
extern const QName QN_CALLPERF_REMOTEUSER;
extern const QName QN_CALLPERF_STARTTIME;
extern const QName QN_CALLPERF_CALL_LENGTH;
extern const QName QN_CALLPERF_DATAPOINT_TIME;
extern const QName QN_CALLPERF_DATAPOINT_FRACTION_LOST;
extern const QName QN_CALLPERF_DATAPOINT_CUM_LOST;
extern const QName QN_CALLPERF_DATAPOINT_EXT_MAX;
extern const QName QN_CALLPERF_DATAPOINT_JITTER;
extern const QName QN_CALLPERF_DATAPOINT_RTT;
extern const QName QN_CALLPERF_DATAPOINT_BYTES_R;
extern const QName QN_CALLPERF_DATAPOINT_PACKETS_R;
extern const QName QN_CALLPERF_DATAPOINT_BYTES_S;
extern const QName QN_CALLPERF_DATAPOINT_PACKETS_S;
extern const QName QN_CALLPERF_CONNECTION_LOCAL_ADDRESS;
extern const QName QN_CALLPERF_CONNECTION_REMOTE_ADDRESS;

// Group chat media.
extern const QName QN_GOOGLE_MUC_USER_AVAILABLE_MEDIA;
extern const QName QN_GOOGLE_MUC_USER_ENTRY;
extern const QName QN_GOOGLE_MUC_USER_MEDIA;
extern const QName QN_GOOGLE_MUC_USER_TYPE;
extern const QName QN_GOOGLE_MUC_USER_SRC_ID;
extern const QName QN_GOOGLE_MUC_USER_STATUS;

// The game service's friend list.
extern const QName QN_RAVLEN_FRIENDS_QUERY;
extern const QName QN_RAVLEN_FRIENDS_FRIEND;
extern const QName QN_RAVLEN_FRIENDS_NAME;
extern const QName QN_RAVLEN_FRIENDS_FBID;
extern const QName QN_RAVLEN_FRIENDS_JABBERID;
extern const QName QN_RAVLEN_FRIENDS_VCARD;
extern const QName QN_RAVLEN_FRIENDS_STATUS;
extern const QName QN_RAVLEN_FRIENDS_END;
extern const QName QN_RAVLEN_FRIENDS_MONEY;
extern const QName QN_RAVLEN_FRIENDS_FB_IMAGE_URL;

// Marker of sent group messages.
extern const QName QN_JISP;

// Registration.
extern const QName QN_IQ_REGISTER_QUERY;
extern const QName QN_DISCO_USERNAME;
extern const QName QN_DISCO_PASSWORD;
extern const QName QN_IQ_REGISTER_TYPE;

// Unregistration.
extern const QName QN_IQ_UNREGISTER_QUERY;
// Sent inside the register query to cancel the account; a query holding username and password
// instead creates one or changes its password.
extern const QName QN_DISCO_REMOVE;
}  // namespace buzz

#endif  // XMPP_CONSTANTS_H_
