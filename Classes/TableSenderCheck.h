// Who may push table play to the session: the table that the last snapshot named.
#ifndef CLASSES_TABLESENDERCHECK_H_
#define CLASSES_TABLESENDERCHECK_H_

#include "xmpp/jid.h"

namespace buzz {
class XmlElement;
class XmppClient;
}  // namespace buzz

namespace Tarsu_Jabber {

// The current table of each session, named by its snapshots. Called on the
// XMPP threads; a session is told apart by its client, and its entry goes
// when the session's snapshot listener does.
class TableSenderCheck {
 public:
  // The sender of a snapshot: a JID on the game service's domain (the
  // service or one of its tables); the own server and other domains are refused.
  static bool IsOnServiceDomain(const buzz::XmlElement* stanza, const buzz::Jid& game_server);

  // |table| (a bare JID) is now the current table of |client|'s session.
  static void SetCurrentTable(const buzz::XmppClient* client, const buzz::Jid& table);
  // Forgets |client|'s current table.
  static void Forget(const buzz::XmppClient* client);
  // The player left |client|'s current table: no table may push table play
  // until the next snapshot names one.
  static void LeftTable(const buzz::XmppClient* client);

  // A table-play push: from the current table only once a snapshot has
  // named one; before that |session_service_ok| decides (the session's
  // ordinary sender check).
  static bool AcceptsTablePush(const buzz::XmppClient* client, const buzz::XmlElement* stanza,
                               bool session_service_ok);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_TABLESENDERCHECK_H_
