// Listener of the level-up push ("tarsu:iq:userlevelup").
#ifndef CLASSES_LEVELUPDATELISTENERTASK_H_
#define CLASSES_LEVELUPDATELISTENERTASK_H_

#include <memory>

#include "Classes/TarsuJabberRecords.h"
#include "shared/session/xmpplistenertask.h"

namespace Tarsu_Jabber {

class LevelUpdateListenerTask : public buzz::XmppListenerTask<PlayerInfoStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  LevelUpdateListenerTask();

  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static std::unique_ptr<PlayerInfoStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<PlayerInfoStruct> ExtractFromPacket(const buzz::XmlElement* iq) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_LEVELUPDATELISTENERTASK_H_
