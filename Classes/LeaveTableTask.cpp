// Request task: the request to leave the table.
#include "Classes/LeaveTableTask.h"

#include <utility>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"

namespace Tarsu_Jabber {

namespace {

constinit const buzz::StaticQName kQuery{"tarsu:iq:leavetable", "query"};
constinit const buzz::StaticQName kError{"tarsu:iq:leavetable", "error"};

using T = TableStanzaText;

}  // namespace

void LeaveTableTask::LeaveTable(const buzz::Jid& to) {
  MakePacket(buzz::STR_SET, to)->AddElement(Query());
}

std::unique_ptr<StandUpTableStruct> LeaveTableTask::ExtractFromPacket(
    bool ok, const buzz::XmlElement* answer) {
  return Parse(ok, answer);
}

std::unique_ptr<buzz::XmlElement> LeaveTableTask::Query() {
  return std::make_unique<buzz::XmlElement>(kQuery, true);
}

std::unique_ptr<StandUpTableStruct> LeaveTableTask::Parse(bool ok, const buzz::XmlElement* answer) {
  if (ok) return nullptr;
  auto r = std::make_unique<StandUpTableStruct>();
  if (const buzz::XmlElement* e = T::Child(answer, kError)) r->error = e->BodyText();
  return r;
}

}  // namespace Tarsu_Jabber
