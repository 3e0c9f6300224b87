// Request task: the leaderboard request ("tarsu:iq:fbleaderboard").
#ifndef CLASSES_GETLEADERBOARDTASK_H_
#define CLASSES_GETLEADERBOARDTASK_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"

namespace buzz {
class XmlElement;
}

namespace Tarsu_Jabber {

class GetLeaderBoardTask {
 public:
  // The request's query element.
  static std::unique_ptr<buzz::XmlElement> Query();
  // Null when not |ok| or without the query; else the rows in the answer's order.
  static LeaderBoardInfoStruct* Parse(bool ok, const buzz::XmlElement* answer);
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_GETLEADERBOARDTASK_H_
