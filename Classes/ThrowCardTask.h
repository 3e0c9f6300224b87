// Request task: the card the player throws ("tarsu:iq:throwcard").
#ifndef CLASSES_THROWCARDTASK_H_
#define CLASSES_THROWCARDTASK_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class ThrowCardTask {
 public:
  // The request's query element.
  static std::unique_ptr<buzz::XmlElement> Query(const std::string& card);
  // Whatever |ok| says: null without the query, else the echoed card and the table.
  static TableCardReceivedStruct* Parse(bool ok, const buzz::XmlElement* answer);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_THROWCARDTASK_H_
