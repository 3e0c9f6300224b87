// Listens for the deep links the game service pushes.
#include "shared/tasks/processdeeplinktask.h"

#include "shared/session/task_hub.h"
#include "shared/tasks/tasks_constants.h"
#include "talk/xmllite/qname.h"

namespace talk_common {
namespace {

const buzz::QName& QueryName() {
  static const buzz::QName name(NS_RAVLEN_DEEPLINK, "query");
  return name;
}

}  // namespace

ProcessDeeplinkTask::ProcessDeeplinkTask()
    : ProcessDeeplinkTask(buzz::TaskHub::Get()->getXmppClient()) {}

ProcessDeeplinkTask::ProcessDeeplinkTask(talk_base::TaskParent* parent)
    : XmppListenerTask(parent, QueryName()) {}

std::unique_ptr<DeeplinkData> ProcessDeeplinkTask::ExtractFromPacket(
    const buzz::XmlElement* stanza) {
  auto record = std::make_unique<DeeplinkData>();
  if (const buzz::XmlElement* query = stanza->FirstNamed(QueryName())) {
    record->deeplink = query->TextNamed(buzz::QName(NS_RAVLEN_DEEPLINK, "deeplink"));
  }
  return record;
}

}  // namespace talk_common
