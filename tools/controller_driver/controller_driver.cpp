// Runs one session through the login adapter and the application controller as the app does,
// and prints the states, status texts, dialogs and screens the controller shows.
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "Classes/AppController.h"
#include "Classes/MainApp.h"
#include "Classes/testing/SessionScreenDoubles.h"
#include "platform/android/storage/ProtectedStorage.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/glview.h"
#include "platform/engine/scene.h"
#include "platform/engine/settings_store.h"
#include "shared/session/cjabber.h"
#include "shared/tasks/hubservertasks.h"
#include "talk/base/sigslot.h"
#include "talk/base/socketaddress.h"
#include "talk/base/timeutils.h"

namespace {

constexpr char kUsage[] =
    "usage: controller_driver HOST:PORT DOMAIN SERVICE_JID [--facebook ID TOKEN]\n"
    "                         [--guest-name NAME] [--network-off-ms N] [--hold-ms N]\n"
    "                         [--time-scale N]\n"
    "Starts the login adapter and the controller, logs in (as a guest on \"guest.\" DOMAIN, or\n"
    "with the Facebook account ID and TOKEN), prints what the controller shows, holds the\n"
    "session for --hold-ms (default 1000) after the login, then logs out as the player.\n"
    "--network-off-ms N: the device has no network for the first N ms (the 3 s retry).\n"
    "--time-scale N: the clock runs N times as fast as the wall clock (default 1); the times\n"
    "above are on it. Give the scripted service the reciprocal to keep the pacing.\n"
    "Exit code: 0 logged in and out, 1 the session never opened, 2 bad arguments.\n";

bool ParseMs(const char* text, int* out) {
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || value < 0 || value > INT_MAX) return false;
  *out = static_cast<int>(value);
  return true;
}

bool ParseScale(const char* text, double* out) {
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(value >= 0.01 && value <= 1000)) return false;
  *out = value;
  return true;
}

void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Prints the hub's signals beside the adapter's own slots.
class Watcher : public sigslot::has_slots<> {
 public:
  explicit Watcher(CJabber* hub) : hub_(hub) {
    hub->SignalStateChange.connect(this, &Watcher::OnStateChange);
    hub->SignalLoggedIn.connect(this, &Watcher::OnLoggedIn);
    hub->SignalLoggedOut.connect(this, &Watcher::OnLoggedOut);
  }
  int logins = 0;
  int logouts = 0;

