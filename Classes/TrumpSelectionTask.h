// Request task: the player's choice of trump ("tarsu:iq:selecttrump").
#ifndef CLASSES_TRUMPSELECTIONTASK_H_
#define CLASSES_TRUMPSELECTIONTASK_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class TrumpSelectionTask {
 public:
  // The request's query element.
  static std::unique_ptr<buzz::XmlElement> Query(const std::string& trump);
  // Null when not |ok|; else the accepted trump (empty without it).
  static TrumpCardInfoStruct* Parse(bool ok, const buzz::XmlElement* answer);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_TRUMPSELECTIONTASK_H_
