// Fetches a vCard, or sets the own one's nickname.
#include "shared/session/vcardtask.h"

#include <atomic>

#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/xmppclient.h"

namespace buzz {
namespace {

std::atomic<int> vcard_ids{0};

}  // namespace

VCardTask::VCardTask(talk_base::TaskParent* parent) : XmppTask(parent, XmppEngine::HL_TYPE) {
  set_timeout_seconds(kTimeoutSeconds);
}

VCardTask::~VCardTask() = default;

XmppStatus VCardTask::SendGet(const Jid& jid, const std::string& name) {
  setting_ = false;
  name_ = name;
  if (GetState() != STATE_INIT) return XMPP_RETURN_BADSTATE;
  id_ = "vcard" + std::to_string(vcard_ids.fetch_add(1));
  to_ = jid.BareJid();
  request_ = MakeIq(STR_GET, to_, id_);
  request_->AddElement(std::make_unique<XmlElement>(QN_VCARD, true));
  return XMPP_RETURN_OK;
}

XmppStatus VCardTask::SendSet(const std::string& nickname) {
  setting_ = true;
  if (GetState() != STATE_INIT) return XMPP_RETURN_BADSTATE;
  id_ = "vcard" + std::to_string(vcard_ids.fetch_add(1));
  to_ = JID_EMPTY;
  request_ = MakeIq(STR_SET, JID_EMPTY, id_);
  auto card = std::make_unique<XmlElement>(QN_VCARD, true);
  if (!nickname.empty()) {
    auto nick = std::make_unique<XmlElement>(QN_VCARD_NICKNAME);
    nick->SetBodyText(nickname);
    card->AddElement(std::move(nick));
  }
  request_->AddElement(std::move(card));
  return XMPP_RETURN_OK;
}

bool VCardTask::HandleStanza(const XmlElement* stanza) {
  if (id_.empty() || !MatchResponseIqFromAddressee(stanza, to_, id_)) return false;
  QueueStanza(stanza);
  return true;
}

int VCardTask::ProcessStart() {
  if (!request_) return STATE_ERROR;
  return SendStanza(request_.get()) == XMPP_RETURN_OK ? STATE_RESPONSE : STATE_ERROR;
}

int VCardTask::ProcessResponse() {
  const XmlElement* answer = NextStanza();
  if (answer == nullptr) return STATE_BLOCKED;
  if (answer->Attr(QN_TYPE) == STR_RESULT && setting_) SignalVCardSaved();
  return STATE_DONE;
}

int VCardTask::OnTimeout() {
  SignalVCardFailed(JID_EMPTY, setting_);
  return STATE_DONE;
}

}  // namespace buzz
