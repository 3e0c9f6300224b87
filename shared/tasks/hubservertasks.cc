// Builds the session hub's server-message listeners and game vCard requests.
#include "shared/tasks/hubservertasks.h"

#include <functional>
#include <string>

#include "shared/session/cjabber.h"
#include "shared/tasks/friendsinfotask.h"
#include "shared/tasks/gameadminmessagelistenertask.h"
#include "shared/foundation/log.h"
#include "shared/tasks/gamefbpostlistenertask.h"
#include "shared/tasks/gamepromotionstask.h"
#include "shared/tasks/getvcardinfotask.h"
#include "shared/tasks/paymenttasks.h"
#include "shared/tasks/processdeeplinktask.h"
#include "shared/tasks/socialtasks.h"

namespace talk_common {
namespace {

// Hands |record| to the hub's |deliver| on the main thread, or frees it when
// there is no hub any more.
template <typename T>
std::function<void(T*)> ToHub(void (CJabber::*deliver)(T*)) {
  return [deliver](T* record) {
    if (!CJabber::isJabberInitialised()) {
      delete record;
      return;
    }
    (CJabber::getInstance()->*deliver)(record);
  };
}

HubServerTasks g_hub_server_tasks;
// Installed when the shipped library is loaded; its layers are linked whole.
[[maybe_unused]] const bool g_installed = (HubServerTasks::Install(), true);

}  // namespace

void HubServerTasks::Install() { buzz::ServerTasks::Install(&g_hub_server_tasks); }

void HubServerTasks::StartListeners(CJabber* /*hub*/, buzz::XmppClient* client) {
  auto* deep_links = new ProcessDeeplinkTask(client);
  deep_links->SetCallback(ToHub(&CJabber::OnDeepLink));
  deep_links->Start();
  auto* friends = new buzz::FriendsInfoTask(client);
  friends->SetCallback(ToHub(&CJabber::OnFriendsList));
  friends->Start();
  auto* admin = new GameAdminMessageListenerTask(client);
  admin->SetCallback(ToHub(&CJabber::OnAdminMessage));
  admin->Start();
  auto* posts = new buzz::GameFBPostListenerTask(client);
  posts->SetCallback(ToHub(&CJabber::OnFBPost));
  posts->Start();
}

void HubServerTasks::StartVcardRequest(CJabber* /*hub*/, buzz::XmppClient* client,
                                       std::unique_ptr<VCardInfoStrt> card, bool set,
                                       const buzz::Jid& to) {
  auto* task = new buzz::GetVcardInfoTask(client);
  VCardInfoStrt* record = card.release();
  const int prepared = set ? task->SendSetVcard(record, to) : task->SendGetVcard(record, to);
  if (prepared != buzz::GetVcardInfoTask::kPrepared) delete record;
  task->SetCallback([](bool ok, VCardInfoStrt* result) {
    if (!CJabber::isJabberInitialised()) {
      delete result;
      return;
    }
    if (ok) {
      CJabber::getInstance()->OnVcardInfoSuccess(result);
    } else {
      delete result;
      CJabber::getInstance()->OnVcardInfoError();
    }
  });
  task->Start();
}

void HubServerTasks::StartPaymentReceipt(buzz::XmppClient* client,
                                         const buzz::PaymentDevice& device,
                                         const std::string& purchase_data,
                                         const std::string& signature, const std::string& payload,
                                         std::function<void(bool, PaymentReceiptResult*)> answered) {
  auto* task = new PaymentRecieptTask(client);
  task->SendPaymentReceipt(buzz::Jid(), device.device_id, purchase_data, signature,
                           device.platform, device.secondary_device_id, device.advertising_id,
                           device.device_maker, device.device_model, device.carrier, payload);
  task->SetCallback(std::move(answered));
  task->Start();
}

void HubServerTasks::StartPaymentFailure(buzz::XmppClient* client,
                                         const buzz::PaymentDevice& device,
                                         const std::string& purchase_data,
                                         const std::string& message) {
  auto* task = new PaymentFailureNotifierTask(client);
  task->SendPaymentFailure(buzz::Jid(), device.device_id, purchase_data, message, device.platform,
                           device.secondary_device_id, device.advertising_id, device.device_maker,
                           device.carrier);
  task->Start();
}

void HubServerTasks::StartPromotions(CJabber* /*hub*/, buzz::XmppClient* client,
                                     const buzz::Jid& to, const std::string& platform) {
  auto* task = new buzz::GamePromotionsTask(client);
  task->GetPromotionalGames(to.Str(), platform);
  task->SetCallback([](bool ok, std::vector<buzz::PromotionalGame>* games) {
    std::unique_ptr<std::vector<buzz::PromotionalGame>> owned(games);
    if (!CJabber::isJabberInitialised()) return;
    if (ok && owned) {
      CJabber::getInstance()->OnGamePromotionsSuccess(owned.release());
    } else {
      CJabber::getInstance()->OnGamePromotionsError("Error");
    }
  });
  task->Start();
}

void HubServerTasks::StartFacebookInvitation(CJabber* /*hub*/, buzz::XmppClient* client,
                                             const std::vector<std::string>& players,
                                             const std::string& request_id, bool list,
                                             const buzz::Jid& to) {
  auto* task = new buzz::FacebookInvitationTask(client);
  if (list) {
    task->SendFacebookInvitation(players, request_id, to);
  } else {
    task->SendFacebookInvitation(players.empty() ? std::string() : players.front(), request_id,
                                 to);
  }
  task->SetCallback([list](bool ok, std::string* text) {
    std::unique_ptr<std::string> owned(text);
    if (!CJabber::isJabberInitialised()) return;
    const std::string answer = owned ? *owned : std::string();
    ravlen::Log* log = ravlen::Log::getInstance();
    if (ok) {
      if (!list) log->writeLog(ravlen::Log::LOG_LEVEL_INFO, "Jabber", "%s", "Fb Invite Successfully sent");
      CJabber::getInstance()->OnFacebookInvitationSuccess(answer);
    } else {
      if (!list) {
        log->writeLog(ravlen::Log::LOG_LEVEL_ERROR, "Jabber", "%s",
                      "Problem faced while sending fb invite");
      }
      CJabber::getInstance()->OnFacebookInvitationError(answer);
    }
  });
  task->Start();
}

}  // namespace talk_common
