// Request task: the request to leave the table ("tarsu:iq:leavetable").
#ifndef CLASSES_LEAVETABLETASK_H_
#define CLASSES_LEAVETABLETASK_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class LeaveTableTask {
 public:
  // The request's query element.
  static std::unique_ptr<buzz::XmlElement> Query();
  // Null when |ok|; a refusal gives the error text of the answer (a direct child of the iq).
  static StandUpTableStruct* Parse(bool ok, const buzz::XmlElement* answer);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_LEAVETABLETASK_H_
