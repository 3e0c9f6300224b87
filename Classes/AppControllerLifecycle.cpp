// The application controller's lifecycle: the launch, the splash's choice of
// the first screen, the offline resume, background, foreground and network
// changes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/ChipsWinLosePopup.h"
#include "Classes/DailyBonusLayer.h"
#include "Classes/GamePlayLayer.h"
#include "Classes/GameScene.h"
#include "Classes/GameSoundManager.h"
#include "Classes/Generator.h"
#include "Classes/GuestLogin.h"
#include "Classes/JsonReadAndWrite.h"
#include "Classes/LevelUpdateLayer.h"
#include "Classes/LoginScene.h"
#include "Classes/MainApp.h"
#include "Classes/MainScene.h"
#include "Classes/RunningMainLayer.h"
#include "Classes/ShowSplash.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "Classes/WebViewLayer.h"
#include "platform/engine/audio_engine.h"
#include "platform/engine/director.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/glview.h"
#include "platform/engine/layer.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture_cache.h"
#include "shared/foundation/background_runner.h"
#include "shared/foundation/log.h"
#include "shared/foundation/scene_manager.h"
#include "shared/services/facebook_handler.h"
#include "shared/services/flurry_handler.h"
#include "shared/services/hub_services.h"
#include "shared/services/web_manager.h"
#include "shared/session/cjabber.h"
#include "shared/session/session_services.h"
#include "xmpp/xmppclientsettings.h"

#ifndef FENN_ANALYTICS_API_KEY
#error "the analytics key must be defined by the build"
#endif

using namespace Tarsu_Jabber;

namespace {

// The design size has a width to height ratio of 960 / 640 = 1.5, the same figure the launch
// compares the real frame with. Change one and the other must follow.
constexpr float kDesignWidth = 960;
constexpr float kDesignHeight = 640;
constexpr char kCardSheet[] = "cards.plist";
constexpr char kMainSceneEvent[] = "ShowMainScene";

vistrel::SettingsStore* Settings() { return vistrel::SettingsStore::getInstance(); }

// Null until the hub has been initialised, so callers must test the result before use.
CJabber* Hub() { return CJabber::isJabberInitialised() ? CJabber::getInstance() : nullptr; }

// The user name the login adapter replaces with the real one when it logs
// in: "fb_" marks a Facebook login.
void SetSessionUser(const std::string& loginKey) {
  // Without g_mainApp there are no settings to write to and the call does nothing. The match is
  // exact: "Facebook" stores "fb_", while any other key, an empty one included, stores an empty
  // name.
  if (!g_mainApp) return;
  g_mainApp->getSettings()->set_user(loginKey == "Facebook" ? "fb_" : "");
}

// Both caches emptied, the card sheet loaded again.
void ReloadCardSheet() {
  vistrel::Director::getInstance()->getTextureCache()->removeAllTextures();
  // The frames are dropped along with the textures, so the load below registers the sheet anew
  // instead of meeting entries left from before.
  vistrel::SpriteFrameCache::getInstance()->removeSpriteFrames();
  vistrel::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kCardSheet);
}

// Gives false for an unset hook or a null node, so callers can pass RunningMainLayer() straight in
// without testing either.
bool Is(const std::function<bool(vistrel::Node*)>& hook, vistrel::Node* node) {
  return hook && node && hook(node);
}

}  // namespace

