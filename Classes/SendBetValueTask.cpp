// Request task: the player's bid.
#include "Classes/SendBetValueTask.h"

#include <utility>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"

namespace Tarsu_Jabber {

// Builds the request that carries a bid to the table and reads the table's answer into a record.
// The same query name serves both ways, so request and answer must share the namespace.
const std::string NS_RAVLEN_BET_VALUE = "tarsu:iq:bidvalue";

namespace {

constinit const buzz::StaticQName kQuery{"tarsu:iq:bidvalue", "query"};
constinit const buzz::StaticQName kValue{"tarsu:iq:bidvalue", "value"};

using T = TableStanzaText;

}  // namespace

void SendBetValueTask::SendBet(const buzz::Jid& to, const std::string& value) {
  MakePacket(buzz::STR_SET, to)->AddElement(Query(value));
}

std::unique_ptr<BetValueStruct> SendBetValueTask::ExtractFromPacket(
    bool ok, const buzz::XmlElement* answer) {
  return Parse(ok, answer);
}

std::unique_ptr<buzz::XmlElement> SendBetValueTask::Query(const std::string& value) {
  // The flag makes the element declare its namespace as the default one in the written XML.
  auto query = std::make_unique<buzz::XmlElement>(kQuery, true);
  auto child = std::make_unique<buzz::XmlElement>(kValue, true);
  child->SetBodyText(value);
  query->AddElement(std::move(child));
  return query;
}

std::unique_ptr<BetValueStruct> SendBetValueTask::Parse(bool /*ok*/,
                                                        const buzz::XmlElement* answer) {
  // The query decides, not the ok flag, so an error answer that still carries the query gives a
  // record too.
  const buzz::XmlElement* q = T::Child(answer, kQuery);
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<BetValueStruct>();
  r->from = T::BareFrom(answer);
  T::ReadText(q, "value", &r->value);
  return r;
}

}  // namespace Tarsu_Jabber
