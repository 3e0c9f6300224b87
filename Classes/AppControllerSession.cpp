// The application controller's session side: state and logout reactions,
// login and logout operations, the running-table check and rejoin, the own
// record and vCard, and the status messages.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>

#include "Classes/AppController.h"
#include "Classes/LoadingDialog.h"
#include "Classes/MainApp.h"
#include "Classes/PopUpDialog.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "platform/android/storage/ProtectedStorage.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/image.h"
#include "platform/engine/layer.h"
#include "platform/engine/message_box.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture2d.h"
#include "platform/engine/texture_cache.h"
#include "shared/foundation/log.h"
#include "shared/foundation/push_notification_helper.h"
#include "shared/session/cfriend.h"
#include "shared/session/checkactivegametask.h"
#include "shared/session/cjabber.h"
#include "shared/session/joinactivegametask.h"
#include "shared/services/o_request.h"
#include "shared/services/o_response.h"
#include "shared/services/web_manager.h"
#include "shared/tasks/vcardinfostrt.h"
#include "xmpp/xmppclientsettings.h"
#include "xmpp/xmppengine.h"

namespace {

// Moves the player between logged out, logged in and back at a running table. The hub reports
// arrive in OnStateChange(), OnLoggedIn() and OnLoggedOut(); a login publishes the own record and
// then asks for a running table, whose answer either starts a rejoin or lets the deep links go on.
// Login steps that need a new scene are parked in one-shot hooks, which must be registered before
// the scene switch that fires them. Closures queued on the hub run later, so they capture values
// and look the controller up again when the answer comes.
constexpr char kRetrievingTable[] = "Retrieving Table,Please wait ...";
constexpr char kErrorTitle[] = "Ravlen Pellvarn";
// The picture value that leaves the picture out of a vCard update.
constexpr char kNoPicture[] = "100";
constexpr char kPicturePlaceholder[] = "player_male.png";
// One day, 24 * 60 * 60, handed to the picture request as its time to live.
constexpr uint64_t kPictureTtlSeconds = 86400;

vistrel::SettingsStore* Settings() { return vistrel::SettingsStore::getInstance(); }

fenn::android::ProtectedStorage* Protected() {
  return fenn::android::ProtectedStorage::getInstance();
}

// Null until the hub is initialised, so callers must test the result. doGuestLogin() counts null
// as logged out; the other users skip the hub's part of their work.
CJabber* Hub() { return CJabber::isJabberInitialised() ? CJabber::getInstance() : nullptr; }

// |hook| applied to |node|; false without the hook.
bool Is(const std::function<bool(vistrel::Node*)>& hook, vistrel::Node* node) {
  // The hook is tested first because calling an empty std::function throws std::bad_function_call.
  // A null node answers false too, so RunningMainLayer() can be passed in unchecked.
  return hook && node && hook(node);
}

}  // namespace

// --- texts --------------------------------------------------------------------

std::string AppController::StateText(int state, bool networkAvailable) {
  // The network flag matters for the two logged-out states alone; callers may pass false for the
  // others. A state not listed gives an empty text, which ShowMessageDialog() ignores, leaving an
  // open dialog as it is.
  switch (state) {
    case buzz::XmppEngine::STATE_NONE:
    case buzz::XmppEngine::STATE_CLOSED:
      return networkAvailable ? "Logged Out" : "Waiting for network...";
    case buzz::XmppEngine::STATE_START:
      return "Connecting...";
    case buzz::XmppEngine::STATE_OPENING:
      return "Logging In...";
    case buzz::XmppEngine::STATE_OPEN:
      return "Logged In";
    default:
      return std::string();
  }
}