// Fills only the hooks that are still empty: one set before the launch stays in force, and a
// second call changes none of the hooks tested here.
void AppController::InstallBuiltScreens() {
  SessionHooks& h = m_hooks;
  if (!h.createLoginScene) h.createLoginScene = [] { return LoginScene::createScene(); };
  if (!h.createMainScene) h.createMainScene = [] { return MainScene::createScene(); };
  if (!h.isLoginScene) {
    // A dynamic_cast of a null pointer gives null, so this test and the two below answer false
    // when no layer is running.
    h.isLoginScene = [](vistrel::Node* n) { return dynamic_cast<LoginScene*>(n) != nullptr; };
  }
  if (!h.isMainScene) {
    h.isMainScene = [](vistrel::Node* n) { return dynamic_cast<MainScene*>(n) != nullptr; };
  }
  if (!h.isGameScene) {
    h.isGameScene = [](vistrel::Node* n) { return dynamic_cast<GameScene*>(n) != nullptr; };
  }
  LinkHooks& links = m_linkHooks;
  // createWebView decides for all three link hooks. If it was set beforehand, the URL and title
  // setters are left as they are, possibly empty, which is why the code that opens a web view
  // tests each setter before calling it.
  if (!links.createWebView) {
    links.createWebView = [] { return WebViewLayer::createWebView(); };
    links.setWebViewURL = [](vistrel::Node* n, const std::string& url) {
      if (auto* view = dynamic_cast<WebViewLayer*>(n)) view->setURLToWebView(url);
    };
    links.setWebViewTitle = [](vistrel::Node* n, const std::string& title) {
      if (auto* view = dynamic_cast<WebViewLayer*>(n)) view->setTitleToWebView(title);
    };
  }
  TableHooks& table = m_tableHooks;
  if (!table.createChipsWinLosePopup) {
    table.createChipsWinLosePopup = [](const std::string& text) -> vistrel::Node* {
      return ChipsWinLosePopup::createLayer(text);
    };
  }
  if (!table.createLevelUpdateLayer) {
    table.createLevelUpdateLayer = []() -> vistrel::Node* { return LevelUpdateLayer::createLayer(); };
  }
  if (!table.createDailyBonusDialog) {
    table.createDailyBonusDialog = [](const DailyBonusStruct* bonus) -> vistrel::Node* {
      return DailyBonusLayer::createDailyBonusDialog(bonus);
    };
  }
  MainScene::InstallControllerHooks(this);
}

void AppController::InstallRealServices() {
  // Kept for the process: the hub reaches it until the process ends.
  static ravlen::HubServices services;
  // Services installed earlier are kept. Install receives the address of the static object, so
  // that object must outlive this call.
  if (!buzz::SessionServices::IsInstalled()) buzz::SessionServices::Install(&services);

  SessionHooks& h = m_hooks;
  if (!h.logEvent) {
    h.logEvent = [](const std::string& name, const std::map<std::string, std::string>& params) {
      // The handler takes a pointer to a map that is not const, while the hook receives a const
      // reference. The copy lives only until this call returns.
      std::map<std::string, std::string> copy = params;
      FlurryHandler::getInstance()->logEvent(name.c_str(), &copy);
    };
  }
  if (!h.startAnalyticsSession) {
    h.startAnalyticsSession = [](const std::string& key) { FlurryHandler::getInstance()->startSession(key); };
  }
  if (!h.captureUncaughtExceptions) {
    h.captureUncaughtExceptions = [](bool on) { FlurryHandler::getInstance()->setCaptureUncaughtException(on); };
  }
  if (!h.facebookSetAppActive) {
    h.facebookSetAppActive = [](bool active) {
      if (active) {
        FacebookHandler::getInstance()->activateApp();
      } else {
        FacebookHandler::getInstance()->deactivateApp();
      }
    };
  }
  if (!h.facebookLogin) {
    h.facebookLogin = [](const std::string& permissions, std::function<void(bool)> done) {
      FacebookHandler::getInstance()->login(permissions, std::move(done));
    };
  }
  if (!h.facebookLogout) h.facebookLogout = [] { FacebookHandler::getInstance()->logout(); };
  if (!h.facebookRestoreSession) {
    h.facebookRestoreSession = [](const std::string& accountId, const std::string& accessToken) {
      FacebookHandler::getInstance()->restoreSession(accountId, accessToken);
    };
  }
  if (!h.facebookAccessToken) {
    h.facebookAccessToken = [] { return FacebookHandler::getInstance()->getAccessToken(); };
  }
  if (!h.facebookUserId) h.facebookUserId = [] { return FacebookHandler::getInstance()->getUserId(); };
}

// Looks at direct children only and takes out those that are layers; other kinds of node stay. The
// node must not be null.
void AppController::RemoveChildLayers(vistrel::Node* node) {
  // Removal changes the child list: collect first.
  std::vector<vistrel::Node*> layers;
  for (vistrel::Node* child : node->getChildren()) {
    if (dynamic_cast<vistrel::Layer*>(child)) layers.push_back(child);
  }
  for (vistrel::Node* child : layers) node->removeChild(child, true);
}

