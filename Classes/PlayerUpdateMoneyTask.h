// Listener of the money and statistics push ("tarsu:iq:updatemoney").
#ifndef CLASSES_PLAYERUPDATEMONEYTASK_H_
#define CLASSES_PLAYERUPDATEMONEYTASK_H_

#include <memory>

#include "Classes/TarsuJabberRecords.h"
#include "shared/session/xmpplistenertask.h"

namespace Tarsu_Jabber {

class PlayerUpdateMoneyTask : public buzz::XmppListenerTask<PlayerUpdateMoneyStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  PlayerUpdateMoneyTask();

  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static std::unique_ptr<PlayerUpdateMoneyStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<PlayerUpdateMoneyStruct> ExtractFromPacket(const buzz::XmlElement* iq) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_PLAYERUPDATEMONEYTASK_H_
