// Who may answer a request and who may push to the session.
#ifndef SHARED_SESSION_SENDER_CHECK_H_
#define SHARED_SESSION_SENDER_CHECK_H_

#include "xmpp/jid.h"

namespace buzz {

class XmlElement;

// The stanza comes from the own server: no "from", the own domain or the
// own bare JID (|own| is the session's bound JID).
bool IsFromOwnServer(const XmlElement* stanza, const Jid& own);

// The own server, or a JID on the domain of |game_server| (the service and
// its tables). With an empty |game_server| only the own server passes.
bool IsFromSessionService(const XmlElement* stanza, const Jid& own, const Jid& game_server);

}  // namespace buzz

#endif  // SHARED_SESSION_SENDER_CHECK_H_
