// Fetches a vCard, or sets the own one's nickname.
#ifndef SHARED_SESSION_VCARDTASK_H_
#define SHARED_SESSION_VCARDTASK_H_

#include <memory>
#include <string>

#include "talk/base/sigslot.h"
#include "xmpp/xmpptask.h"

namespace buzz {

// One "vcard-temp" request at level 4. The answer is taken from the
// request's addressee (the own server for a set); a result of a set emits
// SignalVCardSaved, 30 s of silence SignalVCardFailed. Runs on the XMPP thread.
class VCardTask : public XmppTask {
 public:
  static constexpr int kTimeoutSeconds = 30;

  explicit VCardTask(talk_base::TaskParent* parent);
  ~VCardTask() override;

  // A fetch of |jid|'s vCard (to its bare JID); XMPP_RETURN_BADSTATE unless in INIT.
  XmppStatus SendGet(const Jid& jid, const std::string& name);
  // A set of the own vCard with |nickname| when not empty; XMPP_RETURN_BADSTATE unless in INIT.
  XmppStatus SendSet(const std::string& nickname);

  bool HandleStanza(const XmlElement* stanza) override;

  const std::string& id() const { return id_; }
  // The name given to the last fetch.
  const std::string& name() const { return name_; }

  sigslot::signal0<sigslot::single_threaded> SignalVCardSaved;
  // JID (empty), set: the request went unanswered.
  sigslot::signal2<const Jid&, bool, sigslot::single_threaded> SignalVCardFailed;

 protected:
  int ProcessStart() override;
  int ProcessResponse() override;
  int OnTimeout() override;

 private:
  std::unique_ptr<XmlElement> request_;
  std::string id_;
  std::string name_;
  Jid to_;
  bool setting_ = false;
};

}  // namespace buzz

#endif  // SHARED_SESSION_VCARDTASK_H_
