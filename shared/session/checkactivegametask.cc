// Asks the game service at which table the player is still seated.
#include "shared/session/checkactivegametask.h"

#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace talk_common {
namespace {

constexpr char kNsActiveTable[] = "game:iq:activetable";
const buzz::QName kQnQuery(kNsActiveTable, "query");
const buzz::QName kQnTable(kNsActiveTable, "table");
const buzz::QName kQnError(kNsActiveTable, "error");

}  // namespace

void CheckActiveGameTask::GetActiveTable(const buzz::Jid& to) {
  MakePacket(buzz::STR_GET, to)->AddElement(std::make_unique<buzz::XmlElement>(kQnQuery, true));
}

std::unique_ptr<ActiveGameCheckStruct> CheckActiveGameTask::ExtractFromPacket(
    bool ok, const buzz::XmlElement* stanza) {
  auto record = std::make_unique<ActiveGameCheckStruct>();
  const buzz::XmlElement* query = stanza->FirstNamed(kQnQuery);
  if (query == nullptr) return record;
  const buzz::XmlElement* child = query->FirstNamed(ok ? kQnTable : kQnError);
  if (child == nullptr) return record;
  if (ok) {
    record->table = buzz::Jid(child->BodyText());
  } else {
    record->error = child->BodyText();
  }
  return record;
}

}  // namespace talk_common
