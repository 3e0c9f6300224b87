// The task runner of one session: owns the client as its child task and runs tasks on the XMPP thread.
#include "xmpp/xmpppump.h"

#include "talk/base/thread.h"
#include "talk/base/timeutils.h"
#include "xmpp/asyncsocket.h"
#include "xmpp/xmppclient.h"

namespace buzz {

XmppPump::XmppPump(XmppPumpNotify* notify) : client_(new XmppClient(this)), notify_(notify) {}

XmppPump::~XmppPump() {
  // A client that was never started is not the runner's yet.
  if (!client_started_) delete client_;
}

void XmppPump::DoLogin(const XmppClientSettings& settings, std::unique_ptr<AsyncSocket> socket) {
  OnStateChange(XmppEngine::STATE_START);
  if (AllChildrenDone()) return;
  client_->SignalClientState.connect(this, &XmppPump::OnStateChange);
  client_->Connect(settings, std::string(), std::move(socket));
  client_->Start();
  client_started_ = true;
}

void XmppPump::DoDisconnect() {
  if (!AllChildrenDone()) client_->Disconnect();
  OnStateChange(XmppEngine::STATE_CLOSED);
}

XmppStatus XmppPump::SendStanza(const XmlElement* stanza) {
  if (AllChildrenDone()) return XMPP_RETURN_BADSTATE;
  return client_->SendStanza(stanza);
}

void XmppPump::OnStateChange(XmppEngine::State state) {
  if (state_ == state) return;
  state_ = state;
  if (notify_) notify_->OnStateChange(state);
}

void XmppPump::WakeTasks() {
  talk_base::Thread* thread = talk_base::Thread::Current();
  if (thread) thread->Post(this);
}

// The 64-bit milliseconds: a 32-bit clock would wrap under an armed time-out,
// which then never fires.
int64_t XmppPump::CurrentTime() { return talk_base::TimeMillis(); }

void XmppPump::OnMessage(talk_base::Message*) { RunTasks(); }

}  // namespace buzz
