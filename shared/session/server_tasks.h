// The session hub's own tasks that a higher layer builds: its server-message listeners and the game vCard request.
#ifndef SHARED_SESSION_SERVER_TASKS_H_
#define SHARED_SESSION_SERVER_TASKS_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "xmpp/jid.h"

class CJabber;
struct PaymentReceiptResult;
struct VCardInfoStrt;

namespace buzz {

class XmppClient;

// The device texts a payment receipt or failure report carries.
struct PaymentDevice {
  std::string device_id;
  std::string secondary_device_id;
  std::string platform;
  std::string advertising_id;
  std::string device_maker;
  std::string device_model;
  std::string carrier;
};

// The hub starts these tasks through the installed instance; without one it
// starts none of them. Every call comes on the XMPP thread.
class ServerTasks {
 public:
  virtual ~ServerTasks() = default;

  // The installed instance, or null.
  static ServerTasks* Get();
  // Installs |tasks| (not owned; null removes it).
  static void Install(ServerTasks* tasks);

  // While logging in, after the keep-alive: starts the deep-link, friend-list,
  // admin-message and Facebook-post listeners on |client|, in this order,
  // each delivering to |hub| on the main thread.
  virtual void StartListeners(CJabber* hub, XmppClient* client) = 0;
  // Starts a game vCard request (a set, else a get) for |card| to |to|;
  // its result reaches the hub's OnVcardInfoSuccess or OnVcardInfoError.
  virtual void StartVcardRequest(CJabber* hub, XmppClient* client,
                                 std::unique_ptr<VCardInfoStrt> card, bool set,
                                 const Jid& to) = 0;

  // A payment receipt to the own server for the store's |purchase_data| and
  // |signature|; |answered| gets the answer's record on the main thread and
  // owns it. Unanswered, the session ends and |answered| never runs.
  virtual void StartPaymentReceipt(XmppClient* /*client*/, const PaymentDevice& /*device*/,
                                   const std::string& /*purchase_data*/,
                                   const std::string& /*signature*/,
                                   const std::string& /*payload*/,
                                   std::function<void(bool, PaymentReceiptResult*)> answered) {
    (void)answered;
  }
  // A failure report to the own server; its answer is not read.
  virtual void StartPaymentFailure(XmppClient* /*client*/, const PaymentDevice& /*device*/,
                                   const std::string& /*purchase_data*/,
                                   const std::string& /*message*/) {}
  // The promoted games for |platform|, asked of |to|; the answer reaches the
  // hub's OnGamePromotionsSuccess or OnGamePromotionsError.
  virtual void StartPromotions(CJabber* /*hub*/, XmppClient* /*client*/, const Jid& /*to*/,
                               const std::string& /*platform*/) {}
  // A Facebook invitation of |players| to |to| (|list|: the list form, else
  // the first player alone); the answer reaches the hub's
  // OnFacebookInvitationSuccess or OnFacebookInvitationError.
  virtual void StartFacebookInvitation(CJabber* /*hub*/, XmppClient* /*client*/,
                                       const std::vector<std::string>& /*players*/,
                                       const std::string& /*request_id*/, bool /*list*/,
                                       const Jid& /*to*/) {}
};

}  // namespace buzz

#endif  // SHARED_SESSION_SERVER_TASKS_H_
