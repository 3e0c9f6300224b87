// The single ping: one "pingx" that must be answered within 15 seconds.
#include "shared/session/pingouttask.h"

#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/xmppclient.h"

namespace buzz {
namespace {

const QName kQnRelayQuery("google:relay", "query");

}  // namespace

PingOutTask::PingOutTask(XmppClient* client)
    : XmppTask(client, XmppEngine::HL_SINGLE) {
  set_timeout_seconds(kTimeoutSeconds);
}

PingOutTask::~PingOutTask() = default;

std::unique_ptr<XmlElement> PingOutTask::MakePing(const std::string& id) {
  std::unique_ptr<XmlElement> ping = MakeIq(STR_GET, JID_EMPTY, id);
  ping->AddElement(std::make_unique<XmlElement>(kQnRelayQuery, true));
  return ping;
}

XmppStatus PingOutTask::Send() {
  if (GetState() != STATE_INIT) return XMPP_RETURN_BADSTATE;
  request_ = MakePing(kPingId);
  return XMPP_RETURN_OK;
}

bool PingOutTask::HandleStanza(const XmlElement* stanza) {
  // Only the own server answers: no sender, the own domain or the own bare JID.
  if (!MatchResponseIqFromAddressee(stanza, JID_EMPTY, kPingId)) return false;
  QueueStanza(stanza);
  return true;
}

int PingOutTask::ProcessStart() {
  set_timeout_seconds(kTimeoutSeconds);
  if (!request_) return STATE_ERROR;
  return SendStanza(request_.get()) == XMPP_RETURN_OK ? STATE_RESPONSE : STATE_ERROR;
}

int PingOutTask::ProcessResponse() {
  return NextStanza() != nullptr ? STATE_DONE : STATE_BLOCKED;
}

int PingOutTask::OnTimeout() {
  SignalPingFailed();
  return STATE_DONE;
}

}  // namespace buzz
