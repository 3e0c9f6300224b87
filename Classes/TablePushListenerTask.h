// The listener base of the table-play pushes: taken only from the current table.
#ifndef CLASSES_TABLEPUSHLISTENERTASK_H_
#define CLASSES_TABLEPUSHLISTENERTASK_H_

#include "Classes/TableSenderCheck.h"
#include "shared/session/xmpplistenertask.h"

namespace Tarsu_Jabber {

// A push listener whose pushes come from the table being played: once a
// snapshot has named the session's table, a push from any other sender is
// refused (and not acknowledged); before that the session's own check holds.
template <typename T>
class TablePushListenerTask : public buzz::XmppListenerTask<T> {
 public:
  explicit TablePushListenerTask(const buzz::QName& name) : buzz::XmppListenerTask<T>(name) {}

 protected:
  bool AcceptsSender(const buzz::XmlElement* stanza) const override {
    const bool session_ok = buzz::XmppListenerTask<T>::AcceptsSender(stanza);
    return TableSenderCheck::AcceptsTablePush(this->GetClient(), stanza, session_ok);
  }
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_TABLEPUSHLISTENERTASK_H_
