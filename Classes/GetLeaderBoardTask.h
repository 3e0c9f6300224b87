// Request task: the leaderboard request ("tarsu:iq:fbleaderboard").
#ifndef CLASSES_GETLEADERBOARDTASK_H_
#define CLASSES_GETLEADERBOARDTASK_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"
#include "shared/session/xmppnotifiertask.h"
#include "xmpp/jid.h"

namespace Tarsu_Jabber {

class GetLeaderBoardTask : public buzz::XmppNotifierTask<LeaderBoardInfoStruct> {
 public:
  // On the session's client; build the request, set the callback, start.
  GetLeaderBoardTask() = default;

  // Prepares the iq "set" to the game service |to|.
  void SendLeaderBoardRequest(const buzz::Jid& to);

  // The request's query element.
  static std::unique_ptr<buzz::XmlElement> Query();
  // Null when not |ok| or without the query; else the rows in the answer's order.
  static std::unique_ptr<LeaderBoardInfoStruct> Parse(bool ok, const buzz::XmlElement* answer);

 protected:
  std::unique_ptr<LeaderBoardInfoStruct> ExtractFromPacket(bool ok,
                                                           const buzz::XmlElement* answer) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_GETLEADERBOARDTASK_H_
