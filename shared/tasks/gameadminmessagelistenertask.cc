// Listens for the admin and offer messages the game service pushes.
#include "shared/tasks/gameadminmessagelistenertask.h"

#include <string>

#include "shared/session/task_hub.h"
#include "shared/tasks/lenient_number.h"
#include "shared/tasks/tasks_constants.h"
#include "talk/xmllite/qname.h"

namespace talk_common {
namespace {

// One name serves both the registration in the constructor and the lookup in the parser, so the
// two cannot drift apart. It is built on first use and lives until exit, which keeps the returned
// reference valid.
const buzz::QName& QueryName() {
  static const buzz::QName name(NS_RAVLEN_ADMIN_MSG, "query");
  return name;
}

buzz::QName Named(const char* local) { return buzz::QName(NS_RAVLEN_ADMIN_MSG, local); }

}  // namespace

// Uses the hub at once, so the hub has to be installed before this constructor runs.
GameAdminMessageListenerTask::GameAdminMessageListenerTask()
    : GameAdminMessageListenerTask(buzz::TaskHub::Get()->getXmppClient()) {}

GameAdminMessageListenerTask::GameAdminMessageListenerTask(talk_base::TaskParent* parent)
    : XmppListenerTask(parent, QueryName()) {}

std::unique_ptr<AdminMessageInfo> GameAdminMessageListenerTask::ExtractFromPacket(
    const buzz::XmlElement* stanza) {
  auto record = std::make_unique<AdminMessageInfo>();
  const buzz::XmlElement* query = stanza->FirstNamed(QueryName());
  // A stanza without the query still gives a record, with its fields at their defaults, and not
  // null.
  if (query == nullptr) return record;
  record->type = query->TextNamed(Named("type"));
  record->heading = query->TextNamed(Named("heading"));
  record->subheading = query->TextNamed(Named("subheading"));
  record->positivebtn = query->TextNamed(Named("positivebtn"));
  record->negativebtn = query->TextNamed(Named("negativebtn"));
  record->message = query->TextNamed(Named("message"));
  record->offer = query->TextNamed(Named("offer"));
  record->action_url = query->TextNamed(Named("action_url"));
  // The two numbers are read only when their element is present; otherwise the record keeps its
  // default.
  if (const buzz::XmlElement* today = query->FirstNamed(Named("today"))) {
    record->today = ReadLenientInt32(today->BodyText());
  }
  if (const buzz::XmlElement* time_left = query->FirstNamed(Named("time_left"))) {
    record->time_left = ReadLenientInt64(time_left->BodyText());
  }
  const buzz::QName bonus_name = Named("loyalty_bonus");
  const buzz::QName day_name = Named("day");
  const buzz::QName amount_name = Named("amount");
  // Walks the loyalty_bonus siblings in document order. Entries of day 1 with 100, day 1 with 500
  // and day 2 with 200 leave 100 for day 1 and 200 for day 2. Days that cannot be read share the
  // key 0, so just the first of them is kept.
  for (const buzz::XmlElement* bonus = query->FirstNamed(bonus_name); bonus != nullptr;
       bonus = bonus->NextNamed(bonus_name)) {
    const int32_t day = ReadLenientInt32(bonus->TextNamed(day_name));
    const int64_t amount = ReadLenientInt64(bonus->TextNamed(amount_name));
    record->loyalty_bonus.emplace(day, amount);  // keeps the first entry of a day
  }
  return record;
}

}  // namespace talk_common