// An empty result means there is nothing to tell the player: OnLoggedOut() then skips the event
// log and the popup but still goes to the login scene.
std::string AppController::ErrorText(int error, int subcode) {
  switch (error) {
    case buzz::XmppEngine::ERROR_STREAM:
      // One stream error covers two cases, and only the subcode separates a sign-in elsewhere from
      // a connection failure. OnLoggedOut() makes the same test to end the Facebook session, so
      // the two must stay in step.
      return subcode == CJabber::kReplacedSubcode
                 ? "This user has signed in from some other location."
                 : "Unable to connect or disconnect from the server. Check your connection "
                   "settings.";
    case buzz::XmppEngine::ERROR_VERSION:
      return "This version of Jabber running on the remote sever is not supported.";
    case buzz::XmppEngine::ERROR_UNAUTHORIZED:
      return "User is not authorised (Check your user name and password)";
    case buzz::XmppEngine::ERROR_TLS: {
      // The subcode is printed as unsigned hexadecimal: 255 gives "ff" and -1 gives "ffffffff".
      // With a 32-bit unsigned that is at most 8 digits and the terminator, well within 16.
      char code[16];
      std::snprintf(code, sizeof code, "%x", static_cast<unsigned>(subcode));
      return std::string("TLS could not be negotiated. Error code (0x") + code +
             "). To continue select \"Ignore bad certificate\" in the advanced tab of the login "
             "settings dialog.";
    }
    default:
      return std::string();
  }
}

// --- scenes and hooks -----------------------------------------------------------

void AppController::AddOneShotHook(const std::string& name, std::function<void()> fn) {
  // The listener takes its own copy of the name and moves the function in, so the caller's
  // arguments need not outlive this call.
  auto* listener = vistrel::EventListenerCustom::create(
      name, [name, fn = std::move(fn)](vistrel::EventCustom*) {
        // Removing the listeners deletes this function: run from a copy.
        std::function<void()> run = fn;
        // The name is a capture too and goes away with the listener, while
        // removeCustomEventListeners() is still working with the string it was given. The local
        // copy outlives that call.
        const std::string event = name;
        run();
        // Removal goes by name, not by listener: every hook registered under this event goes at
        // once, including one that run() itself has just added. A follow-up hook therefore needs a
        // different event name.
        vistrel::Director::getInstance()->getEventDispatcher()->removeCustomEventListeners(event);
      });
  vistrel::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener,
                                                                                             1);
}

void AppController::ReplaceScene(vistrel::Scene* scene) {
  if (!scene) return;
  vistrel::Director* director = vistrel::Director::getInstance();
  // The director can replace a scene only when one is running, so the very first scene has to be
  // started with runWithScene().
  if (director->getRunningScene()) {
    director->replaceScene(scene);
  } else {
    director->runWithScene(scene);
  }
}

void AppController::showLoginScene() {
  // The table model is dropped before the scene hook is called, and also when no hook is set.
  m_game.reset();
  if (m_hooks.createLoginScene) ReplaceScene(m_hooks.createLoginScene());
}

void AppController::StartMainScene() {
  if (m_hooks.createMainScene) ReplaceScene(m_hooks.createMainScene());
}

// --- status messages ------------------------------------------------------------

void AppController::ShowMessageDialog(const std::string& text) {
  // Nothing is shown while the app is in the background, and an empty text is not a request to
  // close the dialog; RemoveMessageDialog() does that.
  if (m_inBackground || text.empty()) return;
  vistrel::Node* layer = RunningMainLayer();
  if (!layer) return;
  // The tag finds a dialog that is already up, so a run of states such as "Connecting..." and
  // "Logging In..." rewrites one dialog instead of stacking two. The cast turns away another kind
  // of node that carries the same tag.
  if (auto* dialog = dynamic_cast<LoadingDialog*>(layer->getChildByTag(kStatusDialogTag))) {
    dialog->setMessage(text);
    return;
  }
  // The dialog adds itself to the main layer, which owns it.
  auto* dialog = new LoadingDialog(text, false);
  // Without the tag neither the next message nor RemoveMessageDialog() would find this dialog
  // again.
  dialog->setTag(kStatusDialogTag);
}

void AppController::RemoveMessageDialog() {
  if (m_inBackground) return;
  vistrel::Node* layer = RunningMainLayer();
  if (!layer) return;
  if (auto* dialog = dynamic_cast<LoadingDialog*>(layer->getChildByTag(kStatusDialogTag))) {
    dialog->removeDialog();
  }
}

