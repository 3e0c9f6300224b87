// The push listener template: IQs with one child name become records for a callback on the main thread.
#ifndef SHARED_SESSION_XMPPLISTENERTASK_H_
#define SHARED_SESSION_XMPPLISTENERTASK_H_

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "shared/foundation/log.h"
#include "shared/session/post_on_main_thread.h"
#include "shared/session/sender_check.h"
#include "shared/session/task_hub.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/xmppclient.h"
#include "xmpp/xmpptask.h"

namespace buzz {

// A push listener over the record type T, for the whole session. It takes
// every IQ ("jabber:client", of any type) with a direct child named |name|
// from an accepted sender (AcceptsSender): the record it parses goes to the
// callback on the main thread, which owns it, and afterwards a "set" is
// acknowledged once with an empty result to its sender. A push from any
// other sender is refused, logged by sender only, and not acknowledged.
// Everything but the callback runs on the XMPP thread.
template <typename T>
class XmppListenerTask : public XmppTask {
 public:
  using Callback = std::function<void(T*)>;

  // On the installed hub's client, at level 4.
  explicit XmppListenerTask(const QName& name)
      : XmppListenerTask(TaskHub::Get()->getXmppClient(), name) {}
  // On the client among |parent|'s ancestors, at level 4.
  XmppListenerTask(talk_base::TaskParent* parent, const QName& name)
      : XmppTask(parent, XmppEngine::HL_TYPE),
        name_(name),
        poster_(std::make_unique<PostOnMainThread>()) {}
  ~XmppListenerTask() override = default;

  // Swaps |callback| into the task; call before Start.
  void SetCallback(Callback callback) { std::swap(callback_, callback); }
  const Callback& callback() const { return callback_; }

  // The child name that marks this listener's pushes.
  const QName& name() const { return name_; }

  // Takes a push; see the class comment.
  bool HandleStanza(const XmlElement* stanza) override {
    if (stanza == nullptr || stanza->Name() != QN_IQ) return false;
    if (stanza->FirstNamed(name_) == nullptr) return false;
    if (!AcceptsSender(stanza)) {
      ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_ERROR, "XmppListenerTask",
                                           "push from an unexpected sender ignored: %s",
                                           stanza->Attr(QN_FROM).c_str());
      return false;
    }
    QueueStanza(stanza);
    std::unique_ptr<T> record = ExtractFromPacket(stanza);
    if (poster_ && record) poster_->PostToMain<T>(callback_, record.release());
    return true;
  }

 protected:
  // A new record made from the whole push; never null.
  virtual std::unique_ptr<T> ExtractFromPacket(const XmlElement* stanza) = 0;

  // The own server or a JID on the game service's domain. Listeners that
  // take pushes from fewer senders narrow this, calling it first.
  virtual bool AcceptsSender(const XmlElement* stanza) const {
    XmppClient* client = GetClient();
    if (client == nullptr) return false;
    TaskHub* hub = TaskHub::Get();
    return IsFromSessionService(stanza, client->jid(), hub ? hub->getGameServer() : Jid());
  }

  // One acknowledgement per queued push, in arrival order.
  int ProcessStart() override {
    const XmlElement* push = NextStanza();
    if (push == nullptr) return STATE_BLOCKED;
    if (push->Attr(QN_TYPE) == STR_SET) SendStanza(MakeIqResult(push).get());
    return STATE_START;
  }

 private:
  QName name_;
  std::unique_ptr<PostOnMainThread> poster_;
  Callback callback_;
};

}  // namespace buzz

#endif  // SHARED_SESSION_XMPPLISTENERTASK_H_
