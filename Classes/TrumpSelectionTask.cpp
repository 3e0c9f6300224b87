// Request task: the player's choice of trump.
#include "Classes/TrumpSelectionTask.h"

#include <utility>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"

namespace Tarsu_Jabber {

namespace {

// Sends the chosen trump to a table as an iq set and reads the accepted trump from the reply.
// SendTrump puts the element made by Query into the packet, and ExtractFromPacket passes the reply
// to Parse, which looks for the same query name.
constinit const buzz::StaticQName kQuery{"tarsu:iq:selecttrump", "query"};
constinit const buzz::StaticQName kTrump{"tarsu:iq:selecttrump", "trump"};

using T = TableStanzaText;

}  // namespace

void TrumpSelectionTask::SendTrump(const std::string& table_jid, const std::string& trump) {
  MakePacket(buzz::STR_SET, buzz::Jid(table_jid))->AddElement(Query(trump));
}

std::unique_ptr<TrumpCardInfoStruct> TrumpSelectionTask::ExtractFromPacket(
    bool ok, const buzz::XmlElement* answer) {
  return Parse(ok, answer);
}

std::unique_ptr<buzz::XmlElement> TrumpSelectionTask::Query(const std::string& trump) {
  // The flag declares the query's namespace as the default one, so the child, being in the same
  // namespace, needs no prefix.
  auto query = std::make_unique<buzz::XmlElement>(kQuery, true);
  auto child = std::make_unique<buzz::XmlElement>(kTrump);
  child->SetBodyText(trump);
  query->AddElement(std::move(child));
  return query;
}

std::unique_ptr<TrumpCardInfoStruct> TrumpSelectionTask::Parse(bool ok,
                                                               const buzz::XmlElement* answer) {
  // A failed request ends here, before the answer is read.
  if (!ok) return nullptr;
  auto r = std::make_unique<TrumpCardInfoStruct>();
  T::ReadText(T::Child(answer, kQuery), "trump", &r->trump_card);
  return r;
}

}  // namespace Tarsu_Jabber
