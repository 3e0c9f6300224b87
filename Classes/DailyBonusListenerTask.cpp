// Listener of the daily bonus streak.
#include "Classes/DailyBonusListenerTask.h"

#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

// Turns a stanza with a daily bonus query into a new DailyBonusStruct: the constructor gives the
// base class the same name that Parse looks for, and ExtractFromPacket only forwards to the static
// Parse.
constinit const buzz::StaticQName kQuery{"tarsu:iq:dailybonus", "query"};

using T = TableStanzaText;

}  // namespace

DailyBonusListenerTask::DailyBonusListenerTask() : XmppListenerTask(kQuery) {}

std::unique_ptr<DailyBonusStruct> DailyBonusListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

std::unique_ptr<DailyBonusStruct> DailyBonusListenerTask::Parse(const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  // Tested before the record is made, so no query means null, not an empty record.
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<DailyBonusStruct>();
  T::ReadText(q, "msg", &r->msg);
  T::ReadInt(q, "today", &r->today);
  T::ReadList(q, "dailybonus", "bonus", &r->bonus);
  return r;
}

}  // namespace Tarsu_Jabber
