// Service discovery and in-band registration requests.
#include "shared/tasks/discoinfotask.h"

#include <atomic>

#include "shared/tasks/task_xml.h"
#include "xmpp/constants.h"
#include "xmpp/xmppclient.h"
#include "xmpp/xmppengine.h"

namespace buzz {
namespace {

std::atomic<int> g_disco_counter{0};

}  // namespace

DiscoInfoTask::DiscoInfoTask(talk_base::TaskParent* parent)
    : XmppTask(parent, XmppEngine::HL_TYPE) {}

DiscoInfoTask::~DiscoInfoTask() = default;

XmlElement* DiscoInfoTask::Prepare(const std::string& iq_type, DiscoQueryType type,
                                   const Jid& to) {
  id_ = "disco" + std::to_string(g_disco_counter.fetch_add(1));
  type_ = type;
  to_ = to;
  request_ = MakeIq(iq_type, to, id_);
  return request_.get();
}

bool DiscoInfoTask::MayCarryPassword() const {
  if (allow_plain_) return true;
  XmppClient* client = GetClient();
  // With TLS on, the stream is verified TLS before anything is sent.
  return client != nullptr && client->engine() != nullptr && client->engine()->GetUseTls();
}

int DiscoInfoTask::Send(DiscoQueryType type, const Jid& to) {
  if (GetState() != STATE_INIT) return kNotInitial;
  XmlElement* iq = Prepare(STR_GET, type, to);
  const QName* query = type == DISCO_INFO             ? &QN_DISCO_INFO_QUERY
                       : type == DISCO_ITEMS          ? &QN_DISCO_ITEMS_QUERY
                       : type == DISCO_REGISTER_FIELDS ? &QN_IQ_REGISTER_QUERY
                                                      : nullptr;
  if (query) iq->AddElement(std::make_unique<XmlElement>(*query, true));
  return kPrepared;
}

int DiscoInfoTask::SendGet(DiscoQueryType type, const Jid& to) { return Send(type, to); }

int DiscoInfoTask::SendRequest(DiscoQueryType type, const Jid& to, const std::string& username,
                               const std::string& password) {
  if (GetState() != STATE_INIT) return kNotInitial;
  if (!MayCarryPassword()) return kRefused;
  auto query = std::make_unique<XmlElement>(QN_IQ_REGISTER_QUERY, true);
  query->AddElement(talk_common::TextElement(QN_DISCO_USERNAME, username));
  query->AddElement(talk_common::TextElement(QN_DISCO_PASSWORD, password));
  Prepare(STR_SET, type, to)->AddElement(std::move(query));
  return kPrepared;
}

int DiscoInfoTask::ChangePassword(const Jid& jid, const std::string& password) {
  return SendRequest(DISCO_CHANGE_PASSWORD, jid, jid.IsValid() ? jid.node() : std::string(),
                     password);
}

int DiscoInfoTask::SendRequestUnregister(DiscoQueryType type, const Jid& to) {
  if (GetState() != STATE_INIT) return kNotInitial;
  if (type != DISCO_UNREGISTER) return kRefused;
  auto query = std::make_unique<XmlElement>(QN_IQ_UNREGISTER_QUERY, true);
  query->AddElement(std::make_unique<XmlElement>(QN_DISCO_REMOVE));
  Prepare(STR_SET, type, to)->AddElement(std::move(query));
  return kPrepared;
}

bool DiscoInfoTask::HandleStanza(const XmlElement* stanza) {
  if (id_.empty() || !MatchResponseIqFromAddressee(stanza, to_, id_)) return false;
  QueueStanza(stanza);
  return true;
}

int DiscoInfoTask::ProcessStart() {
  if (!request_) return STATE_ERROR;
  return SendStanza(request_.get()) == XMPP_RETURN_OK ? STATE_RESPONSE : STATE_ERROR;
}

int DiscoInfoTask::ProcessResponse() {
  const XmlElement* answer = NextStanza();
  if (answer == nullptr) return STATE_BLOCKED;
  const Jid from(answer->Attr(QN_FROM));
  if (answer->Attr(QN_TYPE) == STR_RESULT) {
    const XmlElement* fields = answer->FirstNamed(QN_IQ_REGISTER_QUERY);
    if (type_ == DISCO_CHANGE_PASSWORD || type_ == DISCO_REGISTER) {
      SignalDiscoDone(from);
    } else if (type_ == DISCO_UNREGISTER) {
      SignalUnregistered(from);
    } else if (type_ == DISCO_REGISTER_FIELDS && fields != nullptr) {
      SignalRegisterFields(from, talk_common::ChildText(fields, QN_DISCO_USERNAME),
                           talk_common::ChildText(fields, QN_DISCO_PASSWORD));
    } else {
      SignalDiscoDone(from);
    }
    return STATE_DONE;
  }
  std::string condition;
  if (const XmlElement* error = answer->FirstNamed(QN_ERROR)) {
    if (const XmlElement* first = error->FirstElement()) condition = first->Name().LocalPart();
  }
  if (type_ == DISCO_UNREGISTER) {
    SignalUnregisterError(from, condition);
  } else {
    SignalDiscoError(from, condition);
  }
  return STATE_DONE;
}

}  // namespace buzz
