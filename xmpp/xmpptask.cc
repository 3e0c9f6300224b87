// The base of every XMPP task: finds the client, handles stanzas, builds and matches IQs.
#include "xmpp/xmpptask.h"

#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/ratelimitmanager.h"
#include "xmpp/xmppclient.h"

namespace buzz {
namespace {

// A stanza without a "from" yields a Jid equal to JID_EMPTY, which is how the matchers below
// recognise "no sender".
Jid SenderOf(const XmlElement* stanza) { return Jid(stanza->Attr(QN_FROM)); }

bool IsIqWithId(const XmlElement* stanza, const std::string& id) {
  return stanza->Name() == QN_IQ && stanza->Attr(QN_ID) == id;
}

}  // namespace

// Without an XmppClient among the parents the task stays unregistered with an empty id, and its
// sends return XMPP_RETURN_BADSTATE. The id is taken before registration, so the client never
// holds a task that lacks one.
XmppTask::XmppTask(talk_base::TaskParent* parent, XmppEngine::HandlerLevel level)
    : talk_base::Task(parent) {
  client_ = static_cast<XmppClient*>(parent->GetParent(XmppClient::kTypeCode));
  if (client_ == nullptr) return;
  id_ = client_->NextId();
  client_->AddXmppTask(this, level);
  client_->SignalClientDisconnect.connect(this, &XmppTask::OnDisconnect);
}

XmppTask::~XmppTask() { StopImpl(); }

bool XmppTask::HandleStanza(const XmlElement*) { return false; }

// Shared by Stop and the destructor, so a task deleted without Stop still leaves the client.
// Clearing client_ makes a second call end early. next_stanza_ is kept, so a process step still
// reading its stanza when Stop runs holds a valid pointer.
void XmppTask::StopImpl() {
  stanza_queue_.clear();
  if (client_ == nullptr) return;
  client_->RemoveXmppTask(this);
  client_->SignalClientDisconnect.disconnect(this);
  client_ = nullptr;
}

void XmppTask::Stop() {
  StopImpl();
  talk_base::Task::Stop();
}

void XmppTask::OnDisconnect() { Error(); }

void XmppTask::QueueStanza(const XmlElement* stanza) {
  // The copy is needed because the parser frees or reuses the element once the handler returns.
  stanza_queue_.push_back(std::make_unique<XmlElement>(*stanza));
  Wake();
}

const XmlElement* XmppTask::NextStanza() {
  // Frees the stanza handed out by the previous call, even when the queue turns out to be empty.
  next_stanza_.reset();
  if (!stanza_queue_.empty()) {
    next_stanza_ = std::move(stanza_queue_.front());
    stanza_queue_.pop_front();
  }
  return next_stanza_.get();
}

XmppStatus XmppTask::SendStanza(const XmlElement* stanza) {
  return client_ ? client_->SendStanza(stanza) : XMPP_RETURN_BADSTATE;
}

XmppStatus XmppTask::SendStanzaError(const XmlElement* stanza, XmppStanzaError code,
                                     const std::string& text) {
  return client_ ? client_->SendStanzaError(stanza, code, text) : XMPP_RETURN_BADSTATE;
}

std::unique_ptr<XmlElement> XmppTask::MakeIq(const std::string& type, const Jid& to,
                                             const std::string& id) {
  auto iq = std::make_unique<XmlElement>(QN_IQ);
  if (!type.empty()) iq->AddAttr(QN_TYPE, type);
  if (to != JID_EMPTY) iq->AddAttr(QN_TO, to.Str());
  if (!id.empty()) iq->AddAttr(QN_ID, id);
  return iq;
}

std::unique_ptr<XmlElement> XmppTask::MakeIqResult(const XmlElement* query) {
  auto result = std::make_unique<XmlElement>(QN_IQ);
  result->AddAttr(QN_TYPE, STR_RESULT);
  if (query->HasAttr(QN_FROM)) result->AddAttr(QN_TO, query->Attr(QN_FROM));
  result->AddAttr(QN_ID, query->Attr(QN_ID));
  return result;
}

bool XmppTask::MatchRequestIq(const XmlElement* stanza, const std::string& type,
                              const QName& qname) {
  return stanza->Name() == QN_IQ && stanza->Attr(QN_TYPE) == type &&
         stanza->FirstNamed(qname) != nullptr;
}

bool XmppTask::MatchResponseIq(const XmlElement* stanza, const Jid& to,
                               const std::string& id) const {
  return IsIqWithId(stanza, id) && MatchStanzaFrom(stanza, to);
}

bool XmppTask::MatchStanzaFrom(const XmlElement* stanza, const Jid& to) const {
  Jid from = SenderOf(stanza);
  if (from == to) return true;
  if (to != JID_EMPTY || client_ == nullptr) return false;
  const Jid& own = client_->jid();
  return from == Jid(std::string(), own.domain(), std::string()) || from == own.BareJid();
}

bool XmppTask::MatchResponseIqFromArbitrary(const XmlElement* stanza, const Jid& to,
                                            const std::string& id) {
  if (!IsIqWithId(stanza, id)) return false;
  return to == JID_EMPTY || SenderOf(stanza) == to;
}

bool XmppTask::MatchResponseIqFromAddressee(const XmlElement* stanza, const Jid& to,
                                            const std::string& id) const {
  if (!IsIqWithId(stanza, id)) return false;
  if (to == JID_EMPTY) {
    // Only the own server answers a request without an addressee.
    if (!stanza->HasAttr(QN_FROM)) return true;
    // MatchStanzaFrom also accepts an empty sender, so the second test turns down a "from" that is
    // present but parses to the empty JID.
    return MatchStanzaFrom(stanza, to) && SenderOf(stanza) != JID_EMPTY;
  }
  Jid from = SenderOf(stanza);
  if (!from.IsValid()) return false;
  // For a service only domains are compared; the sender's node and resource play no part.
  if (to.node().empty()) return from.domain() == to.domain();
  return from.BareEquals(to);
}

bool XmppTask::VerifyTaskRateLimit(const std::string& name, int max_count,
                                   int interval_seconds) {
  return task_rate_manager.VerifyRateLimit(name, max_count, interval_seconds);
}

IqTask::IqTask(talk_base::TaskParent* parent, const std::string& type, const Jid& to,
               std::unique_ptr<XmlElement> child)
    : XmppTask(parent, XmppEngine::HL_SINGLE), to_(to), stanza_(MakeIq(type, to, task_id())) {
  if (child) stanza_->AddElement(std::move(child));
  set_timeout_seconds(15);
}

IqTask::~IqTask() = default;

// Only queues the answer; ProcessResponse acts on it later. The sender must equal to_ exactly,
// resource included.
bool IqTask::HandleStanza(const XmlElement* stanza) {
  if (!MatchResponseIq(stanza, to_, task_id())) return false;
  const std::string& type = stanza->Attr(QN_TYPE);
  // An iq of another type, such as a "get" that happens to carry the same id, is not an answer and
  // stays unclaimed.
  if (type != STR_RESULT && type != STR_ERROR) return false;
  QueueStanza(stanza);
  return true;
}

int IqTask::ProcessStart() {
  // A failed send ends the task in the error state without emitting SignalError.
  return SendStanza(stanza_.get()) == XMPP_RETURN_OK ? STATE_RESPONSE : STATE_ERROR;
}

int IqTask::ProcessResponse() {
  const XmlElement* stanza = NextStanza();
  // Nothing has arrived yet; QueueStanza wakes the task and this step runs again.
  if (stanza == nullptr) return STATE_BLOCKED;
  if (stanza->Attr(QN_TYPE) == STR_RESULT) {
    HandleResult(stanza);
  } else {
    // HandleStanza lets through only two types, so this is an "error". Without an error child
    // listeners get null, just as on a time-out.
    SignalError(stanza->FirstNamed(QN_ERROR));
  }
  return STATE_DONE;
}

int IqTask::OnTimeout() {
  SignalError(nullptr);
  return STATE_DONE;
}

}  // namespace buzz
