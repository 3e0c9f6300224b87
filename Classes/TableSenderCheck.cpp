// Who may push table play to the session.
#include "Classes/TableSenderCheck.h"

#include <map>
#include <mutex>

#include "talk/base/thread_annotations.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/xmppclient.h"

namespace Tarsu_Jabber {

namespace {

// Each session's XMPP thread reads and writes its own entry; the lock keeps
// the map whole while several sessions (tests) run at once.
struct CurrentTables {
  std::mutex mutex;
  std::map<const buzz::XmppClient*, buzz::Jid> tables GUARDED_BY(mutex);
};

CurrentTables& Tables() {
  static CurrentTables* tables = new CurrentTables;  // never destroyed: used until exit
  return *tables;
}

}  // namespace

bool TableSenderCheck::IsOnServiceDomain(const buzz::XmlElement* stanza,
                                         const buzz::Jid& game_server) {
  if (game_server.domain().empty() || !stanza->HasAttr(buzz::QN_FROM)) return false;
  const buzz::Jid from(stanza->Attr(buzz::QN_FROM));
  return from.IsValid() && from.domain() == game_server.domain();
}

void TableSenderCheck::SetCurrentTable(const buzz::XmppClient* client, const buzz::Jid& table) {
  CurrentTables& t = Tables();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.tables[client] = table.BareJid();
}

void TableSenderCheck::Forget(const buzz::XmppClient* client) {
  CurrentTables& t = Tables();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.tables.erase(client);
}

void TableSenderCheck::LeftTable(const buzz::XmppClient* client) {
  CurrentTables& t = Tables();
  std::lock_guard<std::mutex> lock(t.mutex);
  t.tables[client] = buzz::Jid();  // equals no sender
}

bool TableSenderCheck::AcceptsTablePush(const buzz::XmppClient* client,
                                        const buzz::XmlElement* stanza, bool session_service_ok) {
  buzz::Jid table;
  {
    CurrentTables& t = Tables();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.tables.find(client);
    if (it == t.tables.end()) return session_service_ok;
    table = it->second;
  }
  if (!table.IsValid() || !stanza->HasAttr(buzz::QN_FROM)) return false;
  return buzz::Jid(stanza->Attr(buzz::QN_FROM)).BareEquals(table);
}

}  // namespace Tarsu_Jabber
