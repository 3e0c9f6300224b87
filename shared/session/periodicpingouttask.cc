// The keep-alive: a watched ping, a spare ping after its answer, and again 30 seconds later.
#include "shared/session/periodicpingouttask.h"

#include "shared/session/pingouttask.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/xmppclient.h"

namespace buzz {

PeriodicPingOutTask::PeriodicPingOutTask(XmppClient* client)
    : XmppTask(client, XmppEngine::HL_SINGLE) {
  set_timeout_seconds(kTimeoutSeconds);
}

PeriodicPingOutTask::~PeriodicPingOutTask() = default;

XmppStatus PeriodicPingOutTask::Send() {
  if (GetState() != STATE_INIT) return XMPP_RETURN_BADSTATE;
  request_ = PingOutTask::MakePing(kPingId);
  return XMPP_RETURN_OK;
}

bool PeriodicPingOutTask::HandleStanza(const XmlElement* stanza) {
  // Only the own server answers: no sender, the own domain or the own bare JID.
  if (!watching_ || !MatchResponseIqFromAddressee(stanza, JID_EMPTY, kPingId)) return false;
  QueueStanza(stanza);
  return true;
}

int PeriodicPingOutTask::ProcessStart() {
  watching_ = !watching_;
  set_timeout_seconds(kTimeoutSeconds);
  request_ = PingOutTask::MakePing(kPingId);
  return SendStanza(request_.get()) == XMPP_RETURN_OK ? STATE_RESPONSE : STATE_ERROR;
}

int PeriodicPingOutTask::ProcessResponse() {
  // An answer to the watched ping: the spare ping goes out at once.
  return NextStanza() != nullptr ? STATE_START : STATE_BLOCKED;
}

int PeriodicPingOutTask::OnTimeout() {
  if (!watching_) return STATE_START;
  SignalPingFailed();
  return STATE_DONE;
}

}  // namespace buzz
