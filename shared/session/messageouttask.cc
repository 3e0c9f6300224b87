// Sends one chat or group-chat message.
#include "shared/session/messageouttask.h"

#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/xmppclient.h"

namespace buzz {

// Sends one message in two steps: Send or SendGroup stores a finished stanza in request_ while the
// task is still in INIT, and ProcessStart hands it to the client and ends the task. One of the two
// must therefore come before the start, or ProcessStart ends in STATE_ERROR. A second call in INIT
// replaces the stored message, so one task carries one stanza.
MessageOutTask::MessageOutTask(talk_base::TaskParent* parent)
    : XmppTask(parent, XmppEngine::HL_NONE) {}

MessageOutTask::~MessageOutTask() = default;

std::unique_ptr<XmlElement> MessageOutTask::Message(const Jid& to, const char* type,
                                                    const std::string& text) {
  auto message = std::make_unique<XmlElement>(QN_MESSAGE);
  message->AddAttr(QN_TO, to.Str());
  message->AddAttr(QN_TYPE, type);
  auto body = std::make_unique<XmlElement>(QN_BODY);
  body->SetBodyText(text);
  message->AddElement(std::move(body));
  return message;
}

XmppStatus MessageOutTask::Send(const Jid& to, const std::string& text) {
  if (GetState() != STATE_INIT) return XMPP_RETURN_BADSTATE;
  request_ = Message(to, "chat", text);
  return XMPP_RETURN_OK;
}

XmppStatus MessageOutTask::SendGroup(const Jid& to, const std::string& text) {
  if (GetState() != STATE_INIT) return XMPP_RETURN_BADSTATE;
  request_ = Message(to, "groupchat", text);
  request_->AddElement(std::make_unique<XmlElement>(QName(NS_JISP, STR_X), true));
  return XMPP_RETURN_OK;
}

int MessageOutTask::ProcessStart() {
  if (!request_) return STATE_ERROR;
  // No reply is awaited: STATE_DONE means that SendStanza accepted the message, not that it
  // reached anyone.
  return SendStanza(request_.get()) == XMPP_RETURN_OK ? STATE_DONE : STATE_ERROR;
}

}  // namespace buzz
