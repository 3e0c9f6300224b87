// A signal receiver that the hub declares and nothing constructs.
#ifndef SHARED_SESSION_DEBUGLOG_H_
#define SHARED_SESSION_DEBUGLOG_H_

#include "talk/base/sigslot.h"

class DebugLog : public sigslot::has_slots<> {};

#endif  // SHARED_SESSION_DEBUGLOG_H_
