// Adds a contact by a roster set that awaits no answer.
#include "shared/session/subscriptionouttask.h"

#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/xmppclient.h"

namespace buzz {

SubscriptionOutTask::SubscriptionOutTask(talk_base::TaskParent* parent)
    : XmppTask(parent, XmppEngine::HL_NONE) {}

SubscriptionOutTask::~SubscriptionOutTask() = default;

XmppStatus SubscriptionOutTask::Send(const Jid& to, const std::string& jid) {
  if (GetState() != STATE_INIT) return XMPP_RETURN_BADSTATE;
  request_ = MakeIq(STR_SET, to, "ADD");
  auto query = std::make_unique<XmlElement>(QN_ROSTER_QUERY, true);
  auto item = std::make_unique<XmlElement>(QN_ROSTER_ITEM);
  item->AddAttr(QN_JID, jid);
  query->AddElement(std::move(item));
  request_->AddElement(std::move(query));
  return XMPP_RETURN_OK;
}

int SubscriptionOutTask::ProcessStart() {
  if (!request_) return STATE_ERROR;
  return SendStanza(request_.get()) == XMPP_RETURN_OK ? STATE_DONE : STATE_ERROR;
}

}  // namespace buzz
