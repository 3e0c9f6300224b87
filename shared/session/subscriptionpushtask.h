// Takes roster pushes, answers them and reports their items.
#ifndef SHARED_SESSION_SUBSCRIPTIONPUSHTASK_H_
#define SHARED_SESSION_SUBSCRIPTIONPUSHTASK_H_

#include <string>

#include "shared/session/rosterouttask.h"
#include "talk/base/sigslot.h"
#include "xmpp/xmpptask.h"

namespace buzz {

// At level 4: takes every "set" with a roster query from the own server or
// the game service's domain, answers it with an empty result carrying its
// id, and reports each item. Runs on the XMPP thread.
class SubscriptionPushTask : public XmppTask {
 public:
  explicit SubscriptionPushTask(talk_base::TaskParent* parent);
  ~SubscriptionPushTask() override;

  bool HandleStanza(const XmlElement* stanza) override;

  // Item JID, subscription, name, group, type (3 for a removal, else 0).
  sigslot::signal5<const Jid&, const std::string&, const std::string&, const std::string&,
                   RosterOutType, sigslot::single_threaded>
      SignalRosterPush;
  sigslot::signal0<sigslot::single_threaded> SignalRosterPushRefused;

 protected:
  int ProcessStart() override;
};

}  // namespace buzz

#endif  // SHARED_SESSION_SUBSCRIPTIONPUSHTASK_H_
