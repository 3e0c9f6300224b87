// Listener of the winner of a trick.
#include "Classes/WinnerCardListenerTask.h"

#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

// Turns the push into a record by finding its query child by name and namespace and copying four
// values from it. The constructor gives the same name to the base, and ExtractFromPacket only
// forwards to Parse.
constinit const buzz::StaticQName kQuery{"tarsu:iq:broadcast:winner", "query"};

using T = TableStanzaText;

}  // namespace

WinnerCardListenerTask::WinnerCardListenerTask() : TablePushListenerTask(kQuery) {}

std::unique_ptr<TableCardReceivedStruct> WinnerCardListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

std::unique_ptr<TableCardReceivedStruct> WinnerCardListenerTask::Parse(const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  // Another push's iq ends here, before a record is allocated.
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<TableCardReceivedStruct>();
  T::ReadText(q, "win_card", &r->card);
  T::ReadText(q, "player", &r->player);
  T::ReadInt(q, "index", &r->index);
  T::ReadText(q, "hand_count", &r->hand_count);
  return r;
}

}  // namespace Tarsu_Jabber
