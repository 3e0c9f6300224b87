// Listener of the trump that was chosen.
#include "Classes/SelectedTrumpListenerTask.h"

#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

// Turns a pushed stanza about the chosen trump into a record for the listener's base class, which
// is given the same query name that the parser looks for.
constinit const buzz::StaticQName kQuery{"tarsu:iq:broadcast:trumpcard", "query"};

using T = TableStanzaText;

}  // namespace

SelectedTrumpListenerTask::SelectedTrumpListenerTask() : TablePushListenerTask(kQuery) {}

std::unique_ptr<TrumpCardInfoStruct> SelectedTrumpListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

std::unique_ptr<TrumpCardInfoStruct> SelectedTrumpListenerTask::Parse(const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<TrumpCardInfoStruct>();
  // The result of the read is not checked, so the query element alone is enough for a record to be
  // returned.
  T::ReadText(q, "trump_card", &r->trump_card);
  return r;
}

}  // namespace Tarsu_Jabber
