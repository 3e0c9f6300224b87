// Namespaces of the server-message tasks (the friend list and discovery names are the engine's).
#ifndef SHARED_TASKS_TASKS_CONSTANTS_H_
#define SHARED_TASKS_TASKS_CONSTANTS_H_

#include <string>

#include "xmpp/constants.h"

namespace talk_common {

extern const std::string NS_RAVLEN_ADMIN_MSG;  // "ravlen:game:adminmessage"
extern const std::string NS_RAVLEN_DEEPLINK;   // "ravlen:game:deeplink"

}  // namespace talk_common

#endif  // SHARED_TASKS_TASKS_CONSTANTS_H_
