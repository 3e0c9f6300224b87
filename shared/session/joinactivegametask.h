// Asks to be seated again at the table where the player's game runs.
#ifndef SHARED_SESSION_JOINACTIVEGAMETASK_H_
#define SHARED_SESSION_JOINACTIVEGAMETASK_H_

#include <memory>
#include <string>

#include "shared/session/xmppnotifiertask.h"
#include "xmpp/jid.h"

namespace talk_common {

// The answer to a rejoin; fields not in the answer stay empty.
struct JoinActiveGameStruct {
  buzz::Jid from;       // the answer's sender, bare (the table)
  std::string choice;   // the choice echoed in the answer
  std::string error;    // the service's error text
  std::string tableid;  // the table's id
};

// A request in "game:iq:joinactivetable".
class JoinActiveGameTask : public buzz::XmppNotifierTask<JoinActiveGameStruct> {
 public:
  using XmppNotifierTask::XmppNotifierTask;

  // Builds the iq "get" to the table |to| with |choice| ("yes") and the
  // three empty variation elements.
  void JoinActiveTable(const buzz::Jid& to, const std::string& choice);

  // The record of an answer: the query's "tableid" and "choice", and for an
  // answer that is not a result the "error" beside the query.
  std::unique_ptr<JoinActiveGameStruct> ExtractFromPacket(
      bool ok, const buzz::XmlElement* stanza) override;
};

}  // namespace talk_common

#endif  // SHARED_SESSION_JOINACTIVEGAMETASK_H_
