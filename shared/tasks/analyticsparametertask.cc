// Listens for the analytics parameters the game service pushes after login.
#include "shared/tasks/analyticsparametertask.h"

#include "shared/session/task_hub.h"
#include "talk/xmllite/qname.h"

namespace talk_common {
namespace {

constexpr char kNs[] = "game:iq:analyticsparameters";

const buzz::QName& QueryName() {
  static const buzz::QName name(kNs, "query");
  return name;
}

}  // namespace

AnalyticsParameterTask::AnalyticsParameterTask()
    : AnalyticsParameterTask(buzz::TaskHub::Get()->getXmppClient()) {}

AnalyticsParameterTask::AnalyticsParameterTask(talk_base::TaskParent* parent)
    : XmppListenerTask(parent, QueryName()) {}

std::unique_ptr<AnalyticsParameter> AnalyticsParameterTask::ExtractFromPacket(
    const buzz::XmlElement* stanza) {
  auto record = std::make_unique<AnalyticsParameter>();
  const buzz::XmlElement* query = stanza->FirstNamed(QueryName());
  if (query == nullptr) return record;
  record->level = query->TextNamed(buzz::QName(kNs, "level"));
  record->chips = query->TextNamed(buzz::QName(kNs, "chips"));
  record->is_paid_user = query->TextNamed(buzz::QName(kNs, "is_paid_user"));
  record->is_first_time_login = query->TextNamed(buzz::QName(kNs, "is_first_time_login"));
  record->keys_ini_url = query->TextNamed(buzz::QName(kNs, "keys_ini_url"));
  record->events_ini_url = query->TextNamed(buzz::QName(kNs, "events_ini_url"));
  return record;
}

}  // namespace talk_common
