// Listener of the dealer and the choice of trump.
#include "Classes/DealerTrumpListenerTask.h"

#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

// Turns a stanza with the dealer query into a new DealerInfoStruct: one qualified name serves both
// the base class and the lookup in Parse, to which ExtractFromPacket forwards.
constinit const buzz::StaticQName kQuery{"tarsu:iq:announcedealer", "query"};

using T = TableStanzaText;

}  // namespace

DealerTrumpListenerTask::DealerTrumpListenerTask() : TablePushListenerTask(kQuery) {}

std::unique_ptr<DealerInfoStruct> DealerTrumpListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

std::unique_ptr<DealerInfoStruct> DealerTrumpListenerTask::Parse(const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  // Null tells the caller that the stanza holds no such query; the reads below need a query
  // element.
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<DealerInfoStruct>();
  T::ReadText(q, "dealer", &r->dealer);
  T::ReadText(q, "current_player", &r->current_player);
  // Both ends of the trump timer are read by one call into two fields.
  T::ReadPushTimer(q, "trump_start_timeout", "trump_end_timeout", &r->trump_start_timeout,
                   &r->trump_end_timeout);
  T::ReadText(q, "msg", &r->msg);
  T::ReadList(q, "trump_card_list", "card", &r->trump_card_list);
  return r;
}

}  // namespace Tarsu_Jabber