// --- launch --------------------------------------------------------------------

bool AppController::applicationDidFinishLaunching() {
  // The hooks come first because later launch steps, from the Facebook activation to the analytics
  // calls, go through them.
  InstallBuiltScreens();
  // Before the hub exists: it asks for its services when it is made.
  InstallRealServices();
  vistrel::Director* director = vistrel::Director::getInstance();
  // A view the director already has is kept; one is made only when there is none.
  if (!director->getOpenGLView()) {
    director->setOpenGLView(vistrel::GLView::createWithRect(
        "Fenn", vistrel::Rect(0, 0, kDesignWidth, kDesignHeight)));
  }
  director->setAnimationInterval(1.0f / 60);
  if (vistrel::GLView* view = director->getOpenGLView()) {
    const vistrel::Size frame = view->getFrameSize();
    // A 1024 x 768 frame gives 1.33 and counts as narrow, so the width is fixed; 1920 x 1080 gives
    // 1.78 and the height is fixed. Exactly 1.5 is not narrow. The height test comes first so that
    // a frame of zero height is never divided by.
    const bool narrow = frame.height > 0 && frame.width / frame.height < 1.5f;
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                  narrow ? vistrel::ResolutionPolicy::FIXED_WIDTH
                                         : vistrel::ResolutionPolicy::FIXED_HEIGHT);
  }
  vistrel::FileUtils* files = vistrel::FileUtils::getInstance();
  // The card sheet is named without a folder, so the search paths are added before it is loaded.
  files->addSearchPath("Common");
  files->addSearchPath("Pellvarn Sound");
  vistrel::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kCardSheet);

  // Made once per process; its start reports the reachability at once.
  if (!g_mainApp) {
    // The pointer is stored before StartApp runs, so code reached from the start that tests
    // g_mainApp already finds it.
    g_mainApp = new MainApp();
    g_mainApp->StartApp();
  }
  files->addSearchPath("fonts");
  if (m_hooks.facebookSetAppActive) m_hooks.facebookSetAppActive(true);

  // Table and player state is emptied here, ahead of resumeSavedOfflineGame, which fills m_game
  // and m_isPlayingOffline again. Moved below it, these lines would throw the resumed game away.
  m_inBackground = false;
  m_networkChangedInBackground = false;
  // m_mineInfo is a raw pointer owned by the controller. It is set to null after the delete,
  // because other methods test it for null before reading it.
  delete m_mineInfo;
  m_mineInfo = nullptr;
  m_myChips = 0;
  m_viewController.reset();
  m_game.reset();
  m_gameModeInfo.reset();
  m_levelUpInfo.reset();
  m_dailyBonus.reset();
  m_leaderBoard.reset();
  m_gameStuff.reset();
  m_isPlayingOffline = false;
  m_mySeatIndex = 1;

  // A saved offline game goes straight to its table; the splash runs only when nothing was saved.
  if (!resumeSavedOfflineGame()) SceneManager::getInstance()->runAScene(ShowSplash::showSplash());

  // On the first launch the flag is unset, so push notifications are turned on and stored as the
  // default. Later launches take the other branch and read back the stored choice, so a player who
  // switched them off is not overruled.
  if (!Settings()->getBoolForKey("AppConfigured")) {
    Settings()->setBoolForKey("AppConfigured", true);
    GameSoundManager::getInstance()->updateApplicationSounds();
    if (g_mainApp) g_mainApp->m_pushNotificationsOn = true;
    Settings()->setBoolForKey("PushNotificationKey", true);
    Settings()->flush();
  } else if (g_mainApp) {
    g_mainApp->m_pushNotificationsOn = Settings()->getBoolForKey("PushNotificationKey");
  }

  if (m_hooks.startAnalyticsSession) m_hooks.startAnalyticsSession(FENN_ANALYTICS_API_KEY);
  logEventToFlurry("App Launched", nullptr);
  if (m_hooks.captureUncaughtExceptions) m_hooks.captureUncaughtExceptions(true);
  return true;
}

