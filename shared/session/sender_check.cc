// Who may answer a request and who may push to the session.
#include "shared/session/sender_check.h"

#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"

namespace buzz {

bool IsFromOwnServer(const XmlElement* stanza, const Jid& own) {
  if (!stanza->HasAttr(QN_FROM)) return true;
  Jid from(stanza->Attr(QN_FROM));
  // A "from" that does not parse is nobody's, not the server's.
  if (!from.IsValid() || from == JID_EMPTY) return false;
  if (own.domain().empty()) return false;
  return from == Jid(std::string(), own.domain(), std::string()) || from == own.BareJid();
}

bool IsFromSessionService(const XmlElement* stanza, const Jid& own, const Jid& game_server) {
  if (IsFromOwnServer(stanza, own)) return true;
  if (game_server.domain().empty()) return false;
  Jid from(stanza->Attr(QN_FROM));
  return from.IsValid() && from.domain() == game_server.domain();
}

}  // namespace buzz
