// Builds the session hub's server-message listeners and game vCard requests.
#ifndef SHARED_TASKS_HUBSERVERTASKS_H_
#define SHARED_TASKS_HUBSERVERTASKS_H_

#include <memory>

#include "shared/session/server_tasks.h"

namespace talk_common {

// The callbacks find the hub when they run on the main thread; a record
// that arrives after the hub has gone is freed.
class HubServerTasks : public buzz::ServerTasks {
 public:
  // Installs the one instance with the hub; the library does it when it is
  // loaded, tests that link the layer statically call it themselves.
  static void Install();

  void StartListeners(CJabber* hub, buzz::XmppClient* client) override;
  void StartVcardRequest(CJabber* hub, buzz::XmppClient* client,
                         std::unique_ptr<VCardInfoStrt> card, bool set,
                         const buzz::Jid& to) override;
};

}  // namespace talk_common

#endif  // SHARED_TASKS_HUBSERVERTASKS_H_
