// Builds the session hub's server-message listeners and game vCard requests.
#include "shared/tasks/hubservertasks.h"

#include <functional>
#include <string>

#include "shared/session/cjabber.h"
#include "shared/tasks/friendsinfotask.h"
#include "shared/tasks/gameadminmessagelistenertask.h"
#include "shared/tasks/gamefbpostlistenertask.h"
#include "shared/tasks/getvcardinfotask.h"
#include "shared/tasks/processdeeplinktask.h"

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

}  // namespace talk_common
