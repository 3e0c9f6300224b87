// Listener of a seat taken, emptied or handed over.
#include "Classes/UpdateSeatListenerTask.h"

#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

// Turns a pushed seat update into a seat record. The base listener is constructed with this push's
// query name, and ExtractFromPacket hands the iq to the static Parse.
constinit const buzz::StaticQName kQuery{"tarsu:iq:updateseat", "query"};
constinit const buzz::StaticQName kEvent{"", "event"};

using T = TableStanzaText;

}  // namespace

UpdateSeatListenerTask::UpdateSeatListenerTask() : TablePushListenerTask(kQuery) {}

std::unique_ptr<SeatInfoStruct> UpdateSeatListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

std::unique_ptr<SeatInfoStruct> UpdateSeatListenerTask::Parse(const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<SeatInfoStruct>();
  const buzz::XmlElement* seat = T::Child(q, "seat");
  // A query without a seat still gives a record, with its fields as constructed; null is kept for
  // a missing query.
  if (seat == nullptr) return r;
  T::ReadIntAttr(seat, "index", &r->index);
  // The name has an empty namespace because an unprefixed XML attribute belongs to none. Checking
  // first keeps the record's initial event when the attribute is absent.
  if (seat->HasAttr(kEvent)) r->event = seat->Attr(kEvent);
  T::ReadText(seat, "player", &r->player);
  T::ReadText(seat, "name", &r->name);
  T::ReadText(seat, "money", &r->money);
  T::ReadText(seat, "level", &r->level);
  T::ReadText(seat, "vcard", &r->vcard);
  T::ReadText(seat, "message", &r->message);
  T::ReadResults(T::Text(seat, "last5win"), &r->last5win);
  T::ReadText(seat, "Winpercent", &r->Winpercent);
  return r;
}

}  // namespace Tarsu_Jabber
