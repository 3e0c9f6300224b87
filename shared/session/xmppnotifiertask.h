// The request template: one IQ, its answer parsed into a record for a callback on the main thread.
#ifndef SHARED_SESSION_XMPPNOTIFIERTASK_H_
#define SHARED_SESSION_XMPPNOTIFIERTASK_H_

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "shared/session/post_on_main_thread.h"
#include "shared/session/task_hub.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/jid.h"
#include "xmpp/xmppclient.h"
#include "xmpp/xmpptask.h"

namespace buzz {

// A request task over the record type T. The creator builds the request
// (the derived builder calls MakePacket and adds its query), moves its
// callback in and starts the task. The answer is the first IQ with the
// request's id from the request's addressee (same bare JID, or same domain
// for a service JID), or from the own server when the request had no "to";
// IQs with that id from anyone else are refused and the request goes on
// waiting. The answer's record goes with ok (type "result") to the callback
// on the main thread, which owns it. Unanswered for 30 s, the task reports
// itself to the hub, which ends the session, and the callback never runs
// (unless the derived task's time-out posts a record of its own).
// Everything but the callback runs on the XMPP thread.
template <typename T>
class XmppNotifierTask : public XmppTask {
 public:
  using Callback = std::function<void(bool, T*)>;

  // The request time-out in seconds.
  static constexpr int kRequestTimeoutSeconds = 30;

  // On the installed hub's client, at level 4.
  XmppNotifierTask() : XmppNotifierTask(TaskHub::Get()->getXmppClient()) {}
  // On the client among |parent|'s ancestors, at level 4.
  explicit XmppNotifierTask(talk_base::TaskParent* parent)
      : XmppTask(parent, XmppEngine::HL_TYPE), poster_(std::make_unique<PostOnMainThread>()) {
    set_timeout_seconds(kRequestTimeoutSeconds);
  }
  ~XmppNotifierTask() override = default;

  // Swaps |callback| into the task; call before Start.
  void SetCallback(Callback callback) { std::swap(callback_, callback); }
  const Callback& callback() const { return callback_; }

  // The id of the request (empty before MakePacket).
  const std::string& id() const { return request_id_; }
  // The addressee of the request (empty: the own server).
  const Jid& to() const { return to_; }
  // The prepared request, owned by the task; null before MakePacket.
  const XmlElement* request() const { return request_.get(); }

  // Builds a new request iq of |type| ("get" or "set") to |to| with the next
  // id, in place of an earlier one. The derived builder adds its query to
  // the returned element, which the task keeps owning.
  XmlElement* MakePacket(const std::string& type, const Jid& to) {
    request_id_ = NextId();
    to_ = to;
    request_ = MakeIq(type, to, request_id_);
    return request_.get();
  }

  // The run-time class name followed by the record type's counter, which
  // then goes up. One counter per T for the whole process.
  std::string NextId() { return ClassName() + std::to_string(counter_.fetch_add(1)); }

  // The derived class's name in the platform ABI's mangled form.
  std::string ClassName() const { return typeid(*this).name(); }

  // Takes the first answer from the addressee; see the class comment.
  bool HandleStanza(const XmlElement* stanza) override {
    if (stanza == nullptr || request_id_.empty() || answered_) return false;
    if (!MatchResponseIqFromAddressee(stanza, to_, request_id_)) return false;
    answered_ = true;
    QueueStanza(stanza);
    const bool ok = stanza->Attr(QN_TYPE) == STR_RESULT;
    std::unique_ptr<T> record = ExtractFromPacket(ok, stanza);
    if (poster_) poster_->PostToMain<T>(callback_, ok, record.release());
    return true;
  }

 protected:
  // A new record made from |stanza|; with |ok| false from an error or any
  // other answer that is not a "result". Null for an answer that carries
  // nothing to read: the callback then receives null.
  virtual std::unique_ptr<T> ExtractFromPacket(bool ok, const XmlElement* stanza) = 0;

  int ProcessStart() override {
    if (!request_) return STATE_ERROR;
    return SendStanza(request_.get()) == XMPP_RETURN_OK ? STATE_RESPONSE : STATE_ERROR;
  }

  int ProcessResponse() override {
    return NextStanza() != nullptr ? STATE_DONE : STATE_BLOCKED;
  }

  int OnTimeout() override {
    if (TaskHub* hub = TaskHub::Get()) hub->OnPingmeBackFailed(this);
    return STATE_DONE;
  }

  // For a request whose time-out must not end the session: hands |record| to the callback as
  // a failed answer, once, unless an answer came first.
  void PostUnanswered(std::unique_ptr<T> record) {
    if (answered_) return;
    answered_ = true;
    if (poster_) poster_->PostToMain<T>(callback_, false, record.release());
  }

 private:
  static inline std::atomic<int> counter_{0};

  std::unique_ptr<PostOnMainThread> poster_;
  Callback callback_;
  std::string request_id_;
  Jid to_;
  std::unique_ptr<XmlElement> request_;
  // One answer is delivered, even when a second arrives before the task ends.
  bool answered_ = false;
};

}  // namespace buzz

#endif  // SHARED_SESSION_XMPPNOTIFIERTASK_H_
