// Fetches the roster, and adds or removes a contact by a roster set.
#ifndef SHARED_SESSION_ROSTEROUTTASK_H_
#define SHARED_SESSION_ROSTEROUTTASK_H_

#include <memory>
#include <string>

#include "talk/base/sigslot.h"
#include "xmpp/xmpptask.h"

namespace buzz {

// What a roster report is about.
enum RosterOutType {
  ROSTER_ITEM_CHANGED = 0,  // an item added or changed
  ROSTER_ITEM_REMOVED = 3,
};

// One roster request to the own server, at level 4. Only the own server's
// answer is taken; it is reported at once on the signals. Runs on the XMPP
// thread.
class RosterOutTask : public XmppTask {
 public:
  static constexpr int kTimeoutSeconds = 30;

  explicit RosterOutTask(talk_base::TaskParent* parent);
  ~RosterOutTask() override;

  // Prepares a fetch of the roster; XMPP_RETURN_BADSTATE unless in INIT.
  XmppStatus Send();
  // Prepares a roster set that adds (with |name| when not empty) or
  // removes |contact|; accepted in any state.
  XmppStatus SendRequest(const Jid& contact, bool add, const std::string& name);

  bool HandleStanza(const XmlElement* stanza) override;

  const std::string& id() const { return id_; }

  // Item JID, subscription, name, group, type: one per item of a fetched roster.
  sigslot::signal5<const Jid&, const std::string&, const std::string&, const std::string&,
                   RosterOutType, sigslot::single_threaded>
      SignalRosterItem;
  sigslot::signal0<sigslot::single_threaded> SignalRosterDone;
  // Contact, added, type: a roster set was answered with a result.
  sigslot::signal3<const Jid&, bool, RosterOutType, sigslot::single_threaded> SignalRosterSetDone;
  // A fetch failed or went unanswered.
  sigslot::signal0<sigslot::single_threaded> SignalRosterFailed;
  sigslot::signal1<RosterOutType, sigslot::single_threaded> SignalRosterSetFailed;

 protected:
  int ProcessStart() override;
  int ProcessResponse() override;
  int OnTimeout() override;

 private:
  std::unique_ptr<XmlElement> request_;
  Jid contact_;
  std::string id_;
  bool adding_ = false;
  RosterOutType type_ = ROSTER_ITEM_CHANGED;
  bool answered_ = false;
};

}  // namespace buzz

#endif  // SHARED_SESSION_ROSTEROUTTASK_H_
