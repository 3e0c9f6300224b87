// Names and fixed words of the XMPP engine.
#include "xmpp/constants.h"

#include "talk/xmllite/xmlconstants.h"

namespace buzz {

// Each accessor's string is built on its first call and destroyed at exit.
#define BUZZ_CONSTANT_STRING(name, value) \
  const std::string& Constants::name() {  \
    static const std::string s(value);    \
    return s;                             \
  }

// Holds the fixed vocabulary of the XMPP client: namespace strings behind accessors, and qualified
// names as global constants that pair a namespace with a local name. The accessors build their
// string on demand, so they can be called at any point of start-up. The name objects are
// initialised in the order written here, and another file's static initialiser must not count on
// them being ready. The strings are protocol words and have to keep their exact spelling, case
// included. Many local names recur under different namespaces, and those are different names.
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

// Each namespace is built before the first name that uses it.

// Stream.
const QName QN_STREAM_STREAM(true, Constants::ns_stream(), "stream");
// The call in the initialiser completes the namespace string before the name itself, so at exit
// the names are destroyed first and the string after them.
const QName QN_STREAM_FEATURES(true, Constants::ns_stream(), "features");
// The wrapper of a stream error. The element lives in the stream namespace, but the condition
// inside it comes from ns_xstream.
const QName QN_STREAM_ERROR(true, Constants::ns_stream(), "error");

// Stream error conditions.
const QName QN_XSTREAM_BAD_FORMAT(true, Constants::ns_xstream(), "bad-format");
const QName QN_XSTREAM_BAD_NAMESPACE_PREFIX(true, Constants::ns_xstream(), "bad-namespace-prefix");
// Typically sent when a second session takes over the same address. A stanza error has its own
// conflict in ns_stanza.
const QName QN_XSTREAM_CONFLICT(true, Constants::ns_xstream(), "conflict");
const QName QN_XSTREAM_CONNECTION_TIMEOUT(true, Constants::ns_xstream(), "connection-timeout");
const QName QN_XSTREAM_HOST_GONE(true, Constants::ns_xstream(), "host-gone");
const QName QN_XSTREAM_HOST_UNKNOWN(true, Constants::ns_xstream(), "host-unknown");
const QName QN_XSTREAM_IMPROPER_ADDRESSIING(true, Constants::ns_xstream(), "improper-addressing");
const QName QN_XSTREAM_INTERNAL_SERVER_ERROR(true, Constants::ns_xstream(), "internal-server-error");
const QName QN_XSTREAM_INVALID_FROM(true, Constants::ns_xstream(), "invalid-from");
const QName QN_XSTREAM_INVALID_ID(true, Constants::ns_xstream(), "invalid-id");
const QName QN_XSTREAM_INVALID_NAMESPACE(true, Constants::ns_xstream(), "invalid-namespace");
// Means the XML failed validation; text that cannot be parsed at all is reported as
// xml-not-well-formed.
const QName QN_XSTREAM_INVALID_XML(true, Constants::ns_xstream(), "invalid-xml");
// The same word exists in the SASL namespace as QN_SASL_NOT_AUTHORIZED, where it means a failed
// login rather than a stream error.
const QName QN_XSTREAM_NOT_AUTHORIZED(true, Constants::ns_xstream(), "not-authorized");
const QName QN_XSTREAM_POLICY_VIOLATION(true, Constants::ns_xstream(), "policy-violation");
const QName QN_XSTREAM_REMOTE_CONNECTION_FAILED(true, Constants::ns_xstream(), "remote-connection-failed");
const QName QN_XSTREAM_RESOURCE_CONSTRAINT(true, Constants::ns_xstream(), "resource-constraint");
const QName QN_XSTREAM_RESTRICTED_XML(true, Constants::ns_xstream(), "restricted-xml");
// Asks the client to connect elsewhere; the element's text names the host.
const QName QN_XSTREAM_SEE_OTHER_HOST(true, Constants::ns_xstream(), "see-other-host");
const QName QN_XSTREAM_SYSTEM_SHUTDOWN(true, Constants::ns_xstream(), "system-shutdown");
const QName QN_XSTREAM_UNDEFINED_CONDITION(true, Constants::ns_xstream(), "undefined-condition");
const QName QN_XSTREAM_UNSUPPORTED_ENCODING(true, Constants::ns_xstream(), "unsupported-encoding");
const QName QN_XSTREAM_UNSUPPORTED_STANZA_TYPE(true, Constants::ns_xstream(), "unsupported-stanza-type");
const QName QN_XSTREAM_UNSUPPORTED_VERSION(true, Constants::ns_xstream(), "unsupported-version");
const QName QN_XSTREAM_XML_NOT_WELL_FORMED(true, Constants::ns_xstream(), "xml-not-well-formed");
// Not a condition but the optional description next to one, so a search for the condition among
// the children has to pass over it.
const QName QN_XSTREAM_TEXT(true, Constants::ns_xstream(), "text");

// Attributes of the stream header.
const QName QN_VERSION(true, "", STR_VERSION);
const QName QN_ENCODING(true, "", STR_ENCODING);

// XML namespace.
const QName QN_XML_LANG(true, NS_XML, "lang");

// Namespace declarations.
const QName QN_XMLNS_CLIENT(true, NS_XMLNS, "client");
// For a declaration the local name is the prefix being declared: xmlns:server in a start tag, not
// an element called server.
const QName QN_XMLNS_SERVER(true, NS_XMLNS, "server");
const QName QN_XMLNS_STREAM(true, NS_XMLNS, "stream");

// TLS.
const QName QN_TLS_STARTTLS(true, Constants::ns_tls(), "starttls");
// Appears inside starttls when the server will not go on without TLS.
const QName QN_TLS_REQUIRED(true, Constants::ns_tls(), "required");
// The server's go-ahead: the TLS handshake follows it directly, with no further plain text in
// between.
const QName QN_TLS_PROCEED(true, Constants::ns_tls(), "proceed");
// Shares its local name with QN_SASL_FAILURE; the namespace tells which negotiation failed.
const QName QN_TLS_FAILURE(true, Constants::ns_tls(), "failure");

// SASL and the game service's login element.
const QName QN_SASL_MECHANISMS(true, Constants::ns_sasl(), "mechanisms");
const QName QN_SASL_MECHANISM(true, Constants::ns_sasl(), "mechanism");
const QName QN_SASL_AUTH(true, Constants::ns_sasl(), "auth");
const QName QN_SASL_CHALLENGE(true, Constants::ns_sasl(), "challenge");
const QName QN_SASL_RESPONSE(true, Constants::ns_sasl(), "response");
// Sent by the client to give up; the server answers with a failure that holds aborted.
const QName QN_SASL_ABORT(true, Constants::ns_sasl(), "abort");
const QName QN_SASL_SUCCESS(true, Constants::ns_sasl(), "success");
const QName QN_SASL_JID(true, Constants::ns_sasl(), "jid");
// Wraps one of the conditions that follow, down to temporary-auth-failure.
const QName QN_SASL_FAILURE(true, Constants::ns_sasl(), "failure");
const QName QN_SASL_ABORTED(true, Constants::ns_sasl(), "aborted");
const QName QN_SASL_INCORRECT_ENCODING(true, Constants::ns_sasl(), "incorrect-encoding");
const QName QN_SASL_INVALID_AUTHZID(true, Constants::ns_sasl(), "invalid-authzid");
const QName QN_SASL_INVALID_MECHANISM(true, Constants::ns_sasl(), "invalid-mechanism");
const QName QN_SASL_MECHANISM_TOO_WEAK(true, Constants::ns_sasl(), "mechanism-too-weak");
const QName QN_SASL_NOT_AUTHORIZED(true, Constants::ns_sasl(), "not-authorized");
// Tells of a passing server fault, so the same credentials may work later.
const QName QN_SASL_TEMPORARY_AUTH_FAILURE(true, Constants::ns_sasl(), "temporary-auth-failure");
// From here to the end of the group the names are not part of standard SASL; they only borrow its
// namespace.
const QName QN_SASL_RAVLENAUTH(true, Constants::ns_sasl(), "ravlenauth");
// Written deviceid on the wire. QN_SASL_DEVICE_ID_TWO is device_id, a separate name, so the two
// cannot stand in for each other.
const QName QN_SASL_DEVICE_ID(true, Constants::ns_sasl(), "deviceid");
const QName QN_SASL_AUTH_TYPE(true, Constants::ns_sasl(), "type");
// The identifier drops the old_ that the wire name carries, here and in the next line.
const QName QN_SASL_USER_DEVICE_ID(true, Constants::ns_sasl(), "old_user_device_id");
const QName QN_SASL_USER_ANDROID_ID(true, Constants::ns_sasl(), "old_user_android_id");
const QName QN_SASL_PLATFORM(true, Constants::ns_sasl(), "platform");
// Distinct from QN_BIND_VERSION, which has the same local name in the bind namespace.
const QName QN_SASL_VERSION(true, Constants::ns_sasl(), "version");
const QName QN_SASL_RESOURCE(true, Constants::ns_sasl(), "resource");
const QName QN_SASL_LANGUAGE(true, Constants::ns_sasl(), "language");
const QName QN_SASL_LOCATION_LATITUDE(true, Constants::ns_sasl(), "latitude");
const QName QN_SASL_LOCATION_LONGITUDE(true, Constants::ns_sasl(), "longitude");
const QName QN_SASL_NETWORK_TYPE(true, Constants::ns_sasl(), "network_type");
const QName QN_SASL_DEVICE_ID_TWO(true, Constants::ns_sasl(), "device_id");

// Login attributes.
const QName QN_MECHANISM(true, "", "mechanism");

// Login answers.
const QName QN_MISSING_USERNAME(true, NS_GOOGLE_AUTH, "missing-username");

// Binding.
const QName QN_BIND_BIND(true, Constants::ns_bind(), "bind");
// Carries the resource the client asks for; the server may assign another, so the jid in the
// answer is the one that counts.
const QName QN_BIND_RESOURCE(true, Constants::ns_bind(), "resource");
const QName QN_BIND_JID(true, Constants::ns_bind(), "jid");
// Standard binding defines resource and jid; version and platform are extra names in the same
// namespace.
const QName QN_BIND_VERSION(true, Constants::ns_bind(), "version");
const QName QN_BIND_PLATFORM(true, Constants::ns_bind(), "platform");

// Session.
const QName QN_SESSION_SESSION(true, Constants::ns_session(), "session");

// Dialback.
const QName QN_DIALBACK_RESULT(true, Constants::ns_dialback(), "result");
// The question a server puts to the authoritative server about a key it received in result.
const QName QN_DIALBACK_VERIFY(true, Constants::ns_dialback(), "verify");

// Stanzas.
const QName QN_MESSAGE(true, Constants::ns_client(), "message");
const QName QN_BODY(true, Constants::ns_client(), "body");
const QName QN_BOT(true, Constants::ns_client(), "bot");
const QName QN_SUBJECT(true, Constants::ns_client(), "subject");
const QName QN_THREAD(true, Constants::ns_client(), "thread");
const QName QN_PRESENCE(true, Constants::ns_client(), "presence");
// Left out when the user is plainly available; it has values for states such as away or dnd.
const QName QN_SHOW(true, Constants::ns_client(), "show");
const QName QN_STATUS(true, Constants::ns_client(), "status");
const QName QN_LANG(true, Constants::ns_client(), "lang");
// A whole number from -128 to 127; with a negative one the session gets no messages sent to the
// bare address.
const QName QN_PRIORITY(true, Constants::ns_client(), "priority");
const QName QN_IQ(true, Constants::ns_client(), "iq");
// The child of a failed stanza. It is in the client namespace, while its condition is one of the
// QN_STANZA_ names.
const QName QN_ERROR(true, Constants::ns_client(), "error");

// Server stanzas.
const QName QN_SERVER_MESSAGE(true, Constants::ns_server(), "message");
// These repeat client names under jabber:server. A body from a client stream corresponds to
// QN_BODY and not to this one.
const QName QN_SERVER_BODY(true, Constants::ns_server(), "body");
const QName QN_SERVER_SUBJECT(true, Constants::ns_server(), "subject");
const QName QN_SERVER_THREAD(true, Constants::ns_server(), "thread");
const QName QN_SERVER_PRESENCE(true, Constants::ns_server(), "presence");
const QName QN_SERVER_SHOW(true, Constants::ns_server(), "show");
const QName QN_SERVER_STATUS(true, Constants::ns_server(), "status");
const QName QN_SERVER_LANG(true, Constants::ns_server(), "lang");
const QName QN_SERVER_PRIORITY(true, Constants::ns_server(), "priority");
const QName QN_SERVER_IQ(true, Constants::ns_server(), "iq");
const QName QN_SERVER_ERROR(true, Constants::ns_server(), "error");

// Stanza error conditions.
const QName QN_STANZA_BAD_REQUEST(true, Constants::ns_stanza(), "bad-request");
const QName QN_STANZA_CONFLICT(true, Constants::ns_stanza(), "conflict");
const QName QN_STANZA_FEATURE_NOT_IMPLEMENTED(true, Constants::ns_stanza(), "feature-not-implemented");
const QName QN_STANZA_FORBIDDEN(true, Constants::ns_stanza(), "forbidden");
const QName QN_STANZA_GONE(true, Constants::ns_stanza(), "gone");
const QName QN_STANZA_INTERNAL_SERVER_ERROR(true, Constants::ns_stanza(), "internal-server-error");
const QName QN_STANZA_ITEM_NOT_FOUND(true, Constants::ns_stanza(), "item-not-found");
const QName QN_STANZA_JID_MALFORMED(true, Constants::ns_stanza(), "jid-malformed");
const QName QN_STANZA_NOT_ACCEPTABLE(true, Constants::ns_stanza(), "not-acceptable");
// Nobody may do this, whereas forbidden means that this sender lacks the permission.
const QName QN_STANZA_NOT_ALLOWED(true, Constants::ns_stanza(), "not-allowed");
const QName QN_STANZA_PAYMENT_REQUIRED(true, Constants::ns_stanza(), "payment-required");
const QName QN_STANZA_RECIPIENT_UNAVAILABLE(true, Constants::ns_stanza(), "recipient-unavailable");
// A redirect is usually temporary, while gone stands for a lasting change of address.
const QName QN_STANZA_REDIRECT(true, Constants::ns_stanza(), "redirect");
const QName QN_STANZA_REGISTRATION_REQUIRED(true, Constants::ns_stanza(), "registration-required");
const QName QN_STANZA_REMOTE_SERVER_NOT_FOUND(true, Constants::ns_stanza(), "remote-server-not-found");
const QName QN_STANZA_REMOTE_SERVER_TIMEOUT(true, Constants::ns_stanza(), "remote-server-timeout");
const QName QN_STANZA_RESOURCE_CONSTRAINT(true, Constants::ns_stanza(), "resource-constraint");
// Also the usual answer to a request whose namespace the receiver does not handle.
const QName QN_STANZA_SERVICE_UNAVAILABLE(true, Constants::ns_stanza(), "service-unavailable");
const QName QN_STANZA_SUBSCRIPTION_REQUIRED(true, Constants::ns_stanza(), "subscription-required");
const QName QN_STANZA_UNDEFINED_CONDITION(true, Constants::ns_stanza(), "undefined-condition");
const QName QN_STANZA_UNEXPECTED_REQUEST(true, Constants::ns_stanza(), "unexpected-request");
const QName QN_STANZA_TEXT(true, Constants::ns_stanza(), "text");

// Attributes.
const QName QN_TO(true, "", "to");
const QName QN_FROM(true, "", "from");
const QName QN_TYPE(true, "", "type");
// Ties an iq answer to its request: the reply repeats the id.
const QName QN_ID(true, "", "id");
const QName QN_CODE(true, "", "code");
const QName QN_NAME(true, "", "name");
const QName QN_JID(true, "", "jid");
// Takes none, to, from or both in a roster item, and remove in a request to delete one.
const QName QN_SUBSCRIPTION(true, "", "subscription");
const QName QN_NICK(true, "", "nick");
const QName QN_NODE(true, "", "node");
// ver and ext are read together with node on the capabilities element QN_CAPS_C.
const QName QN_VER(true, "", "ver");
const QName QN_EXT(true, "", "ext");
const QName QN_SECONDS(true, "", "seconds");
const QName kQnStamp(true, "", "stamp");
const QName QN_ASK(true, "", "ask");
const QName QN_VALUE(true, "", "value");
const QName QN_ACTION(true, "", "action");
// Privacy rules are tried in ascending order, and the first match decides.
const QName QN_ORDER(true, "", "order");
const QName QN_AFFILIATION(true, "", "affiliation");
// A role lasts for the visit to the room, an affiliation beyond it.
const QName QN_ROLE(true, "", "role");
const QName QN_TITLE1(true, "", "title1");
const QName QN_TITLE2(true, "", "title2");
const QName QN_SOURCE(true, "", "source");
const QName QN_CATEGORY(true, "", "category");
const QName QN_VAR(true, "", "var");
const QName QN_LABEL(true, "", "label");
const QName kQnMilliseconds(true, "", "ms");

// Roster.
const QName QN_ROSTER_QUERY(true, Constants::ns_roster(), "query");
const QName QN_ROSTER_ITEM(true, Constants::ns_roster(), "item");
// May repeat in an item, since a contact can belong to several groups.
const QName QN_ROSTER_GROUP(true, Constants::ns_roster(), "group");

// Privacy lists.
const QName QN_PRIVACY_QUERY(true, Constants::ns_privacy(), "query");
const QName QN_PRIVACY_ACTIVE(true, Constants::ns_privacy(), "active");
// Applies to sessions that have not picked a list of their own through active.
const QName QN_PRIVACY_DEFAULT(true, Constants::ns_privacy(), "default");
const QName QN_PRIVACY_LIST(true, Constants::ns_privacy(), "list");
const QName QN_PRIVACY_ITEM(true, Constants::ns_privacy(), "item");
// This and the next three narrow a rule to one kind of stanza; a rule with none of them covers all
// kinds.
const QName QN_PRIVACY_IQ(true, Constants::ns_privacy(), "iq");
const QName QN_PRIVACY_MESSAGE(true, Constants::ns_privacy(), "message");
const QName QN_PRIVACY_PRESENCE_IN(true, Constants::ns_privacy(), "presence-in");
const QName QN_PRIVACY_PRESENCE_OUT(true, Constants::ns_privacy(), "presence-out");

// vCard.
const QName QN_VCARD(true, Constants::ns_vcard(), "vCard");
// Upper case is part of the name, as XML names are case-sensitive; QN_NICK and kQnNickname use
// nick.
const QName QN_VCARD_NICKNAME(true, Constants::ns_vcard(), "NICKNAME");
const QName QN_VCARD_FN(true, Constants::ns_vcard(), "FN");
const QName QN_VCARD_PHOTO(true, Constants::ns_vcard(), "PHOTO");
// Sits inside PHOTO and holds the image as base64 text.
const QName QN_VCARD_PHOTO_BINVAL(true, Constants::ns_vcard(), "BINVAL");

// Avatar hash.
const QName QN_VCARD_AVATAR_HASH(true, Constants::ns_avatar_hash(), "hash");
const QName QN_VCARD_AVATAR_HASH_MODIFIED(true, Constants::ns_avatar_hash(), "modified");

// vCard update.
const QName kQnVCardX(true, kNSVCard, "x");
// Lower case, hence not equal to the PHOTO element of the vCard itself.
const QName kQnVCardPhoto(true, kNSVCard, "photo");

// Delayed delivery.
const QName kQnDelayX(true, kNSDelay, "x");

// Capabilities.
const QName QN_CAPS_C(true, NS_CAPS, "c");

// Nickname.
const QName kQnNickname(true, kNSNickname, "nick");

// Time stamp.
const QName kQnTime(true, kNSTimestamp, "time");

// Group chat.
const QName QN_MUC_X(true, NS_MUC, "x");
// Sent while joining to limit how much of the past talk the room replays, for example with a
// seconds attribute.
const QName QN_HISTORY(true, NS_MUC, "history");
const QName QN_MUC_ITEM(true, NS_MUC, "item");
const QName QN_MUC_AFFILIATION(true, NS_MUC, "affiliation");
const QName QN_MUC_ROLE(true, NS_MUC, "role");

// Group chat owner.
const QName QN_MUC_OWNER_QUERY(true, NS_MUC_OWNER, "query");

// Group chat user.
const QName QN_MUC_USER_CONTINUE(true, NS_MUC_USER, "continue");
const QName QN_MUC_USER_X(true, NS_MUC_USER, "x");
const QName QN_MUC_USER_ITEM(true, NS_MUC_USER, "item");
// Its code attribute tells the event, for example 110 for the user's own presence.
const QName QN_MUC_USER_STATUS(true, NS_MUC_USER, "status");
const QName QN_MUC_USER_INVITE(true, NS_MUC_USER, "invite");

// Search.
const QName QN_SEARCH_QUERY(true, NS_SEARCH, "query");
const QName QN_SEARCH_ITEM(true, NS_SEARCH, "item");
const QName QN_SEARCH_ROOM_NAME(true, NS_SEARCH, "room-name");
const QName QN_SEARCH_ORGANIZERS_DOMAIN(true, NS_SEARCH, "organizers-domain");
const QName QN_SEARCH_ROOM_JID(true, NS_SEARCH, "room-jid");

// Discovery.
const QName QN_DISCO_INFO_QUERY(true, NS_DISCO_INFO, "query");
const QName QN_DISCO_IDENTITY(true, NS_DISCO_INFO, "identity");
// One per supported protocol, named by the var attribute.
const QName QN_DISCO_FEATURE(true, NS_DISCO_INFO, "feature");

// Discovery items.
const QName QN_DISCO_ITEMS_QUERY(true, NS_DISCO_ITEMS, "query");
const QName QN_DISCO_ITEM(true, NS_DISCO_ITEMS, "item");

// Publish-subscribe.
const QName QN_PUBSUB(true, NS_PUBSUB, "pubsub");
const QName QN_PUBSUB_ITEMS(true, NS_PUBSUB, "items");
const QName QN_PUBSUB_ITEM(true, NS_PUBSUB, "item");

// Publish-subscribe events.
const QName QN_PUBSUB_EVENT(true, NS_PUBSUB_EVENT, "event");
// Events repeat items and item in their own namespace, so QN_PUBSUB_ITEMS does not match a pushed
// list.
const QName QN_PUBSUB_EVENT_ITEMS(true, NS_PUBSUB_EVENT, "items");
const QName QN_PUBSUB_EVENT_ITEM(true, NS_PUBSUB_EVENT, "item");
// Tells that an item was removed; it stands inside items and identifies the item by its id.
const QName QN_PUBSUB_EVENT_RETRACT(true, NS_PUBSUB_EVENT, "retract");

// Chat states.
const QName QN_CS_ACTIVE(true, NS_CHATSTATE, "active");
const QName QN_CS_COMPOSING(true, NS_CHATSTATE, "composing");
// Follows composing when typing stops without a message being sent.
const QName QN_CS_PAUSED(true, NS_CHATSTATE, "paused");
const QName QN_CS_INACTIVE(true, NS_CHATSTATE, "inactive");
const QName QN_CS_GONE(true, NS_CHATSTATE, "gone");

// Invitations.
const QName QN_INVITATION(true, NS_GOOGLE_SUBSCRIBE, "invitation");
const QName QN_INVITE_NAME(true, NS_GOOGLE_SUBSCRIBE, "name");
const QName QN_INVITE_SUBJECT(true, NS_GOOGLE_SUBSCRIBE, "subject");
// The identifier says message but the element is body, distinct from QN_BODY by namespace.
const QName QN_INVITE_MESSAGE(true, NS_GOOGLE_SUBSCRIBE, "body");

// Relay information.
const QName QN_JINGLE_INFO_QUERY(true, NS_JINGLE_INFO, "query");
// STUN servers tell a client its public address; a relay forwards the traffic when no direct path
// works.
const QName QN_JINGLE_INFO_STUN(true, NS_JINGLE_INFO, "stun");
const QName QN_JINGLE_INFO_RELAY(true, NS_JINGLE_INFO, "relay");
const QName QN_JINGLE_INFO_SERVER(true, NS_JINGLE_INFO, "server");
const QName QN_JINGLE_INFO_TOKEN(true, NS_JINGLE_INFO, "token");

// Relay information attributes.
const QName QN_JINGLE_INFO_HOST(true, "", "host");
const QName QN_JINGLE_INFO_TCP(true, "", "tcp");
const QName QN_JINGLE_INFO_UDP(true, "", "udp");
const QName QN_JINGLE_INFO_TCPSSL(true, "", "tcpssl");

// Call statistics.
const QName QN_CALLPERF_STATS(true, NS_GOOGLE_CALLPERF_STATS, "callPerfStats");
const QName QN_CALLPERF_DATAPOINT(true, NS_GOOGLE_CALLPERF_STATS, "dataPoint");
const QName QN_CALLPERF_CONNECTION(true, NS_GOOGLE_CALLPERF_STATS, "connection");

// Call statistics attributes.
const QName QN_CALLPERF_SESSIONID(true, "", "sessionId");
const QName QN_CALLPERF_LOCALUSER(true, "", "localUser");
const QName QN_CALLPERF_REMOTEUSER(true, "", "remoteUser");
const QName QN_CALLPERF_STARTTIME(true, "", "startTime");
const QName QN_CALLPERF_CALL_LENGTH(true, "", "callLength");
const QName QN_CALLPERF_DATAPOINT_TIME(true, "", "timeStamp");
// Spelling varies within this group, underscores here and camel case in bytesReceived, so take the
// wire name from the string, not from the identifier.
const QName QN_CALLPERF_DATAPOINT_FRACTION_LOST(true, "", "fraction_lost");
const QName QN_CALLPERF_DATAPOINT_CUM_LOST(true, "", "cum_lost");
const QName QN_CALLPERF_DATAPOINT_EXT_MAX(true, "", "ext_max");
const QName QN_CALLPERF_DATAPOINT_JITTER(true, "", "jitter");
const QName QN_CALLPERF_DATAPOINT_RTT(true, "", "RTT");
const QName QN_CALLPERF_DATAPOINT_BYTES_R(true, "", "bytesReceived");
const QName QN_CALLPERF_DATAPOINT_PACKETS_R(true, "", "packetsReceived");
const QName QN_CALLPERF_DATAPOINT_BYTES_S(true, "", "bytesSent");
const QName QN_CALLPERF_DATAPOINT_PACKETS_S(true, "", "packetsSent");
const QName QN_CALLPERF_CONNECTION_LOCAL_ADDRESS(true, "", "localAddress");
const QName QN_CALLPERF_CONNECTION_REMOTE_ADDRESS(true, "", "remoteAddress");

// Group chat media.
const QName QN_GOOGLE_MUC_USER_AVAILABLE_MEDIA(true, NS_GOOGLE_MUC_USER, "available-media");
const QName QN_GOOGLE_MUC_USER_ENTRY(true, NS_GOOGLE_MUC_USER, "entry");
const QName QN_GOOGLE_MUC_USER_MEDIA(true, NS_GOOGLE_MUC_USER, "media");
const QName QN_GOOGLE_MUC_USER_TYPE(true, NS_GOOGLE_MUC_USER, "type");
const QName QN_GOOGLE_MUC_USER_SRC_ID(true, NS_GOOGLE_MUC_USER, "src-id");
const QName QN_GOOGLE_MUC_USER_STATUS(true, NS_GOOGLE_MUC_USER, "status");

// The game service's friend list.
const QName QN_RAVLEN_FRIENDS_QUERY(true, NS_RAVLEN_FRIENDS, "query");
const QName QN_RAVLEN_FRIENDS_FRIEND(true, NS_RAVLEN_FRIENDS, "friend");
const QName QN_RAVLEN_FRIENDS_NAME(true, NS_RAVLEN_FRIENDS, "name");
const QName QN_RAVLEN_FRIENDS_FBID(true, NS_RAVLEN_FRIENDS, "fb_id");
const QName QN_RAVLEN_FRIENDS_JABBERID(true, NS_RAVLEN_FRIENDS, "jabber_id");
const QName QN_RAVLEN_FRIENDS_VCARD(true, NS_RAVLEN_FRIENDS, "vcard");
const QName QN_RAVLEN_FRIENDS_STATUS(true, NS_RAVLEN_FRIENDS, "status");
const QName QN_RAVLEN_FRIENDS_END(true, NS_RAVLEN_FRIENDS, "end");
const QName QN_RAVLEN_FRIENDS_MONEY(true, NS_RAVLEN_FRIENDS, "money");
// The wire name is fb_url, without a word for the image.
const QName QN_RAVLEN_FRIENDS_FB_IMAGE_URL(true, NS_RAVLEN_FRIENDS, "fb_url");

// Marker of sent group messages.
const QName QN_JISP(true, NS_JISP, "x");

// Registration.
const QName QN_IQ_REGISTER_QUERY(true, NS_IQ_REGISTER, "query");
// Despite the DISCO in their identifiers, username and password belong to the registration
// namespace, not to discovery.
const QName QN_DISCO_USERNAME(true, NS_IQ_REGISTER, "username");
const QName QN_DISCO_PASSWORD(true, NS_IQ_REGISTER, "password");
const QName QN_IQ_REGISTER_TYPE(true, NS_IQ_REGISTER, "type");

// Unregistration.
const QName QN_IQ_UNREGISTER_QUERY(true, NS_IQ_UNREGISTER, "query");
// In the unregistration namespace, whatever its prefix suggests.
const QName QN_DISCO_REMOVE(true, NS_IQ_UNREGISTER, "remove");

}  // namespace buzz
