// Listener of the daily bonus push ("tarsu:iq:dailybonus").
#ifndef CLASSES_DAILYBONUSLISTENERTASK_H_
#define CLASSES_DAILYBONUSLISTENERTASK_H_

#include <memory>

#include "Classes/TarsuJabberRecords.h"
#include "shared/session/xmpplistenertask.h"

namespace Tarsu_Jabber {

class DailyBonusListenerTask : public buzz::XmppListenerTask<DailyBonusStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  DailyBonusListenerTask();

  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static std::unique_ptr<DailyBonusStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<DailyBonusStruct> ExtractFromPacket(const buzz::XmlElement* iq) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_DAILYBONUSLISTENERTASK_H_
