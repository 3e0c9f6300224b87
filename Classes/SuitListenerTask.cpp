// Listener of the card that sets the suit of a trick.
#include "Classes/SuitListenerTask.h"

#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

// Turns a stanza carrying one card into a record: the same query name serves the base task's
// listening and the static Parse, to which ExtractFromPacket hands the stanza.
constinit const buzz::StaticQName kQuery{"tarsu:iq:broadcast:challcolor", "query"};

using T = TableStanzaText;

}  // namespace

SuitListenerTask::SuitListenerTask() : TablePushListenerTask(kQuery) {}

std::unique_ptr<TableCardReceivedStruct> SuitListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

std::unique_ptr<TableCardReceivedStruct> SuitListenerTask::Parse(const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<TableCardReceivedStruct>();
  // A query without a card still gives a record; null is kept for a missing query.
  T::ReadText(q, "card", &r->card);
  return r;
}

}  // namespace Tarsu_Jabber