void AppController::logEventToFlurry(const std::string& name,
                                     std::map<std::string, std::string>* params) {
  if (!m_hooks.logEvent) return;
  // The parameters stay the caller's and are read during this call, which is why OnLoggedOut() can
  // pass the address of a local map. Null stands for no parameters.
  m_hooks.logEvent(name, params ? *params : std::map<std::string, std::string>());
}

// --- the hub's reports ----------------------------------------------------------

void AppController::OnStateChange() {
  CJabber* hub = Hub();
  if (!hub) return;
  const int state = hub->GetJabberState();
  const bool loggedOut =
      state == buzz::XmppEngine::STATE_NONE || state == buzz::XmppEngine::STATE_CLOSED;
  // The network is asked only when logged out, thanks to the short circuit. In the other states
  // the argument is false, which StateText() does not look at.
  const std::string text = StateText(state, loggedOut && MainApp::IsNetworkAvailable());
  if (!vistrel::Director::getInstance()->getRunningScene()) return;
  // The login scene gets no status dialog, and neither does an offline game, which goes on
  // regardless of the connection.
  if (Is(m_hooks.isLoginScene, RunningMainLayer()) || m_isPlayingOffline) return;
  ShowMessageDialog(text);
}

void AppController::OnLoggedIn() {
  ravlen::PushNotificationHelper::getInstance()->EnablePushNotification();
  CJabber* hub = Hub();
  const std::string jid = hub ? hub->GetMyJid().Str() : std::string();
  // Every value other than "Facebook" takes the guest path, so "GUEST" and an empty key act alike
  // here.
  const bool facebook = Settings()->getStringForKey("LoginKey") == "Facebook";
  const std::string friendId =
      Settings()->getStringForKey(facebook ? "FB_AccountIdKey" : "GuestLoginKey");
  // The controller owns this record through a raw pointer, so the one from an earlier login is
  // deleted before it is replaced. It must be in place before setVcard(), which takes the friend
  // id from it.
  delete m_mineInfo;
  m_mineInfo = new CFriend("", friendId, jid, "offline", "");
  if (!facebook) setVcard(friendId, Settings()->getStringForKey("GuestAvatarKey"));
  SendLeaderBoardRequest();
  // Finding a table would pull the player out of the offline game, so the check is left out while
  // one is being played.
  if (!m_isPlayingOffline) askForActiveTable();
}

// Clears the session's data and then picks the next scene. With error 0, flag false and a user
// name still in the settings, it logs in again by itself; an error empties the name first, so the
// same path ends at the login scene. A set flag goes to the login scene whatever the name is.
void AppController::OnLoggedOut(int error, int subcode, bool flag) {
  if (CJabber* hub = Hub()) hub->Clear(false);
  // Done ahead of the early return below, so that the rejoin time-out cannot fire for a session
  // that has ended.
  EndRejoinWait();
  // An offline game does not depend on the session: its scene, model and the player's data stay
  // untouched.
  if (m_viewController && m_isPlayingOffline) return;

  m_myName.clear();
  m_myPictureUrl.clear();
  delete m_mineInfo;
  m_mineInfo = nullptr;
  if (m_game && !m_isPlayingOffline) m_game->clearOutgoingNetworkEventsOnNetworkDisconnect();
  // These records came from the server for the session that has just ended; the next login must
  // not show them.
  m_gameStuff.reset();
  m_levelUpInfo.reset();
  m_gameModeInfo.reset();
  m_dailyBonus.reset();
  m_leaderBoard.reset();

  buzz::XmppClientSettings* settings = g_mainApp ? g_mainApp->getSettings() : nullptr;
  if (error != 0) {
    // Nothing logs in again by itself after an error.
    if (settings) settings->set_user("");
    const std::string text = ErrorText(error, subcode);
    // After a sign-in from another place the Facebook session is closed as well, so getting back
    // in takes a deliberate login.
    if (error == buzz::XmppEngine::ERROR_STREAM && subcode == CJabber::kReplacedSubcode &&
        m_hooks.facebookLogout) {
      m_hooks.facebookLogout();
    }
    if (!text.empty()) {
      std::map<std::string, std::string> params{{"message", text}};
      logEventToFlurry("Force_Logout", &params);
      // The popup waits for the login scene's event, since a popup put on the current scene would
      // go away with it. The hook has to be registered before showLoginScene() below.
      AddOneShotHook("ShowLoginScene", [text] {
        PopUpDialog::createAndShowPopUpDialog(kErrorTitle, text, kPopUpDialogTag);
      });
    }
    // The steps below still run; a second scene switch before the next
    // frame only replaces the pending one, so the hook runs once.
    showLoginScene();
  }
  // The flag drops the view controller as well and returns before the automatic login further
  // down.
  if (flag) {
    m_game.reset();
    m_viewController.reset();
    showLoginScene();
    return;
  }
  // Read only now, after the error branch may have emptied the name. Missing settings count as no
  // user.
  const std::string user = settings ? settings->user() : std::string();
  vistrel::Node* layer = RunningMainLayer();
  // The home screen's open popups and dialogs.
  if (Is(m_hooks.isMainScene, layer)) RemoveChildLayers(layer);
  if (!user.empty()) {
    if (g_mainApp) g_mainApp->DoLoginMainApp();
  } else if (!m_isPlayingOffline) {
    showLoginScene();
  }
}