// Returns false only when there is no saved data. In every other case a table is shown and the
// caller must not start the splash.
bool AppController::resumeSavedOfflineGame() {
  std::unique_ptr<TableInfoStruct> saved(JsonReadAndWrite::getInstance()->getGameData());
  if (!saved) return false;
  // Saved data without a table state cannot be resumed, so a new offline game is dealt in its
  // place.
  if (!saved->tablestate.empty()) {
    m_isPlayingOffline = true;
    // The generator is built from the saved record, which this method still owns and frees on
    // return. ShowTarsuTable gets a plain pointer; m_game keeps ownership of the game.
    m_game = std::make_unique<Generator>(saved.get());
    ShowTarsuTable(m_game.get());
  } else {
    StartFreshGame();
  }
  m_myId = std::string("1");  // not the literal: see playOffline

  const std::string loginKey = Settings()->getStringForKey("LoginKey");
  const std::string accountId = Settings()->getStringForKey("FB_AccountIdKey");
  const std::string guestName = Settings()->getStringForKey("GuestLoginKey");
  // The listener added by showStartingScene would start a login when the main scene appears. Here
  // the login starts directly, so that listener is removed first.
  vistrel::Director::getInstance()->getEventDispatcher()->removeCustomEventListeners(kMainSceneEvent);
  // A stored login starts while the offline table stays on screen.
  if (!accountId.empty() || !guestName.empty()) {
    // The user name is set before the login starts, since the login replaces this placeholder with
    // the real name.
    SetSessionUser(loginKey);
    if (g_mainApp) g_mainApp->DoLoginMainApp();
  }
  return true;
}

// Discards the saved game and the current table, then shows a newly generated one.
void AppController::StartFreshGame() {
  m_isPlayingOffline = true;
  JsonReadAndWrite::getInstance()->clearData();
  // Passing the new game to reset alone would create it while the old one still existed. Emptying
  // both pointers first means the old game and its view controller are destroyed before
  // createGenerator runs.
  m_game.reset();
  m_viewController.reset();
  m_game.reset(Generator::createGenerator());
  ShowTarsuTable(m_game.get());
}

// --- the first screen ----------------------------------------------------------

void AppController::showStartingScene() {
  const std::string loginKey = Settings()->getStringForKey("LoginKey");
  const std::string accountId = Settings()->getStringForKey("FB_AccountIdKey");
  const std::string guestName = Settings()->getStringForKey("GuestLoginKey");
  // Either a Facebook account id or a guest name is enough to go on to the main scene; with
  // neither, the player has to log in.
  if (accountId.empty() && guestName.empty()) {
    showLoginScene();
    return;
  }
  // The hook is added before StartMainScene, so the event cannot pass unheard. It runs later, so
  // it holds a copy of the login key and looks the controller up again rather than keeping a
  // pointer to it.
  AddOneShotHook(kMainSceneEvent, [loginKey] {
    AppController* controller = getDelegate();
    if (!controller) return;
    // A table's view controller is dropped only in the foreground; if the event arrives while the
    // app is in the background, it is kept.
    if (controller->m_viewController && !controller->m_inBackground) {
      controller->m_viewController.reset();
    }
    SetSessionUser(loginKey);
    if (g_mainApp) g_mainApp->DoLoginMainApp();
  });
  StartMainScene();
}

// --- background and foreground -------------------------------------------------

