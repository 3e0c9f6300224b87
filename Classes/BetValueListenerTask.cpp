// Listener of the bids of the players.
#include "Classes/BetValueListenerTask.h"

#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

// Turns a pushed bids query into a BetValueStruct with one row for each seat element, in the order
// of the packet. The constructor hands the query's name to the base listener, and
// ExtractFromPacket passes the packet to the static Parse, which uses no state of the task.
constinit const buzz::StaticQName kQuery{"tarsu:iq:broadcast:bid", "query"};

using T = TableStanzaText;

}  // namespace

BetValueListenerTask::BetValueListenerTask() : TablePushListenerTask(kQuery) {}

std::unique_ptr<BetValueStruct> BetValueListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

std::unique_ptr<BetValueStruct> BetValueListenerTask::Parse(const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  if (q == nullptr) return nullptr;
  // From here on the result is not null: a query without seats gives a record with an empty list.
  auto r = std::make_unique<BetValueStruct>();
  for (const buzz::XmlElement* seat = T::Child(q, "seat"); seat; seat = T::Next(seat)) {
    auto row = std::make_shared<SeatInfoStruct>();
    // The readers' results are not checked, so a seat lacking a field still gets its row.
    T::ReadIntAttr(seat, "index", &row->index);
    T::ReadText(seat, "playerid", &row->player);
    T::ReadInt(seat, "bid", &row->bid);
    r->seats.push_back(std::move(row));
  }
  return r;
}

}  // namespace Tarsu_Jabber