// --- login and logout -----------------------------------------------------------

void AppController::doGuestLogin() {
  // Only a logged-out hub may start a guest login. In any other state the session is logged out
  // first and the player is asked to try again.
  CJabber* hub = Hub();
  if (!hub || hub->IsLoggedOut()) {
    AddOneShotHook("ShowMainScene", [] {
      AppController* controller = getDelegate();
      if (!controller) return;
      // In the background the view controller is kept; the login goes ahead either way.
      if (controller->m_viewController && !controller->m_inBackground) {
        controller->m_viewController.reset();
      }
      Settings()->setStringForKey("LoginKey", "GUEST");
      Settings()->flush();
      if (g_mainApp) g_mainApp->DoLoginMainApp();
    });
    // The login itself happens in the hook above, once the main scene reports that it is shown.
    StartMainScene();
    return;
  }
  if (g_mainApp) g_mainApp->DoLogoutMainApp(true);
  vistrel::MessageBox("Something Wrong Happen !!! \n Please try to login again !", "Ravlen Tarsu");
}

void AppController::doFBLogin() {
  if (m_hooks.facebookLogin) {
    // The callback looks the controller up again, as the answer may come after it is gone. On
    // success the token and account id are stored before fbLoginDone(), because OnLoggedIn() later
    // reads the id from the settings.
    m_hooks.facebookLogin("public_profile,email,user_friends", [](bool success) {
      AppController* controller = getDelegate();
      if (!controller) return;
      if (success) {
        const SessionHooks& hooks = controller->m_hooks;
        // The access token goes to protected storage, while the account id is kept in the plain
        // settings.
        Protected()->write("FB_AccessTokenKey",
                           hooks.facebookAccessToken ? hooks.facebookAccessToken() : "");
        Settings()->setStringForKey("FB_AccountIdKey",
                                    hooks.facebookUserId ? hooks.facebookUserId() : "");
        Settings()->flush();
      }
      controller->fbLoginDone(success);
    });
  }
  // fbLoginDone() writes the same two values, so it makes no difference whether the callback runs
  // before or after these lines.
  Settings()->setStringForKey("LoginKey", "Facebook");
  Settings()->setStringForKey("GuestLoginKey", "");
  Settings()->flush();
}