 private:
  void OnStateChange() { Print("state " + std::to_string(hub_->GetJabberState())); }
  void OnLoggedIn() {
    ++logins;
    Print("logged in: " + hub_->GetMyJid().Str());
  }
  void OnLoggedOut(const int& error, const int& subcode, const bool& flag, const std::string) {
    ++logouts;
    Print("logged out: error " + std::to_string(error) + " subcode " + std::to_string(subcode) +
          " flag " + (flag ? "true" : "false"));
  }
  CJabber* const hub_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  talk_base::SocketAddress server;
  if (!server.FromString(argv[1]) || server.port() == 0) {
    std::fprintf(stderr, "bad address: %s\n%s", argv[1], kUsage);
    return 2;
  }
  const std::string domain = argv[2], service = argv[3];
  std::string fb_id, fb_token, guest_name = "Driver";
  int network_off_ms = 0, hold_ms = 1000;
  double time_scale = 1;
  for (int i = 4; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--facebook" && i + 2 < argc) {
      fb_id = argv[++i];
      fb_token = argv[++i];
    } else if (flag == "--guest-name" && i + 1 < argc) {
      guest_name = argv[++i];
    } else if (flag == "--network-off-ms" && i + 1 < argc && ParseMs(argv[i + 1], &network_off_ms)) {
      ++i;
    } else if (flag == "--hold-ms" && i + 1 < argc && ParseMs(argv[i + 1], &hold_ms)) {
      ++i;
    } else if (flag == "--time-scale" && i + 1 < argc && ParseScale(argv[i + 1], &time_scale)) {
      ++i;
    } else {
      std::fprintf(stderr, "bad argument: %s\n%s", flag.c_str(), kUsage);
      return 2;
    }
  }
  if (domain.empty() || service.empty() || (!fb_id.empty() && fb_token.empty())) {
    std::fprintf(stderr, "give a domain, a service JID and a Facebook id with its token\n%s", kUsage);
    return 2;
  }

  // Before the director: its frames read the clock.
  std::unique_ptr<talk_base::ScopedScaledClock> scaled_clock;
  if (time_scale != 1) scaled_clock = std::make_unique<talk_base::ScopedScaledClock>(time_scale);

  // The app's writable directory and protected storage, fresh for this run.
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/controller_driver-XXXXXX";
  if (!mkdtemp(dir.data())) {
    std::fprintf(stderr, "controller_driver: no temporary directory\n");
    return 1;
  }
  vistrel::FileUtils::getInstance()->setWritablePath(dir + "/");
  vistrel::FileUtils::getInstance()->setDefaultResourceRootPath(FENN_ASSET_DIR);
  fenn::android::ProtectedStorage::getInstance()->setDirectory(dir + "/protected");
  vistrel::Director* director = vistrel::Director::getInstance();
  director->setOpenGLView(vistrel::GLView::createWithRect("Fenn", vistrel::Rect(0, 0, 960, 640)));

  // On the clock, which may run fast.
  const int64_t start = talk_base::TimeMillis();
  auto elapsed_ms = [&] { return talk_base::TimeMillis() - start; };
  MainApp::connection() = {server.HostAsURIString(), server.port(), domain, service, false,
                           MainApp::connection().guestPrefix, MainApp::connection().guestSuffix};
  MainApp::setDevice({[&] { return elapsed_ms() >= network_off_ms; }, [] { return "driver-device"; },
                      [](std::function<void(bool*)>) {}});

  vistrel::SettingsStore* store = vistrel::SettingsStore::getInstance();
  if (fb_id.empty()) {
    store->setStringForKey("LoginKey", "GUEST");
    store->setStringForKey("GuestLoginKey", guest_name);
  } else {
    store->setStringForKey("LoginKey", "Facebook");
    store->setStringForKey("FB_AccountIdKey", fb_id);
    fenn::android::ProtectedStorage::getInstance()->write("FB_AccessTokenKey", fb_token);
  }

  // The shipped library installs the hub's service tasks when it is loaded.
  talk_common::HubServerTasks::Install();
  int code = 1;
  {
    AppController controller;
    session_doubles::Install(&controller);
    controller.StartMainScene();
    director->mainLoop();

    g_mainApp = new MainApp();
    Watcher watcher(g_mainApp->getSessionHub());
    g_mainApp->StartApp();
    // The launch's reachability report may have switched screens: the retry
    // belongs to the screen that shows.
    director->mainLoop();
    g_mainApp->DoLoginMainApp();

    std::string status, screen, popup;
    bool retry = false;
    size_t seen = 0;
    long long logged_in_at = -1;
    bool logged_out_asked = false;
    // The hub's own time-outs (15 s connect, 30 s login) end a session that does not open.
    while (elapsed_ms() < network_off_ms + 60000) {
      director->mainLoop();
      for (; seen < session_doubles::journal().size(); ++seen) {
        Print(session_doubles::journal()[seen]);
      }
      if (session_doubles::statusText() != status) {
        status = session_doubles::statusText();
        Print(status.empty() ? "status dialog removed" : "status: " + status);
      }
      const std::string shown = session_doubles::popupTexts(AppController::kPopUpDialogTag);
      if (shown != popup) {
        popup = shown;
        if (!popup.empty()) Print("dialog: " + popup);
      }
      vistrel::Scene* scene = director->getRunningScene();
      const bool retrying = scene && scene->getActionByTag(MainApp::kNetworkRetryTag);
      if (retrying != retry) {
        retry = retrying;
        if (retry) Print("network retry in 3 s");
      }
      if (session_doubles::screenName() != screen) {
        screen = session_doubles::screenName();
        Print("screen: " + screen);
      }
      if (watcher.logins > 0 && logged_in_at < 0) logged_in_at = elapsed_ms();
      if (logged_in_at >= 0 && !logged_out_asked && elapsed_ms() - logged_in_at >= hold_ms) {
        logged_out_asked = true;
        controller.dologout();
      }
      if (logged_out_asked && watcher.logouts > 0) {
        code = 0;
        break;
      }
      if (logged_in_at < 0 && watcher.logouts > 0) break;
      std::this_thread::sleep_for(std::chrono::microseconds(
          std::max<int64_t>(1000, static_cast<int64_t>(10000 / time_scale))));
    }
    if (logged_in_at < 0) Print("no session");
    CJabber::getInstance()->Clear(false);
    delete g_mainApp;
    g_mainApp = nullptr;
    CJabber::destruct();
  }
  vistrel::Director::destroyInstance();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return code;
}
