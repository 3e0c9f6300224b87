// Listener of whose turn it is, its timer and the cards that may be played.
#include "Classes/PlayerTurnListenerTask.h"

#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

// Turns a turn push into a TurnReceivedStruct. The constructor passes kQuery to the base class,
// and Parse searches for the same name, so both must keep using this one constant.
constinit const buzz::StaticQName kQuery{"tarsu:iq:broadcast:turn", "query"};

using T = TableStanzaText;

}  // namespace

PlayerTurnListenerTask::PlayerTurnListenerTask() : TablePushListenerTask(kQuery) {}

std::unique_ptr<TurnReceivedStruct> PlayerTurnListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

std::unique_ptr<TurnReceivedStruct> PlayerTurnListenerTask::Parse(const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<TurnReceivedStruct>();
  // The sender and receiver come from the outer stanza, while the fields below come from its query
  // child.
  r->from = T::BareFrom(iq);
  r->to = T::BareTo(iq);
  T::ReadText(q, "playerid", &r->playerid);
  T::ReadInt(q, "playerindex", &r->playerindex);
  T::ReadInt(q, "floorcount", &r->floorcount);
  // Both ends of the timer are read in one call, apart from the separate "timeout" value.
  T::ReadPushTimer(q, "start_timeout", "end_timeout", &r->start_timeout, &r->end_timeout);
  T::ReadDouble(q, "timeout", &r->timeout);
  T::ReadList(q, "card_list", "card", &r->card_list);
  return r;
}

}  // namespace Tarsu_Jabber