void AppController::fbLoginDone(bool success) {
  Settings()->setStringForKey("LoginKey", "Facebook");
  Settings()->setStringForKey("GuestLoginKey", "");
  Settings()->flush();
  CJabber* hub = Hub();
  // With a session already open the result changes nothing but the stored keys.
  if (hub && hub->IsLoggedIn()) return;
  if (!success) {
    showLoginScene();
    return;
  }
  // From the login scene the main scene has to come up first, so the login waits for its event.
  // From any other scene it starts at once.
  if (Is(m_hooks.isLoginScene, RunningMainLayer())) {
    AddOneShotHook("ShowMainScene", [] {
      AppController* controller = getDelegate();
      if (!controller) return;
      controller->m_viewController.reset();
      if (g_mainApp) g_mainApp->DoLoginMainApp();
    });
    StartMainScene();
    return;
  }
  if (g_mainApp) g_mainApp->DoLoginMainApp();
}

void AppController::doFBLogOut() {
  Settings()->setStringForKey("LoginKey", "");
  Settings()->setStringForKey("GuestLoginKey", "");
  // With the user name emptied, OnLoggedOut() finds nobody to log in again and the player stays
  // logged out.
  if (g_mainApp) g_mainApp->getSettings()->set_user("");
  Protected()->clear("user");
  Protected()->clear("pass");
  Settings()->flush();
  if (m_hooks.facebookLogout) m_hooks.facebookLogout();
  dologout();
}

void AppController::dologout() {
  // The Facebook keys are removed here, so a direct call forgets the account too, whereas
  // doFBLogOut() adds the login kind, the stored credentials and the Facebook session.
  Settings()->deleteValueForKey("FB_AccountIdKey");
  Protected()->clear("FB_AccessTokenKey");
  Settings()->deleteValueForKey("FB_ExpirationDateKey");
  Settings()->flush();
  if (g_mainApp) g_mainApp->DoLogoutMainApp(true);
  showLoginScene();
}

// --- running table --------------------------------------------------------------

void AppController::askForActiveTable() {
  CJabber* hub = Hub();
  if (!hub) return;
  // Read here and captured by value, since the closure runs later on the hub's side.
  const buzz::Jid service = hub->getGameServer();
  hub->StartNotifierTask([service] {
    auto* task = new talk_common::CheckActiveGameTask(CJabber::getXmppClient());
    // The callback owns the answer and frees it on every path, also when the controller is gone.
    task->SetCallback([](bool ok, talk_common::ActiveGameCheckStruct* answer) {
      std::unique_ptr<talk_common::ActiveGameCheckStruct> record(answer);
      AppController* controller = getDelegate();
      if (!controller) return;
      if (ok) {
        controller->ShowMessageDialog(kRetrievingTable);
        // A missing record or an invalid address becomes an empty string, which means that no
        // table is running. The dialog just shown is then taken down again at once.
        controller->onAskForActiveTableSuccess(
            record && record->table.IsValid() ? record->table.Str() : std::string());
      } else {
        controller->OnAskForActiveTableError();
      }
    });
    task->GetActiveTable(service);
    task->Start();
  });
}

// Deep links wait for this check: they go on when there is no table, when the rejoin is refused or
// when it times out.
void AppController::onAskForActiveTableSuccess(const std::string& tableJid) {
  if (tableJid.empty()) {
    RemoveMessageDialog();
    scheduleDeeplinkCallings();
    return;
  }
  CJabber* hub = Hub();
  if (!hub) return;
  // A refusal, or no snapshot within the request's time-out, must not leave
  // the status dialog up: it swallows every touch.
  m_rejoinPending = true;
  vistrel::Director::getInstance()->getScheduler()->schedule(
      &AppController::OnRejoinTimedOut, this,
      static_cast<float>(talk_common::JoinActiveGameTask::kRequestTimeoutSeconds), false);
  const buzz::Jid table(tableJid);
  hub->StartNotifierTask([table] {
    auto* task = new talk_common::JoinActiveGameTask(CJabber::getXmppClient());
    // Success needs no action here, because onTableInformationReceived() ends the wait when the
    // table snapshot arrives.
    task->SetCallback([](bool ok, talk_common::JoinActiveGameStruct* answer) {
      delete answer;
      AppController* controller = getDelegate();
      if (controller && !ok) controller->OnRejoinRefused();
    });
    task->JoinActiveTable(table, "yes");
    task->Start();
  });
}

