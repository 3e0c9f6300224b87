// Request task: the card the player throws.
#include "Classes/ThrowCardTask.h"

#include <utility>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"

namespace Tarsu_Jabber {

namespace {

// Builds the iq that throws a card at a table and turns the reply into a record. SendCard wraps
// the element made by Query in a set packet addressed to the table; ExtractFromPacket hands the
// reply to Parse. Both directions use the same query name, so a reply whose query lies in another
// namespace gives no record.
constinit const buzz::StaticQName kQuery{"tarsu:iq:throwcard", "query"};
constinit const buzz::StaticQName kCard{"tarsu:iq:throwcard", "card"};

using T = TableStanzaText;

}  // namespace

void ThrowCardTask::SendCard(const std::string& table_jid, const std::string& card) {
  MakePacket(buzz::STR_SET, buzz::Jid(table_jid))->AddElement(Query(card));
}

std::unique_ptr<TableCardReceivedStruct> ThrowCardTask::ExtractFromPacket(
    bool ok, const buzz::XmlElement* answer) {
  return Parse(ok, answer);
}

std::unique_ptr<buzz::XmlElement> ThrowCardTask::Query(const std::string& card) {
  auto query = std::make_unique<buzz::XmlElement>(kQuery, true);
  auto child = std::make_unique<buzz::XmlElement>(kCard);
  child->SetBodyText(card);
  query->AddElement(std::move(child));
  return query;
}

std::unique_ptr<TableCardReceivedStruct> ThrowCardTask::Parse(bool /*ok*/,
                                                              const buzz::XmlElement* answer) {
  const buzz::XmlElement* q = T::Child(answer, kQuery);
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<TableCardReceivedStruct>();
  r->from = T::BareFrom(answer);
  // The record is returned whatever this read finds, so a non-null result shows that the query was
  // there, not that it named a card.
  T::ReadText(q, "card", &r->card);
  return r;
}

}  // namespace Tarsu_Jabber
