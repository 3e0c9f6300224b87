// Sends one presence stanza: the player's status, a probe, a subscription or a room presence.
#ifndef SHARED_SESSION_PRESENCEOUTTASK_H_
#define SHARED_SESSION_PRESENCEOUTTASK_H_

#include <memory>
#include <string>

#include "shared/session/status.h"
#include "xmpp/xmpptask.h"

namespace buzz {

// Each send operation prepares the presence (replacing an earlier one) and
// answers XMPP_RETURN_BADSTATE in a state it is not accepted in; Start
// sends it and the task ends. It sees no incoming stanza (level 0).
// Runs on the XMPP thread.
class PresenceOutTask : public XmppTask {
 public:
  // The capabilities element's node.
  static constexpr char kCapsNode[] = "urn:fenn:client";

  explicit PresenceOutTask(talk_base::TaskParent* parent);
  ~PresenceOutTask() override;

  // The translated status (INIT or START).
  XmppStatus Send(const Status& status);
  // The translated status addressed to |to| (INIT or START).
  XmppStatus SendDirected(const Jid& to, const Status& status);
  // A probe of |to| (INIT or START).
  XmppStatus SendProbe(const Jid& to);
  // The status with a vCard photo hash; broadcast, |to| is not used (INIT).
  XmppStatus SendHash(const Jid& to, const std::string& hash, const Status& status);
  // Asks for or cancels a subscription to |to| (INIT).
  XmppStatus SendSubscribe(const Jid& to, bool subscribe);
  // Grants or refuses |to|'s subscription, to its bare JID (INIT).
  XmppStatus SendSubscribed(const Jid& to, bool subscribed);
  // Joins the room |to| (INIT).
  XmppStatus SendJoinRoom(const Jid& to);
  // Joins again, asking for |seconds| of history (INIT).
  XmppStatus SendRejoinRoom(const Jid& to, const std::string& seconds);
  // Leaves the room |to| (INIT).
  XmppStatus SendLeaveRoom(const Jid& to);

  // A new presence for |status|, stamped with the current UTC time.
  static std::unique_ptr<XmlElement> TranslateStatus(const Status& status);

  // The prepared presence, or null.
  const XmlElement* request() const { return request_.get(); }

 protected:
  int ProcessStart() override;

 private:
  bool InInitOrStart() const;
  XmppStatus Prepare(bool accepted, std::unique_ptr<XmlElement> presence);

  std::unique_ptr<XmlElement> request_;
};

}  // namespace buzz

#endif  // SHARED_SESSION_PRESENCEOUTTASK_H_
