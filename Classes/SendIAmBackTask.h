// Request task: the notice that the player is back at the table ("tarsu:iq:iamback").
#ifndef CLASSES_SENDIAMBACKTASK_H_
#define CLASSES_SENDIAMBACKTASK_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class SendIAmBackTask {
 public:
  // The request's query element.
  static std::unique_ptr<buzz::XmlElement> Query();
  // Null when not |ok|; else the table that took the notice.
  static BackOnTableStruct* Parse(bool ok, const buzz::XmlElement* answer);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_SENDIAMBACKTASK_H_
