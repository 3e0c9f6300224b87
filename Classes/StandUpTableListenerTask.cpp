// Listener of the player stood up by the table.
#include "Classes/StandUpTableListenerTask.h"

#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

// Turns a stand-up stanza into a record: the constructor gives the base task the query name to
// listen for, and ExtractFromPacket passes the stanza to the static Parse, which needs no task.
constinit const buzz::StaticQName kQuery{"tarsu:iq:standup", "query"};

using T = TableStanzaText;

}  // namespace

StandUpTableListenerTask::StandUpTableListenerTask() : TablePushListenerTask(kQuery) {}

std::unique_ptr<StandUpTableStruct> StandUpTableListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

std::unique_ptr<StandUpTableStruct> StandUpTableListenerTask::Parse(const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<StandUpTableStruct>();
  // The result is not tested, so a query without this text still gives a record.
  T::ReadText(q, "stand_up", &r->stand_up);
  return r;
}

}  // namespace Tarsu_Jabber
