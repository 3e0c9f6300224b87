// Request task: the request to join a private table ("tarsu:iq:joinprivatetable").
#ifndef CLASSES_JOINPRIVATETABLETASK_H_
#define CLASSES_JOINPRIVATETABLETASK_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class JoinPrivateTableTask {
 public:
  // The request's query element.
  static std::unique_ptr<buzz::XmlElement> Query(const std::string& bet_value, const std::string& round);
  // A record always: the answer's message when |ok|, its error text otherwise.
  static JoinPublicTableStruct* Parse(bool ok, const buzz::XmlElement* answer);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_JOINPRIVATETABLETASK_H_
