// The base of every XMPP task: finds the client, handles stanzas, builds and matches IQs.
#ifndef XMPP_XMPPTASK_H_
#define XMPP_XMPPTASK_H_

#include <deque>
#include <memory>
#include <string>

#include "talk/base/sigslot.h"
#include "talk/base/task.h"
#include "xmpp/jid.h"
#include "xmpp/xmppengine.h"

namespace buzz {

class QName;
class XmlElement;
class XmppClient;

// A task that is also a stanza handler of its client. On construction it
// finds the client among its parents, takes the client's next stanza id as
// its own and registers at |level|. A stanza it accepts is copied into its
// queue and wakes it; its process steps take the stanzas in arrival order.
// Runs on the XMPP thread only.
class XmppTask : public talk_base::Task,
                 public XmppStanzaHandler,
                 public sigslot::has_slots<sigslot::single_threaded> {
 public:
  XmppTask(talk_base::TaskParent* parent,
           XmppEngine::HandlerLevel level = XmppEngine::HL_NONE);
  ~XmppTask() override;

  // The client found at construction; null once the task has stopped.
  XmppClient* GetClient() const { return client_; }
  // The task's id: the client's next stanza id at construction.
  const std::string& task_id() const { return id_; }

  // Accepts nothing; derived tasks take what they handle.
  bool HandleStanza(const XmlElement* stanza) override;

  // Emitted with the task by tasks that report their own time-out.
  sigslot::signal1<XmppTask*, sigslot::single_threaded> SignalTaskTimeout;

  // An iq with, in this order, "type", "to" and "id", each only when not empty.
  static std::unique_ptr<XmlElement> MakeIq(const std::string& type, const Jid& to,
                                            const std::string& id);
  // An empty "result" answer to |query|: "to" its sender (when it has one), its id.
  static std::unique_ptr<XmlElement> MakeIqResult(const XmlElement* query);
  // An iq of exactly |type| with a child |qname|.
  static bool MatchRequestIq(const XmlElement* stanza, const std::string& type,
                             const QName& qname);
  // An iq with |id| whose sender passes MatchStanzaFrom.
  bool MatchResponseIq(const XmlElement* stanza, const Jid& to, const std::string& id) const;
  // The sender is exactly |to|; for the empty |to| (the own server): no
  // sender, the own domain or the own bare JID.
  bool MatchStanzaFrom(const XmlElement* stanza, const Jid& to) const;
  // An iq with |id| from exactly |to|; for the empty |to| any sender matches.
  static bool MatchResponseIqFromArbitrary(const XmlElement* stanza, const Jid& to,
                                           const std::string& id);
  // An iq with |id| from the addressee of the request: the same bare JID as
  // |to|, or for a service JID (no node) the same domain; for the empty |to|
  // the own server (no sender, the own domain or the own bare JID). Results
  // and errors both match.
  bool MatchResponseIqFromAddressee(const XmlElement* stanza, const Jid& to,
                                    const std::string& id) const;

  // The process-wide rate limit of |name| (see RateLimitManager::VerifyRateLimit).
  static bool VerifyTaskRateLimit(const std::string& name, int max_count, int interval_seconds);

 protected:
  // The client went away: the task ends in the error state.
  virtual void OnDisconnect();
  // Kept under this spelling for derived tasks; never called by the base.
  virtual int ProcessReponse() { return STATE_DONE; }
  // Keeps a deep copy of |stanza| and wakes the task.
  virtual void QueueStanza(const XmlElement* stanza);
  // The oldest queued stanza (null when none); it stays valid until the next
  // call or the task's end.
  const XmlElement* NextStanza();

  void Stop() override;

  // Through the client; XMPP_RETURN_BADSTATE once the task has no client.
  XmppStatus SendStanza(const XmlElement* stanza);
  XmppStatus SendStanzaError(const XmlElement* stanza, XmppStanzaError code,
                             const std::string& text);

 private:
  // Frees the queue and leaves the client; safe to call twice.
  void StopImpl();

  XmppClient* client_ = nullptr;
  std::deque<std::unique_ptr<XmlElement>> stanza_queue_;
  std::unique_ptr<XmlElement> next_stanza_;
  std::string id_;
};

// A one-shot IQ request: sends it, hands a "result" to HandleResult and
// reports an "error" answer (its error child) or 15 s of silence (null) on SignalError.
class IqTask : public XmppTask {
 public:
  // The request is an iq of |type| to |to| holding |child|.
  IqTask(talk_base::TaskParent* parent, const std::string& type, const Jid& to,
         std::unique_ptr<XmlElement> child);
  ~IqTask() override;

  sigslot::signal1<const XmlElement*, sigslot::single_threaded> SignalError;

  bool HandleStanza(const XmlElement* stanza) override;

 protected:
  virtual void HandleResult(const XmlElement* stanza) = 0;
  int ProcessStart() override;
  int ProcessResponse() override;
  int OnTimeout() override;

 private:
  Jid to_;
  std::unique_ptr<XmlElement> stanza_;
};

}  // namespace buzz

#endif  // XMPP_XMPPTASK_H_
