// Listener of the chosen trump push ("tarsu:iq:broadcast:trumpcard").
#ifndef CLASSES_SELECTEDTRUMPLISTENERTASK_H_
#define CLASSES_SELECTEDTRUMPLISTENERTASK_H_

#include <memory>

#include "Classes/TablePushListenerTask.h"
#include "Classes/TarsuJabberRecords.h"

namespace Tarsu_Jabber {

class SelectedTrumpListenerTask : public TablePushListenerTask<TrumpCardInfoStruct> {
 public:
  // Takes the queries of its namespace; needs the session's client.
  SelectedTrumpListenerTask();

  // The push in |iq| as a new record; null when |iq| has no query in this
  // push's namespace.
  static std::unique_ptr<TrumpCardInfoStruct> Parse(const buzz::XmlElement* iq);

 protected:
  std::unique_ptr<TrumpCardInfoStruct> ExtractFromPacket(const buzz::XmlElement* iq) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_SELECTEDTRUMPLISTENERTASK_H_