void AppController::applicationDidEnterBackground() {
  // Only a locally generated game that is on a table and played offline is written to disk. With
  // no game the cast gives null and the save is skipped.
  if (dynamic_cast<Generator*>(m_game.get()) && m_viewController && m_isPlayingOffline) {
    std::string error;
    // A failed save must not stop the steps below: the game then is not saved.
    if (!JsonReadAndWrite::getInstance()->createJsonFileForObject(m_game.get(), &error)) {
      ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_ERROR, "AppController", "%s",
                                           error.c_str());
    }
  }
  if (m_hooks.facebookSetAppActive) m_hooks.facebookSetAppActive(false);
  ravlen::WebManager::getInstance()->setInBackground(true);

  vistrel::Node* layer = RunningMainLayer();
  if (Is(m_hooks.isGameScene, layer)) {
    // The hook decides whether this is a game scene, but it may accept a node of another class.
    // The cast guards the call to getGamePlayLayer, while the layer itself is paused in both
    // cases.
    if (auto* table = dynamic_cast<GameScene*>(layer)) {
      if (GamePlayLayer* play = table->getGamePlayLayer()) play->pause();
    }
    layer->pause();
  }
  if (Is(m_hooks.isMainScene, layer)) RemoveChildLayers(layer);

  // From here until the return to the foreground, network changes are only noted, not acted on.
  m_inBackground = true;
  vistrel::Director* director = vistrel::Director::getInstance();
  director->stopAnimation();
  director->pause();
  ravlen::BackgroundRunner::getInstance()->Start();
  vistrel::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppController::applicationWillEnterForeground() {
  // A foreground call without a background call before it has nothing to undo, so a repeated call
  // does nothing.
  if (!m_inBackground) return;
  if (m_hooks.facebookSetAppActive) m_hooks.facebookSetAppActive(true);
  ravlen::WebManager::getInstance()->setInBackground(false);
  ravlen::BackgroundRunner::getInstance()->Stop();
  // Cleared before the connection is looked at: with the flag still set,
  // onNetworkConnectivityChanged below would merely record a change and return.
  m_inBackground = false;

  CJabber* hub = Hub();
  // Three cases: without a logged-in hub, the current reachability is handled like a fresh network
  // report; if the network changed meanwhile, the session is restarted; otherwise a single ping is
  // started on the existing session.
  if (!hub || hub->IsLoggedOut()) {
    onNetworkConnectivityChanged(MainApp::IsNetworkAvailable());
  } else if (m_networkChangedInBackground) {
    // The logout logs in again.
    if (g_mainApp && !g_mainApp->getSettings()->user().empty()) g_mainApp->DoLogoutMainApp(false);
  } else {
    hub->StartSinglePing();
  }

  vistrel::Director* director = vistrel::Director::getInstance();
  // With the table on display, it is synchronised in place and the method goes on to the shared
  // restart below, music included.
  if (Is(m_hooks.isGameScene, RunningMainLayer()) && m_game) {
    ReloadCardSheet();
    syncTarsutable("");
  } else if (m_game) {
    // Another screen is on display: the table comes back, the music stays.
    m_networkChangedInBackground = false;
    director->startAnimation();
    director->resume();
    ReloadCardSheet();
    ShowTarsuTable(m_game.get());
    return;
  }
  // Cleared only now because the connection step above still had to read it.
  m_networkChangedInBackground = false;
  director->startAnimation();
  director->resume();
  if (Is(m_hooks.isMainScene, RunningMainLayer())) ReloadCardSheet();
  // With all sounds disabled the music is explicitly paused, so restarting the director does not
  // bring it back.
  if (GameSoundManager::getInstance()->getDisableAll()) {
    vistrel::AudioEngine::getInstance()->pauseBackgroundMusic();
  } else {
    vistrel::AudioEngine::getInstance()->resumeBackgroundMusic();
  }
}

// --- network changes -----------------------------------------------------------

void AppController::onNetworkConnectivityChanged(bool reachable) {
  // Only the fact that something changed is kept, not the direction.
  // applicationWillEnterForeground decides what to do about it.
  if (m_inBackground) {
    m_networkChangedInBackground = true;
    return;
  }
  if (!g_mainApp) return;
  if (!reachable) {
    g_mainApp->DoLogoutMainApp(false);
    return;
  }
  // The guest sign-up scene logs in itself once the name is chosen.
  if (dynamic_cast<GuestLogin*>(RunningMainLayer())) return;
  // A report that comes before the first scene runs starts no login here, and neither does one
  // without a user name. The placeholder "fb_" counts as a name.
  if (vistrel::Director::getInstance()->getRunningScene() &&
      !g_mainApp->getSettings()->user().empty()) {
    RemoveMessageDialog();
    g_mainApp->DoLoginMainApp();
  }
}
