// Request task: the notice that the player is back at the table.
#include "Classes/SendIAmBackTask.h"

#include <utility>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"

namespace Tarsu_Jabber {

namespace {

// Sends an empty query to the table to say that the player has returned, and turns a successful
// answer into a record of who sent it.
constinit const buzz::StaticQName kQuery{"tarsu:iq:iamback", "query"};

using T = TableStanzaText;

}  // namespace

void SendIAmBackTask::SendIAmBack(const std::string& table_jid) {
  MakePacket(buzz::STR_SET, buzz::Jid(table_jid))->AddElement(Query());
}

std::unique_ptr<BackOnTableStruct> SendIAmBackTask::ExtractFromPacket(
    bool ok, const buzz::XmlElement* answer) {
  return Parse(ok, answer);
}

std::unique_ptr<buzz::XmlElement> SendIAmBackTask::Query() {
  return std::make_unique<buzz::XmlElement>(kQuery, true);
}

std::unique_ptr<BackOnTableStruct> SendIAmBackTask::Parse(bool ok, const buzz::XmlElement* answer) {
  // Success alone decides here. The answer needs no query element, because nothing but its sender
  // is read.
  if (!ok) return nullptr;
  auto r = std::make_unique<BackOnTableStruct>();
  r->from = T::BareFrom(answer);
  return r;
}

}  // namespace Tarsu_Jabber
