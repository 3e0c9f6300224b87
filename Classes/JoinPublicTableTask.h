// Request task: the request to join a public table ("tarsu:iq:jointable").
#ifndef CLASSES_JOINPUBLICTABLETASK_H_
#define CLASSES_JOINPUBLICTABLETASK_H_

#include <memory>
#include <string>

#include "Classes/TarsuJabberRecords.h"
#include "shared/session/xmppnotifiertask.h"
#include "xmpp/jid.h"

namespace Tarsu_Jabber {

class JoinPublicTableTask : public buzz::XmppNotifierTask<JoinPublicTableStruct> {
 public:
  // On the session's client; build the request, set the callback, start.
  JoinPublicTableTask() = default;

  // Prepares the iq "set" to the game service |to|.
  void JoinPublicTable(const buzz::Jid& to, const std::string& bet_value);

  // The request's query element.
  static std::unique_ptr<buzz::XmlElement> Query(const std::string& bet_value);
  // A record always: the answer's message when |ok|, its error text otherwise.
  static std::unique_ptr<JoinPublicTableStruct> Parse(bool ok, const buzz::XmlElement* answer);

  // The query of a public or trump-variation join in |query|'s namespace:
  // bet_value and an empty message, each declaring the namespace itself.
  static std::unique_ptr<buzz::XmlElement> JoinQuery(const buzz::QName& query,
                                                     const std::string& bet_value);
  // The answer to any of the three joins, whose query namespace is |ns|.
  static std::unique_ptr<JoinPublicTableStruct> ParseJoinAnswer(bool ok,
                                                                const buzz::XmlElement* answer,
                                                                const std::string& ns);

 protected:
  std::unique_ptr<JoinPublicTableStruct> ExtractFromPacket(bool ok,
                                                           const buzz::XmlElement* answer) override;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_JOINPUBLICTABLETASK_H_
