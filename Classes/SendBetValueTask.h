// Request task: the player's bid ("tarsu:iq:bidvalue").
#ifndef CLASSES_SENDBETVALUETASK_H_
#define CLASSES_SENDBETVALUETASK_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

// The bid request's namespace, "tarsu:iq:bidvalue".
extern const std::string NS_RAVLEN_BET_VALUE;

class SendBetValueTask {
 public:
  // The request's query element.
  static std::unique_ptr<buzz::XmlElement> Query(const std::string& value);
  // Whatever |ok| says: null without the query, else the echoed bid and the table.
  static BetValueStruct* Parse(bool ok, const buzz::XmlElement* answer);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_SENDBETVALUETASK_H_
