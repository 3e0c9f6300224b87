// Tells the game service the device's push token.
#include "shared/session/setpushtokentask.h"

#include <atomic>

#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/xmppclient.h"

namespace buzz {
namespace {

constexpr char kNsDeviceToken[] = "jabber:iq:devicetoken";
constexpr char kNsDeviceId[] = "jabber:iq:deviceid";
constexpr char kPushPlatform[] = "android_fcm";

std::atomic<int> push_token_ids{0};
std::atomic<int> device_token_ids{0};

void AddText(XmlElement* parent, const QName& name, const std::string& text) {
  auto child = std::make_unique<XmlElement>(name);
  child->SetBodyText(text);
  parent->AddElement(std::move(child));
}

}  // namespace

SetPushTokenTask::SetPushTokenTask(talk_base::Task* parent)
    : XmppTask(parent, XmppEngine::HL_SINGLE) {
  set_timeout_seconds(kTimeoutSeconds);
}

SetPushTokenTask::~SetPushTokenTask() = default;

std::string SetPushTokenTask::NextId() {
  return "SetPushTokenTask" + std::to_string(push_token_ids.fetch_add(1));
}

XmppStatus SetPushTokenTask::SendSetPushToken(const std::string& token,
                                              const std::string& device_id) {
  if (GetState() != STATE_INIT) return XMPP_RETURN_BADSTATE;
  const std::string id = NextId();
  std::unique_ptr<XmlElement> iq = MakeIq(STR_SET, JID_EMPTY, id);
  auto query = std::make_unique<XmlElement>(QName(kNsDeviceToken, "query"), true);
  AddText(query.get(), QName(kNsDeviceToken, "token"), token);
  AddText(query.get(), QName(kNsDeviceToken, "platform"), kPushPlatform);
  AddText(query.get(), QName(kNsDeviceToken, "dev_id"), device_id);
  iq->AddElement(std::move(query));
  Prepare(std::move(iq), id);
  return XMPP_RETURN_OK;
}

void SetPushTokenTask::Prepare(std::unique_ptr<XmlElement> request, const std::string& id) {
  request_ = std::move(request);
  id_ = id;
}

bool SetPushTokenTask::HandleStanza(const XmlElement* stanza) {
  // The request has no addressee: only the own server answers it.
  if (id_.empty() || !MatchResponseIqFromAddressee(stanza, JID_EMPTY, id_)) return false;
  QueueStanza(stanza);
  return true;
}

int SetPushTokenTask::ProcessStart() {
  if (!request_) return STATE_ERROR;
  return SendStanza(request_.get()) == XMPP_RETURN_OK ? STATE_RESPONSE : STATE_ERROR;
}

int SetPushTokenTask::ProcessResponse() {
  const XmlElement* answer = NextStanza();
  if (answer == nullptr) return STATE_BLOCKED;
  if (answer->Attr(QN_TYPE) == STR_RESULT) {
    SignalPushTokenSet();
  } else {
    SignalPushTokenFailed();
  }
  return STATE_DONE;
}

int SetPushTokenTask::OnTimeout() {
  SignalTaskTimeout(this);
  return STATE_DONE;
}

SetDeviceTokenTask::SetDeviceTokenTask(talk_base::Task* parent) : SetPushTokenTask(parent) {}

std::string SetDeviceTokenTask::NextId() {
  return "SetDeviceTokenTask" + std::to_string(device_token_ids.fetch_add(1));
}

XmppStatus SetDeviceTokenTask::SendSetDeviceToken(const std::string& token) {
  if (GetState() != STATE_INIT) return XMPP_RETURN_BADSTATE;
  const std::string id = NextId();
  std::unique_ptr<XmlElement> iq = MakeIq(STR_SET, JID_EMPTY, id);
  auto query = std::make_unique<XmlElement>(QName(kNsDeviceId, "query"), true);
  AddText(query.get(), QName(kNsDeviceId, "token"), token);
  iq->AddElement(std::move(query));
  Prepare(std::move(iq), id);
  return XMPP_RETURN_OK;
}

}  // namespace buzz
