// The login adapter's session side: settings, hub signals, guest id, login,
// network retry and logout.
#include <sys/random.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <utility>

#include "Classes/AppController.h"
#include "Classes/MainApp.h"
#include "Classes/RunningMainLayer.h"
#include "platform/android/storage/ProtectedStorage.h"
#include "platform/engine/action_instant.h"
#include "platform/engine/action_interval.h"
#include "platform/engine/director.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings_store.h"
#include "shared/foundation/device_helper.h"
#include "shared/foundation/log.h"
#include "shared/session/cjabber.h"
#include "talk/base/cryptstring.h"
#include "talk/base/socketaddress.h"
#include "talk/base/ssladapter.h"
#include "talk/base/timeutils.h"
#include "xmpp/xmppclientsettings.h"

#ifndef FENN_XMPP_SERVER_HOST
#error "the connection values must be defined by the build"
#endif

MainApp* g_mainApp = nullptr;

namespace {

constexpr char kTag[] = "MainApp";
constexpr char kGuestIdKey[] = "PersistentGuestLoginKey";
// The install's random id, standing in for a missing device id.
constexpr char kInstallIdKey[] = "InstallIdKey";

MainApp::Device& device() {
  static MainApp::Device d;
  return d;
}

bool NetworkAvailable() {
  if (device().networkAvailable) return device().networkAvailable();
  return ravlen::DeviceHelper::getInstance()->IsNetworkAvailable();
}

std::string AndroidId() {
  if (device().androidId) return device().androidId();
  return ravlen::DeviceHelper::getInstance()->getAndroidId();
}

fenn::android::ProtectedStorage* Protected() {
  return fenn::android::ProtectedStorage::getInstance();
}

vistrel::SettingsStore* Settings() { return vistrel::SettingsStore::getInstance(); }

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

talk_base::CryptString Crypt(const std::string& text) {
  return talk_base::CryptString(talk_base::InsecureCryptStringImpl(text));
}

std::string PlainPassword(const talk_base::CryptString& pass) {
  std::string text(pass.GetLength() + 1, '\0');
  pass.CopyTo(text.data(), true);
  text.resize(pass.GetLength());
  return text;
}

// 16 bytes of the system's random source in hexadecimal; empty when it fails.
std::string RandomHex() {
  unsigned char bytes[16];
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n <= 0) return std::string();
    got += static_cast<size_t>(n);
  }
  std::string hex;
  char part[3];
  for (unsigned char b : bytes) {
    std::snprintf(part, sizeof part, "%02x", b);
    hex += part;
  }
  return hex;
}

void Log(ravlen::Log::LOGLEVEL level, const char* text) {
  ravlen::Log::getInstance()->writeLog(level, kTag, "%s", text);
}

}  // namespace

MainApp::Connection& MainApp::connection() {
  static Connection c{FENN_XMPP_SERVER_HOST, 5222,          FENN_XMPP_DOMAIN,    FENN_GAME_SERVICE_JID,
                      false,                 FENN_GUEST_ID_PREFIX, FENN_GUEST_ID_SUFFIX};
  return c;
}

void MainApp::setDevice(Device d) { device() = std::move(d); }

bool MainApp::IsNetworkAvailable() { return NetworkAvailable(); }

MainApp::MainApp() {
  m_settings = new buzz::XmppClientSettings();
  CreateJabber(m_settings);
  std::srand(static_cast<unsigned>(talk_base::Time()));
}

MainApp::~MainApp() {
  disconnect_all();
  if (g_mainApp == this) g_mainApp = nullptr;
}

void MainApp::CreateJabber(buzz::XmppClientSettings* settings) {
  CJabber::init(settings);
  m_sessionHub = CJabber::getInstance();
  m_sessionHub->SignalLoggedIn.connect(this, &MainApp::LoggedIn);
  m_sessionHub->SignalStateChange.connect(this, &MainApp::StateChange);
  m_sessionHub->SignalLoggedOut.connect(this, &MainApp::LoggedOut);
  m_sessionHub->SignalInitListeners.connect(this, &MainApp::InitListeners);
  m_sessionHub->SignalFriendsList.connect(this, &MainApp::OnFriendsList);
  m_sessionHub->SignalDeepLink.connect(this, &MainApp::OnDeepLinkReceived);
  m_sessionHub->SignalPushTokenSuccess.connect(this, &MainApp::OnSetPushTokenSuccess);
  m_sessionHub->SignalPushTokenError.connect(this, &MainApp::OnSetPushTokenError);
}

void MainApp::StartApp() {
  talk_base::InitializeSSL();
  std::signal(SIGPIPE, SIG_IGN);

  const Connection& c = connection();
  m_settings->set_server(talk_base::SocketAddress(c.serverHost, c.serverPort));
  m_settings->set_resource("Tarsu");
  m_settings->set_host(c.xmppDomain);
  m_settings->set_use_tls(c.useTls);
  m_settings->set_game_server(c.serviceJid);
  m_settings->set_allow_plain(true);
  m_settings->set_version("1.0");
  m_settings->set_platform("android");

  auto listener = [](bool* reachable) {
    std::unique_ptr<bool> owned(reachable);
    if (AppController* controller = AppController::getDelegate()) {
      controller->onNetworkConnectivityChanged(owned && *owned);
    }
  };
  if (device().setNetworkChangeListener) {
    device().setNetworkChangeListener(listener);
  } else {
    ravlen::DeviceHelper::getInstance()->SetNetworkChangeListener(listener);
  }
  if (AppController* controller = AppController::getDelegate()) {
    controller->onNetworkConnectivityChanged(NetworkAvailable());
  }
  startMainAppOnDeviceIdReceived(AndroidId());
}

