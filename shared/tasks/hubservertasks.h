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
  void StartPaymentReceipt(buzz::XmppClient* client, const buzz::PaymentDevice& device,
                           const std::string& purchase_data, const std::string& signature,
                           const std::string& payload,
                           std::function<void(bool, PaymentReceiptResult*)> answered) override;
  void StartPaymentFailure(buzz::XmppClient* client, const buzz::PaymentDevice& device,
                           const std::string& purchase_data, const std::string& message) override;
  void StartPromotions(CJabber* hub, buzz::XmppClient* client, const buzz::Jid& to,
                       const std::string& platform) override;
  void StartFacebookInvitation(CJabber* hub, buzz::XmppClient* client,
                               const std::vector<std::string>& players,
                               const std::string& request_id, bool list,
                               const buzz::Jid& to) override;
};

}  // namespace talk_common

#endif  // SHARED_TASKS_HUBSERVERTASKS_H_
