// Namespaces of the server-message tasks (the friend list and discovery names are the engine's).
#include "shared/tasks/tasks_constants.h"

namespace talk_common {

const std::string NS_RAVLEN_ADMIN_MSG = "ravlen:game:adminmessage";
const std::string NS_RAVLEN_DEEPLINK = "ravlen:game:deeplink";

}  // namespace talk_common