void MainApp::startMainAppOnDeviceIdReceived(const std::string& deviceId) {
  // Without a device id every such device would share one guest account:
  // the install's own random id stands in for it.
  std::string id = deviceId;
  if (id.empty()) {
    id = Protected()->read(kInstallIdKey);
    if (id.empty()) {
      id = RandomHex();
      if (id.empty() || !Protected()->write(kInstallIdKey, id)) {
        Log(ravlen::Log::LOG_LEVEL_ERROR, "no install id could be kept");
      }
    }
    if (id.empty()) return;
  }
  const std::string pass = Protected()->read("pass");

  std::string guestId = Protected()->read(kGuestIdKey);
  if (guestId.empty()) {
    // An older install kept the guest id in the settings store: moved once.
    guestId = Settings()->getStringForKey(kGuestIdKey);
    if (!guestId.empty() && Protected()->write(kGuestIdKey, guestId)) {
      Settings()->deleteValueForKey(kGuestIdKey);
      Settings()->flush();
    }
  }
  if (guestId.empty()) {
    guestId = connection().guestPrefix + id + connection().guestSuffix;
    if (!Protected()->write(kGuestIdKey, guestId)) {
      Log(ravlen::Log::LOG_LEVEL_ERROR, "the guest id could not be kept");
    }
  }
  m_guestId = Lower(guestId);
  m_settings->set_pass(Crypt(pass));
}

void MainApp::DoLoginMainApp() {
  if (!m_sessionHub || !m_sessionHub->IsLoggedOut()) return;
  AppController* controller = AppController::getDelegate();
  if (controller && controller->IsApplicationRunningInBackground()) return;
  vistrel::Scene* scene = vistrel::Director::getInstance()->getRunningScene();
  if (scene) scene->stopActionByTag(kNetworkRetryTag);

  if (NetworkAvailable()) {
    const std::string loginKey = Settings()->getStringForKey("LoginKey");
    if (loginKey.empty() || loginKey == "GUEST") {
      m_settings->set_host("guest." + connection().xmppDomain);
      m_sessionHub->LoginGuest(m_guestId);
      return;
    }
    const std::string token = Protected()->read("FB_AccessTokenKey");
    const std::string accountId = Settings()->getStringForKey("FB_AccountIdKey");
    Settings()->flush();
    if (token.empty() || accountId.empty()) return;
    if (controller && controller->sessionHooks().facebookRestoreSession) {
      controller->sessionHooks().facebookRestoreSession(accountId, token);
    }
    m_settings->set_pass(Crypt(token));
    m_settings->set_user("fb_" + accountId);
    m_settings->set_host(connection().xmppDomain);
    Configure();
    m_sessionHub->LoginFacebook("fb_" + accountId, token);
    return;
  }
  if (!scene) return;
  auto* retry = vistrel::Sequence::create(vistrel::DelayTime::create(kNetworkRetrySeconds),
                                          vistrel::CallFunc::create([this] { RetryLogin(); }));
  retry->setTag(kNetworkRetryTag);
  scene->runAction(retry);
  if (controller && !(controller->sessionHooks().isLoginScene &&
                      controller->sessionHooks().isLoginScene(RunningMainLayer()))) {
    controller->ShowMessageDialog("Waiting for network...");
  }
}

void MainApp::RetryLogin() {
  if (vistrel::Scene* scene = vistrel::Director::getInstance()->getRunningScene()) {
    scene->stopActionByTag(kNetworkRetryTag);
  }
  DoLoginMainApp();
}

void MainApp::DoLogoutMainApp(bool requested) {
  if (m_sessionHub) {
    const int state = m_sessionHub->GetJabberState();
    if (state != buzz::XmppEngine::STATE_NONE && state != buzz::XmppEngine::STATE_CLOSED) {
      m_sessionHub->DoLogout(requested);
      return;
    }
  }
  if (AppController* controller = AppController::getDelegate()) {
    controller->OnLoggedOut(0, 0, requested);
  }
}

void MainApp::Configure() {
  Protected()->write("user", m_settings->user());
  Protected()->write("pass", PlainPassword(m_settings->pass()));
}

void MainApp::LoggedIn() {
  if (AppController* controller = AppController::getDelegate()) controller->OnLoggedIn();
}

void MainApp::StateChange() {
  if (AppController* controller = AppController::getDelegate()) controller->OnStateChange();
}

void MainApp::LoggedOut(const int& error, const int& subcode, const bool& flag, const std::string) {
  if (AppController* controller = AppController::getDelegate()) {
    controller->OnLoggedOut(error, subcode, flag);
  }
}

void MainApp::OnFriendsList(std::vector<FriendInfo>* list, bool end) {
  AppController* controller = AppController::getDelegate();
  if (!controller) return;
  if (Settings()->getStringForKey("LoginKey") != "GUEST" && list && !list->empty()) {
    controller->setMyNameAndVcard(list->front().name, list->front().vcard);
  }
  controller->UpdateFriendsList(list, end);
}

void MainApp::OnDeepLinkReceived(std::string link) {
  if (AppController* controller = AppController::getDelegate()) controller->processDeepLink(link);
}

void MainApp::OnSetPushTokenSuccess() {
  if (AppController* controller = AppController::getDelegate()) controller->OnSetPushTokenSuccess();
}

void MainApp::OnSetPushTokenError() {
  if (AppController* controller = AppController::getDelegate()) controller->OnSetPushTokenError();
}
