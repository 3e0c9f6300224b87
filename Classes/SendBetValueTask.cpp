// Request task: the player's bid.
#include "Classes/SendBetValueTask.h"

#include <utility>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

const std::string NS_RAVLEN_BET_VALUE = "tarsu:iq:bidvalue";

namespace {

constinit const buzz::StaticQName kQuery{"tarsu:iq:bidvalue", "query"};
constinit const buzz::StaticQName kValue{"tarsu:iq:bidvalue", "value"};

using T = TableStanzaText;

}  // namespace

std::unique_ptr<buzz::XmlElement> SendBetValueTask::Query(const std::string& value) {
  auto query = std::make_unique<buzz::XmlElement>(kQuery, true);
  auto child = std::make_unique<buzz::XmlElement>(kValue, true);
  child->SetBodyText(value);
  query->AddElement(std::move(child));
  return query;
}

BetValueStruct* SendBetValueTask::Parse(bool /*ok*/, const buzz::XmlElement* answer) {
  const buzz::XmlElement* q = T::Child(answer, kQuery);
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<BetValueStruct>();
  r->from = T::BareFrom(answer);
  T::ReadText(q, "value", &r->value);
  return r.release();
}

}  // namespace Tarsu_Jabber
