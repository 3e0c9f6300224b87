// Takes roster pushes, answers them and reports their items.
#include "shared/session/subscriptionpushtask.h"

#include "shared/foundation/log.h"
#include "shared/session/sender_check.h"
#include "shared/session/task_hub.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/xmppclient.h"

namespace buzz {

SubscriptionPushTask::SubscriptionPushTask(talk_base::TaskParent* parent)
    : XmppTask(parent, XmppEngine::HL_TYPE) {}

SubscriptionPushTask::~SubscriptionPushTask() = default;

bool SubscriptionPushTask::HandleStanza(const XmlElement* stanza) {
  if (stanza->Attr(QN_TYPE) != STR_SET || stanza->FirstNamed(QN_ROSTER_QUERY) == nullptr) {
    return false;
  }
  TaskHub* hub = TaskHub::Get();
  if (GetClient() == nullptr ||
      !IsFromSessionService(stanza, GetClient()->jid(), hub ? hub->getGameServer() : Jid())) {
    ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_ERROR, "SubscriptionPushTask",
                                         "roster push from an unexpected sender ignored: %s",
                                         stanza->Attr(QN_FROM).c_str());
    return false;
  }
  QueueStanza(stanza);
  return true;
}

int SubscriptionPushTask::ProcessStart() {
  const XmlElement* push = NextStanza();
  if (push == nullptr) return STATE_BLOCKED;
  if (push->Attr(QN_TYPE) != STR_SET) {
    SignalRosterPushRefused();
    return STATE_DONE;
  }
  const XmlElement* query = push->FirstNamed(QN_ROSTER_QUERY);
  if (query == nullptr) return STATE_DONE;
  // Made from the query, which has no sender: the answer has no "to".
  std::unique_ptr<XmlElement> answer = MakeIqResult(query);
  answer->SetAttr(QN_ID, push->Attr(QN_ID));
  if (SendStanza(answer.get()) != XMPP_RETURN_OK) return STATE_ERROR;
  for (const XmlElement* item = query->FirstNamed(QN_ROSTER_ITEM); item != nullptr;
       item = item->NextNamed(QN_ROSTER_ITEM)) {
    const std::string& subscription = item->Attr(QN_SUBSCRIPTION);
    if (subscription == STR_REMOVE) {
      SignalRosterPush(Jid(item->Attr(QN_JID)), subscription, item->Attr(QN_NAME), std::string(),
                       ROSTER_ITEM_REMOVED);
    } else {
      const XmlElement* group = item->FirstNamed(QN_ROSTER_GROUP);
      SignalRosterPush(Jid(item->Attr(QN_JID)), subscription, item->Attr(QN_NAME),
                       group ? group->BodyText() : std::string(), ROSTER_ITEM_CHANGED);
    }
  }
  return STATE_START;
}

}  // namespace buzz
