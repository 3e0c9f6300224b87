// Request task: the request to join a public table.
#include "Classes/JoinPublicTableTask.h"

#include <utility>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"

namespace Tarsu_Jabber {

namespace {

// Builds the request for a public table and reads its answer, and holds the two helpers that other
// join tasks share. JoinQuery and ParseJoinAnswer take the namespace from their caller, so one
// body of code serves several kinds of join.
constinit const buzz::StaticQName kQuery{"tarsu:iq:jointable", "query"};

using T = TableStanzaText;

}  // namespace

void JoinPublicTableTask::JoinPublicTable(const buzz::Jid& to, const std::string& bet_value) {
  MakePacket(buzz::STR_SET, to)->AddElement(Query(bet_value));
}

std::unique_ptr<JoinPublicTableStruct> JoinPublicTableTask::ExtractFromPacket(
    bool ok, const buzz::XmlElement* answer) {
  return Parse(ok, answer);
}

std::unique_ptr<buzz::XmlElement> JoinPublicTableTask::Query(const std::string& bet_value) {
  return JoinQuery(kQuery, bet_value);
}

std::unique_ptr<JoinPublicTableStruct> JoinPublicTableTask::Parse(bool ok,
                                                                  const buzz::XmlElement* answer) {
  return ParseJoinAnswer(ok, answer, kQuery.Namespace());
}

std::unique_ptr<buzz::XmlElement> JoinPublicTableTask::JoinQuery(const buzz::QName& query_name,
                                                                 const std::string& bet_value) {
  // Refers into query_name, which outlives the call even when it is a temporary converted from a
  // static name.
  const std::string& ns = query_name.Namespace();
  auto query = std::make_unique<buzz::XmlElement>(query_name, true);
  auto bet = std::make_unique<buzz::XmlElement>(buzz::QName(ns, "bet_value"), true);
  bet->SetBodyText(bet_value);
  query->AddElement(std::move(bet));
  query->AddElement(std::make_unique<buzz::XmlElement>(buzz::QName(ns, "message"), true));
  return query;
}

std::unique_ptr<JoinPublicTableStruct> JoinPublicTableTask::ParseJoinAnswer(
    bool ok, const buzz::XmlElement* answer, const std::string& ns) {
  // Created before the outcome is looked at, so callers get a record even if the answer holds none
  // of the expected elements.
  auto r = std::make_unique<JoinPublicTableStruct>();
  // Success fills only the message, found inside the query; failure fills only the error, which
  // stays as constructed when no such element exists.
  if (ok) {
    T::ReadText(T::Child(answer, buzz::QName(ns, "query")), "message", &r->message);
  } else if (const buzz::XmlElement* error = T::Child(answer, buzz::QName(ns, "error"))) {
    r->error = error->BodyText();  // only a direct child of the iq counts
  }
  return r;
}

}  // namespace Tarsu_Jabber
