// Request task: the request to join a private table.
#include "Classes/JoinPrivateTableTask.h"

#include <utility>

#include "Classes/JoinPublicTableTask.h"
#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"

namespace Tarsu_Jabber {

namespace {

// Builds the query for joining a private table, addresses it to the game service and reads the
// answer. Sending goes through JoinPrivateTable and Query; the answer comes in through
// ExtractFromPacket and Parse, which leaves the reading to the public join's parser.
constinit const buzz::StaticQName kQuery{"tarsu:iq:joinprivatetable", "query"};
constinit const buzz::StaticQName kMessage{"tarsu:iq:joinprivatetable", "message"};
constinit const buzz::StaticQName kBetValue{"tarsu:iq:joinprivatetable", "bet_value"};
constinit const buzz::StaticQName kRound{"tarsu:iq:joinprivatetable", "round"};

using T = TableStanzaText;

}  // namespace

void JoinPrivateTableTask::JoinPrivateTable(const buzz::Jid& to, const std::string& bet_value,
                                            const std::string& round) {
  MakePacket(buzz::STR_SET, to)->AddElement(Query(bet_value, round));
}

std::unique_ptr<JoinPublicTableStruct> JoinPrivateTableTask::ExtractFromPacket(
    bool ok, const buzz::XmlElement* answer) {
  return Parse(ok, answer);
}

// Built here rather than with JoinPublicTableTask::JoinQuery because this query also carries a
// round and puts the empty message first, ahead of bet_value.
std::unique_ptr<buzz::XmlElement> JoinPrivateTableTask::Query(const std::string& bet_value,
                                                              const std::string& round) {
  auto query = std::make_unique<buzz::XmlElement>(kQuery, true);
  query->AddElement(std::make_unique<buzz::XmlElement>(kMessage, true));
  auto bet = std::make_unique<buzz::XmlElement>(kBetValue, true);
  bet->SetBodyText(bet_value);
  // The query takes ownership, so the body text has to be set before this move; bet is null
  // afterwards.
  query->AddElement(std::move(bet));
  auto rounds = std::make_unique<buzz::XmlElement>(kRound, true);
  rounds->SetBodyText(round);
  query->AddElement(std::move(rounds));
  return query;
}

std::unique_ptr<JoinPublicTableStruct> JoinPrivateTableTask::Parse(bool ok,
                                                                   const buzz::XmlElement* answer) {
  // Passing this query's own namespace matters: the shared parser looks up both the query and the
  // error element in it.
  return JoinPublicTableTask::ParseJoinAnswer(ok, answer, kQuery.Namespace());
}

}  // namespace Tarsu_Jabber
