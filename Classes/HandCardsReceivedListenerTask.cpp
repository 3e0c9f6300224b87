// Listener of the dealt hand and the bidding window, in whole seconds.
#include "Classes/HandCardsReceivedListenerTask.h"

#include <cmath>
#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

// Turns a pushed query into a hand record: ExtractFromPacket passes the iq to Parse, which gives
// null without a matching query and otherwise a new record owned by the caller.
constinit const buzz::StaticQName kQuery{"tarsu:iq:player_cards", "query"};

using T = TableStanzaText;

}  // namespace

HandCardsReceivedListenerTask::HandCardsReceivedListenerTask() : TablePushListenerTask(kQuery) {}

std::unique_ptr<TarsuHandCardsReceivedStruct> HandCardsReceivedListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

std::unique_ptr<TarsuHandCardsReceivedStruct> HandCardsReceivedListenerTask::Parse(
    const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<TarsuHandCardsReceivedStruct>();
  r->from = T::BareFrom(iq);
  T::ReadList(q, "card_list", "card", &r->card_list);
  T::ReadDouble(q, "bid_timer", &r->bid_timer);
  T::ReadInt(q, "round_no", &r->round_no);
  double start = 0;
  if (T::Child(q, "bid_start_timer")) {
    // Only the element's presence counts; the start is taken from the local clock, not from its
    // text.
    start = std::floor(T::Now());
    r->bid_start_timer = start;
  }
  if (auto e = T::Child(q, "bid_end_timer")) {
    // The text is in milliseconds: start 1000 and text 15500 give 1015.5, cut to 1015. Without a
    // start element it counts from 0.
    r->bid_end_timer = std::trunc(start + T::Double(e->BodyText()) / 1000);
  }
  return r;
}

}  // namespace Tarsu_Jabber
