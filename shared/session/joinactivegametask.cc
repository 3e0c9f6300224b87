// Asks to be seated again at the table where the player's game runs.
#include "shared/session/joinactivegametask.h"

#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"

namespace talk_common {
namespace {

// Asks a table to take the player back and turns its answer into a record. JoinActiveTable builds
// the outgoing query, and ExtractFromPacket reads the reply with names from the same namespace, so
// a change to the namespace string alters both what is sent and what is recognised.
constexpr char kNsJoinActiveTable[] = "game:iq:joinactivetable";
const buzz::QName kQnQuery(kNsJoinActiveTable, "query");
const buzz::QName kQnError(kNsJoinActiveTable, "error");
const buzz::QName kQnChoice(kNsJoinActiveTable, "choice");
const buzz::QName kQnTableId(kNsJoinActiveTable, "tableid");
const buzz::QName kQnVariation(kNsJoinActiveTable, "variation");
const buzz::QName kQnCasinoEnabled(kNsJoinActiveTable, "casino_enabled");
const buzz::QName kQnVariationSet2(kNsJoinActiveTable, "variation_set2");

// The text of |parent|'s first child |name| into |*text|, when there is one.
void ReadChild(const buzz::XmlElement* parent, const buzz::QName& name, std::string* text) {
  // Without the child, the target keeps what it had, which for a new record is the empty default.
  // An empty child also gives an empty text, so the two cases look alike to the reader of the
  // record.
  if (const buzz::XmlElement* child = parent->FirstNamed(name)) *text = child->BodyText();
}

}  // namespace

void JoinActiveGameTask::JoinActiveTable(const buzz::Jid& to, const std::string& choice) {
  auto query = std::make_unique<buzz::XmlElement>(kQnQuery, true);
  // The choice declares the namespace again itself.
  auto choice_element = std::make_unique<buzz::XmlElement>(kQnChoice, true);
  choice_element->SetBodyText(choice);
  query->AddElement(std::move(choice_element));
  query->AddElement(std::make_unique<buzz::XmlElement>(kQnVariationSet2));
  query->AddElement(std::make_unique<buzz::XmlElement>(kQnVariation));
  query->AddElement(std::make_unique<buzz::XmlElement>(kQnCasinoEnabled));
  MakePacket(buzz::STR_GET, to)->AddElement(std::move(query));
}

std::unique_ptr<JoinActiveGameStruct> JoinActiveGameTask::ExtractFromPacket(
    bool ok, const buzz::XmlElement* stanza) {
  auto record = std::make_unique<JoinActiveGameStruct>();
  // The resource is cut off, so "room@host/nick" is stored as "room@host". Without a "from" the
  // field stays a default Jid.
  if (stanza->HasAttr(buzz::QN_FROM)) record->from = buzz::Jid(stanza->Attr(buzz::QN_FROM)).BareJid();
  if (const buzz::XmlElement* query = stanza->FirstNamed(kQnQuery)) {
    ReadChild(query, kQnTableId, &record->tableid);
    ReadChild(query, kQnChoice, &record->choice);
  }
  // The error is looked up as a direct child of the stanza, so one nested in the query is not
  // found, and an ok answer leaves the field empty.
  if (!ok) ReadChild(stanza, kQnError, &record->error);
  return record;
}

}  // namespace talk_common
