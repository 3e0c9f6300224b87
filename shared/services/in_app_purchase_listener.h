// What the in-app purchase wrapper tells its listeners: the session hub's
// interface, which the wrapper and the hub share.
#ifndef SHARED_SERVICES_IN_APP_PURCHASE_LISTENER_H_
#define SHARED_SERVICES_IN_APP_PURCHASE_LISTENER_H_

#include "shared/session/inapppurchaselistener.h"

#endif  // SHARED_SERVICES_IN_APP_PURCHASE_LISTENER_H_
