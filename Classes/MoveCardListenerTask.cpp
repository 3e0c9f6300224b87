// Listener of a card played to the table.
#include "Classes/MoveCardListenerTask.h"

#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

// Turns a played-card push into a TableCardReceivedStruct. The constructor hands kQuery to the
// base class and Parse looks up the same name, so the registered query and the parsed one cannot
// drift apart.
constinit const buzz::StaticQName kQuery{"tarsu:iq:broadcast:move", "query"};

using T = TableStanzaText;

}  // namespace

MoveCardListenerTask::MoveCardListenerTask() : TablePushListenerTask(kQuery) {}

std::unique_ptr<TableCardReceivedStruct> MoveCardListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

std::unique_ptr<TableCardReceivedStruct> MoveCardListenerTask::Parse(const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  // Another kind of stanza yields null rather than a blank record, so callers must test the
  // result.
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<TableCardReceivedStruct>();
  T::ReadText(q, "throw_card", &r->card);
  T::ReadText(q, "player", &r->player);
  T::ReadText(q, "auto_turn", &r->auto_turn);
  T::ReadInt(q, "index", &r->index);
  return r;
}

}  // namespace Tarsu_Jabber
