// Request task: the request to join a trump-variation table ("tarsu:iq:jointrumpvariation").
#ifndef CLASSES_JOINTRUMPVARIATIONTABLETASK_H_
#define CLASSES_JOINTRUMPVARIATIONTABLETASK_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class JoinTrumpVariationTableTask {
 public:
  // The request's query element.
  static std::unique_ptr<buzz::XmlElement> Query(const std::string& bet_value);
  // A record always: the answer's message when |ok|, its error text otherwise.
  static JoinPublicTableStruct* Parse(bool ok, const buzz::XmlElement* answer);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_JOINTRUMPVARIATIONTABLETASK_H_
