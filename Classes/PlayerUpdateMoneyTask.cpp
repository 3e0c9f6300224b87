// Listener of the player's money and statistics.
#include "Classes/PlayerUpdateMoneyTask.h"

#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

// Turns a money and statistics push into a PlayerUpdateMoneyStruct. Unlike a table push task, this
// one derives directly from XmppListenerTask, but it too shares kQuery between registration and
// parsing.
constinit const buzz::StaticQName kQuery{"tarsu:iq:updatemoney", "query"};

using T = TableStanzaText;

}  // namespace

PlayerUpdateMoneyTask::PlayerUpdateMoneyTask() : XmppListenerTask(kQuery) {}

std::unique_ptr<PlayerUpdateMoneyStruct> PlayerUpdateMoneyTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

// Static, so a stanza can be parsed without a task or a session client. The caller owns the
// record.
std::unique_ptr<PlayerUpdateMoneyStruct> PlayerUpdateMoneyTask::Parse(const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<PlayerUpdateMoneyStruct>();
  // Only the receiver is taken from the outer stanza; the sender is not recorded.
  r->to = T::BareTo(iq);
  T::ReadText(q, "level", &r->level);
  T::ReadText(q, "message", &r->message);
  T::ReadText(q, "money", &r->money);
  // The recent results are the one field that goes through a parser of its own; the money and the
  // counters are read with ReadText like the messages.
  T::ReadResults(T::Text(q, "last5win"), &r->last5win);
  T::ReadText(q, "winpercent", &r->winpercent);
  T::ReadText(q, "vcard", &r->vcard);
  T::ReadText(q, "totalgameplayed", &r->totalgameplayed);
  T::ReadText(q, "totalgamewon", &r->totalgamewon);
  T::ReadText(q, "totalvariationplayed", &r->totalvariationplayed);
  T::ReadText(q, "totalvariationwon", &r->totalvariationwon);
  T::ReadText(q, "totalprivateplayed", &r->totalprivateplayed);
  T::ReadText(q, "totalprivatewon", &r->totalprivatewon);
  return r;
}

}  // namespace Tarsu_Jabber