void AppController::OnRejoinRefused() {
  // A refusal and the time-out can both come for one request. The first clears the flag, so the
  // later one does nothing and the deep links are not started twice.
  if (!m_rejoinPending) return;
  EndRejoinWait();
  RemoveMessageDialog();
  scheduleDeeplinkCallings();
}

// The timer repeats until it is unscheduled, which EndRejoinWait() does on the way through
// OnRejoinRefused().
void AppController::OnRejoinTimedOut(float) { OnRejoinRefused(); }

// Logouts and table snapshots call this too, whether or not a rejoin is pending.
void AppController::EndRejoinWait() {
  m_rejoinPending = false;
  vistrel::Director::getInstance()->getScheduler()->unschedule(&AppController::OnRejoinTimedOut, this);
}

void AppController::OnAskForActiveTableError() {
  RemoveMessageDialog();
  // A player still on the game scene is taken home, as no table could be confirmed.
  if (Is(m_hooks.isGameScene, RunningMainLayer())) StartMainScene();
  scheduleDeeplinkCallings();
}

// --- own record, name and vCard -------------------------------------------------

void AppController::setVcard(const std::string& name, const std::string& picture) {
  CJabber* hub = Hub();
  if (!hub) return;
  auto card = std::make_unique<VCardInfoStrt>();
  card->nickname = name;
  // Without the own record the id stays unset, which is why OnLoggedIn() creates the record first.
  if (m_mineInfo) card->fb_id = m_mineInfo->GetFriendId();
  if (picture != kNoPicture) card->avatar = picture;
  // The hub owns the card from here; it is sent only while the session is open.
  hub->SetVCard(card.release());
}

void AppController::setMyNameAndVcard(const std::string& name, const std::string& picture) {
  // Both values are only kept locally, until OnLoggedOut() clears them; no card is sent from here.
  m_myName = name;
  m_myPictureUrl = picture;
}

void AppController::UpdateFriendsList(std::vector<FriendInfo>*, bool) {
  const std::string guestName = Settings()->getStringForKey("GuestLoginKey");
  // Neither argument is used. A guest's name is published again with "100", the value of
  // kNoPicture, so the picture is left out; a Facebook login has emptied the guest key and sends
  // nothing.
  if (!guestName.empty()) setVcard(guestName, "100");
}

vistrel::Sprite* AppController::getSpriteFromUrl(const std::string& address) {
  // The caller gets the placeholder at once and the picture replaces its texture later. If the
  // placeholder cannot be loaded, an empty sprite takes its place.
  vistrel::Sprite* sprite = vistrel::Sprite::create(kPicturePlaceholder);
  if (!sprite) sprite = vistrel::Sprite::create();
  // The request's callback holds one reference until it is dropped: after it
  // has run, or unrun when the request is refused or never answered. The
  // caller may drop the sprite before the answer comes.
  sprite->retain();
  // Copies of the callback share this pointer, so the one retain() is matched by exactly one
  // release() when the last copy goes.
  std::shared_ptr<vistrel::Sprite> kept(sprite, [](vistrel::Sprite* s) { s->release(); });
  auto* request = new ravlen::ORequest(
      address,
      [kept](ravlen::OResponse* response) {
        if (!response || !response->data || response->data->empty()) return;
        auto* image = new vistrel::Image();
        const auto* bytes = reinterpret_cast<const unsigned char*>(response->data->data());
        // Data that does not decode leaves the placeholder showing.
        if (image->initWithImageData(bytes, static_cast<ssize_t>(response->data->size()))) {
          vistrel::Director::getInstance()->getTextureCache()->removeUnusedTextures();
          auto* texture = new vistrel::Texture2D();
          if (texture->initWithImage(image)) kept->setTexture(texture);
          // Drops the reference from new; after a successful setTexture() the sprite holds its
          // own.
          texture->release();
        }
        image->release();
      },
      "", false, kPictureTtlSeconds, false);
  // A refused request stays ours and is never answered.
  if (ravlen::WebManager::getInstance()->getWebPage(request) == -1) delete request;
  return sprite;
}

