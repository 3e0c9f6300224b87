// Request task: the leaderboard request.
#include "Classes/GetLeaderBoardTask.h"

#include <utility>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"

namespace Tarsu_Jabber {

namespace {

// Asks the game service for the leaderboard with an empty query element and turns the answer into
// a list of rows. Query and Parse are static and touch no task state, so they work without a
// running task.
constinit const buzz::StaticQName kQuery{"tarsu:iq:fbleaderboard", "query"};
constinit const buzz::StaticQName kRank{"", "rank"};

using T = TableStanzaText;

}  // namespace

void GetLeaderBoardTask::SendLeaderBoardRequest(const buzz::Jid& to) {
  MakePacket(buzz::STR_SET, to)->AddElement(Query());
}

std::unique_ptr<LeaderBoardInfoStruct> GetLeaderBoardTask::ExtractFromPacket(
    bool ok, const buzz::XmlElement* answer) {
  return Parse(ok, answer);
}

std::unique_ptr<buzz::XmlElement> GetLeaderBoardTask::Query() {
  // The flag makes the element declare its namespace as the default one, so the tag carries no
  // prefix.
  return std::make_unique<buzz::XmlElement>(kQuery, true);
}

std::unique_ptr<LeaderBoardInfoStruct> GetLeaderBoardTask::Parse(bool ok,
                                                                 const buzz::XmlElement* answer) {
  if (!ok) return nullptr;
  const buzz::XmlElement* q = T::Child(answer, kQuery);
  // A missing query gives null, while a query without leaders gives an empty list, so callers can
  // tell failure from an empty board.
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<LeaderBoardInfoStruct>();
  for (const buzz::XmlElement* e = T::Child(q, "leader"); e; e = T::Next(e)) {
    LeaderInfoStruct row;
    if (e->HasAttr(kRank)) row.rank = e->Attr(kRank);
    T::ReadText(e, "user", &row.user);
    T::ReadText(e, "name", &row.name);
    T::ReadText(e, "gender", &row.gender);
    T::ReadText(e, "money", &row.money);
    T::ReadText(e, "url", &row.url);
    T::ReadText(e, "level", &row.level);
    T::ReadText(e, "status", &row.status);
    r->leader.push_back(std::move(row));
  }
  return r;
}

}  // namespace Tarsu_Jabber
