// Request task: the request to join a trump-variation table.
#include "Classes/JoinTrumpVariationTableTask.h"

#include <utility>

#include "Classes/JoinPublicTableTask.h"
#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"

namespace Tarsu_Jabber {

namespace {

// Joins a trump-variation table with the same query layout and answer parsing as a public join;
// only the namespace set here differs, and it goes into both the request and the lookup of the
// answer.
constinit const buzz::StaticQName kQuery{"tarsu:iq:jointrumpvariation", "query"};

using T = TableStanzaText;

}  // namespace

void JoinTrumpVariationTableTask::JoinTable(const buzz::Jid& to, const std::string& bet_value) {
  MakePacket(buzz::STR_SET, to)->AddElement(Query(bet_value));
}

std::unique_ptr<JoinPublicTableStruct> JoinTrumpVariationTableTask::ExtractFromPacket(
    bool ok, const buzz::XmlElement* answer) {
  return Parse(ok, answer);
}

std::unique_ptr<buzz::XmlElement> JoinTrumpVariationTableTask::Query(const std::string& bet_value) {
  return JoinPublicTableTask::JoinQuery(kQuery, bet_value);
}

std::unique_ptr<JoinPublicTableStruct> JoinTrumpVariationTableTask::Parse(
    bool ok, const buzz::XmlElement* answer) {
  // Must be the namespace used in Query, or the message and error elements would not be found.
  return JoinPublicTableTask::ParseJoinAnswer(ok, answer, kQuery.Namespace());
}

}  // namespace Tarsu_Jabber
