// Adds a contact by a roster set that awaits no answer.
#ifndef SHARED_SESSION_SUBSCRIPTIONOUTTASK_H_
#define SHARED_SESSION_SUBSCRIPTIONOUTTASK_H_

#include <memory>
#include <string>

#include "xmpp/xmpptask.h"

namespace buzz {

// Sends one roster set with the id "ADD" and ends. Runs on the XMPP thread.
class SubscriptionOutTask : public XmppTask {
 public:
  explicit SubscriptionOutTask(talk_base::TaskParent* parent);
  ~SubscriptionOutTask() override;

  // A roster set to |to| with one item for |jid|; XMPP_RETURN_BADSTATE unless in INIT.
  XmppStatus Send(const Jid& to, const std::string& jid);

 protected:
  int ProcessStart() override;

 private:
  std::unique_ptr<XmlElement> request_;
};

}  // namespace buzz

#endif  // SHARED_SESSION_SUBSCRIPTIONOUTTASK_H_
