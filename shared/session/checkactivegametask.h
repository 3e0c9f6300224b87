// Asks the game service at which table the player is still seated.
#ifndef SHARED_SESSION_CHECKACTIVEGAMETASK_H_
#define SHARED_SESSION_CHECKACTIVEGAMETASK_H_

#include <memory>
#include <string>

#include "shared/session/xmppnotifiertask.h"
#include "xmpp/jid.h"

namespace talk_common {

// The answer to the running-table check; fields not in the answer stay empty.
struct ActiveGameCheckStruct {
  buzz::Jid table;    // the table at which the player is seated
  std::string error;  // the service's error text
};

// A request in "game:iq:activetable".
class CheckActiveGameTask : public buzz::XmppNotifierTask<ActiveGameCheckStruct> {
 public:
  using XmppNotifierTask::XmppNotifierTask;

  // Builds the iq "get" to |to| with an empty query.
  void GetActiveTable(const buzz::Jid& to);

  // The record of an answer: the query's "table" for a result, its "error" otherwise.
  std::unique_ptr<ActiveGameCheckStruct> ExtractFromPacket(
      bool ok, const buzz::XmlElement* stanza) override;
};

}  // namespace talk_common

#endif  // SHARED_SESSION_CHECKACTIVEGAMETASK_H_
