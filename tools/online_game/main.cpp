// online_game: plays one whole online game headless: logs in as a guest
// through the login adapter, joins a public table through the controller (or
// by taps on the home screen) and plays the player's seat, printing the game
// as the offline program does.
//
//   online_game HOST:PORT DOMAIN SERVICE_JID [--boot VALUE] [--json]
//               [--policy passive|first-legal] [--guest-id ID] [--timeout-s N]
//               [--touch tap|drag] [--via-home] [--time-scale N] [--verbose]
//
// The events are what the table screen shows (the animations the model makes
// from the records the service pushes, as the table layer shows them one by
// one on the real clock) and what the model holds; the deal carries the
// player's own hand only. With --strip DIR it also writes a picture of the
// table for every item the table screen shows.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Classes/AppController.h"
#include "Classes/MainApp.h"
#include "Classes/MainScene.h"
#include "Classes/SetBetLayer.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "Classes/testing/HeadlessGame.h"
#include "Classes/testing/LobbyTaps.h"
#include "Classes/testing/TemporaryDirectory.h"
#include "Classes/testing/OfflineGameRecorder.h"
#include "Classes/testing/TableStrip.h"
#include "platform/android/storage/ProtectedStorage.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/glview.h"
#include "platform/engine/label.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/sprite_frame_cache.h"
#include "shared/session/cjabber.h"
#include "talk/base/socketaddress.h"
#include "talk/base/timeutils.h"
#include "tools/program_log.h"
#include "tools/snapshot/snapshot_scenes.h"

namespace {

using offline_testing::GameEvent;
using offline_testing::HumanPrinter;
using offline_testing::OfflineGameRecorder;
using offline_testing::Policy;
using offline_testing::TemporaryDirectory;
using offline_testing::ToJson;

constexpr char kUsage[] =
    "usage: online_game HOST:PORT DOMAIN SERVICE_JID [--boot VALUE] [--json]\n"
    "                   [--policy passive|first-legal] [--guest-id ID] [--timeout-s N]\n"
    "                   [--touch tap|drag] [--via-home] [--strip DIR] [--time-scale N]\n"
    "                   [--verbose]\n"
    "Logs in as a guest (on \"guest.\" DOMAIN), joins a public table of the game service\n"
    "SERVICE_JID with the boot VALUE (default \"false\": no stake chosen), plays the player's\n"
    "seat and prints the game; --json writes one JSON object per line. A session that drops is\n"
    "logged in again and the running table rejoined. Gives up after --timeout-s (default 600).\n"
    "--strip DIR writes DIR/NNNN-EVENT.png for every item the table screen shows.\n"
    "--via-home shows the home screen and joins by its taps: \"PLAY NOW\", then the stake\n"
    "picker's \"Play Now\" when it opens (--boot is not used then).\n"
    "--verbose shows every log line, not only warnings and errors.\n"
    "--time-scale N runs the clock N times as fast as the wall clock (default 1): give the\n"
    "service the reciprocal (the scripted service's --time-scale 1/N) to keep the pacing.\n"
    "--timeout-s is real time.\n"
    "Exit code: 0 the game was played to its end, 1 it was not, 2 bad arguments.\n";

struct Options {
  talk_base::SocketAddress server;
  std::string domain;
  std::string service;
  std::string boot = "false";
  bool json = false;
  Policy policy = Policy::kPassive;
  offline_testing::TouchMode touch = offline_testing::TouchMode::kNone;
  std::string guestId = "online-game-device";
  int timeoutSeconds = 600;
  std::string strip;
  bool viaHome = false;
  bool verbose = false;
  double timeScale = 1;
};

bool ParseOptions(int argc, char** argv, Options& o) {
  if (argc < 4) return false;
  if (!o.server.FromString(argv[1]) || o.server.port() == 0) {
    std::fprintf(stderr, "online_game: bad address \"%s\"\n", argv[1]);
    return false;
  }
  o.domain = argv[2];
  o.service = argv[3];
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--json") {
      o.json = true;
    } else if (arg == "--via-home") {
      o.viaHome = true;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--boot" && hasValue) {
      o.boot = argv[++i];
    } else if (arg == "--policy" && hasValue) {
      const std::string value = argv[++i];
      if (!offline_testing::ParsePolicy(value, &o.policy)) {
        std::fprintf(stderr, "online_game: unknown policy \"%s\"\n", value.c_str());
        return false;
      }
    } else if (arg == "--touch" && hasValue) {
      const std::string value = argv[++i];
      if (!offline_testing::ParseTouch(value, &o.touch)) {
        std::fprintf(stderr, "online_game: --touch takes tap or drag, not \"%s\"\n", value.c_str());
        return false;
      }
    } else if (arg == "--guest-id" && hasValue) {
      o.guestId = argv[++i];
    } else if (arg == "--timeout-s" && hasValue) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || value < 1 || value > 86400) {
        std::fprintf(stderr, "online_game: --timeout-s takes 1 to 86400 seconds\n");
        return false;
      }
      o.timeoutSeconds = static_cast<int>(value);
    } else if (arg == "--time-scale" && hasValue) {
      char* end = nullptr;
      const double value = std::strtod(argv[++i], &end);
      if (end == argv[i] || *end != '\0' || !(value >= 0.01 && value <= 1000)) {
        std::fprintf(stderr, "online_game: --time-scale takes 0.01 to 1000\n");
        return false;
      }
      o.timeScale = value;
    } else if (arg == "--strip" && hasValue) {
      o.strip = argv[++i];
    } else {
      std::fprintf(stderr, "online_game: unexpected argument \"%s\"\n", arg.c_str());
      return false;
    }
  }
  if (o.touch != offline_testing::TouchMode::kNone && o.policy != Policy::kFirstLegal) {
    std::fprintf(stderr, "online_game: --touch plays the first legal card: it needs --policy first-legal\n");
    return false;
  }
  if (o.domain.empty() || o.service.empty() || o.guestId.empty() || o.boot.empty()) {
    std::fprintf(stderr, "online_game: give a domain, a service JID, a guest id and a boot value\n");
    return false;
  }
  return true;
}

void Say(const Options& o, const std::string& line) {
  if (o.json) return;
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Once the model holds the final board, the screen shows what it has queued
// (one item a second after the holds): a queue that stays empty this long
// on the clock without the board shown lost it to a redraw.
constexpr int64_t kEmptyQueueMs = 5000;

int Run(const Options& o) {
  // Before the director: its frames read the clock.
  std::unique_ptr<talk_base::ScopedScaledClock> scaledClock;
  if (o.timeScale != 1) scaledClock = std::make_unique<talk_base::ScopedScaledClock>(o.timeScale);
  TemporaryDirectory dir("online_game");
  if (dir.path().empty()) {
    std::fprintf(stderr, "online_game: no temporary directory\n");
    return 1;
  }
  vistrel::FileUtils::getInstance()->setWritablePath(dir.path() + "/");
  vistrel::FileUtils::getInstance()->setDefaultResourceRootPath(FENN_ASSET_DIR);
  fenn::android::ProtectedStorage::getInstance()->setDirectory(dir.path() + "/protected");
  vistrel::Director* director = vistrel::Director::getInstance();
  director->setOpenGLView(vistrel::GLView::createWithRect("Fenn", vistrel::Rect(0, 0, 960, 640)));
  // The table screen draws from the pack as the app does: its folders and the
  // card sheet (the hand is measured by a card of it).
  director->getOpenGLView()->setDesignResolutionSize(960, 640, vistrel::ResolutionPolicy::FIXED_HEIGHT);
  for (const char* folder : {"Common", "Pellvarn Sound", "fonts"}) {
    vistrel::FileUtils::getInstance()->addSearchPath(folder);
  }
  vistrel::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cards.plist");

  MainApp::connection() = {o.server.HostAsURIString(), o.server.port(), o.domain, o.service, false,
                           MainApp::connection().guestPrefix, MainApp::connection().guestSuffix};
  const std::string guestId = o.guestId;
  MainApp::setDevice({[] { return true; }, [guestId] { return guestId; },
                      [](std::function<void(bool*)>) {}});
  vistrel::SettingsStore::getInstance()->setStringForKey("LoginKey", "GUEST");
  vistrel::SettingsStore::getInstance()->setStringForKey("GuestLoginKey", "Player");

  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::steady_clock::now() - start; };
  const auto limit = std::chrono::seconds(o.timeoutSeconds);

  std::unique_ptr<offline_testing::TableStrip> strip;
  if (!o.strip.empty()) {
    fenn_snapshot::useAssetPack(FENN_ASSET_DIR);
    // As the offline strip: text by the fonts' own metrics.
    vistrel::Label::setMetrics(vistrel::Label::Metrics::FREETYPE);
    strip = std::make_unique<offline_testing::TableStrip>(o.strip, vistrel::Size(960, 640));
    if (!strip->ok()) {
      std::fprintf(stderr, "online_game: %s\n", strip->error().c_str());
      return 1;
    }
  }

  int code = 1;
  {
    AppController controller;
    // The login's running-table check is over (none found, or it failed):
    // the player is in the lobby.
    bool inLobby = false;
    controller.sessionHooks().deepLinksScheduled = [&inLobby] { inLobby = true; };
    OfflineGameRecorder recorder(controller, o.policy);
    recorder.setTouch(o.touch);
    HumanPrinter printer(recorder);
    recorder.setSink([&](const GameEvent& event) {
      if (o.json) {
        std::printf("%s\n", ToJson(event).c_str());
        std::fflush(stdout);
      } else {
        printer.print(event);
      }
    });

    if (o.viaHome) {
      // The real home screen, on the pack's pictures as the app finds them;
      // its entry starts the guest login.
      vistrel::FileUtils::getInstance()->addSearchPath("Common");
      vistrel::FileUtils::getInstance()->addSearchPath("fonts");
      controller.sessionHooks().createMainScene = [] { return MainScene::createScene(); };
      controller.sessionHooks().isMainScene = [](vistrel::Node* n) { return dynamic_cast<MainScene*>(n) != nullptr; };
      MainScene::InstallControllerHooks(&controller);
    }
    g_mainApp = new MainApp();
    g_mainApp->StartApp();
    director->mainLoop();
    if (o.viaHome) {
      controller.doGuestLogin();
    } else {
      g_mainApp->DoLoginMainApp();
    }
    CJabber* hub = g_mainApp->getSessionHub();

    bool joined = false, wasLoggedIn = false, loggedOutAsked = false, pickerTapped = false;
    std::string table;
    // Pacing on the clock, which may run fast; the give-up time is real.
    int64_t endedAt = -1, lobbyAt = -1, queueEmptyAt = -1;
    int64_t chipsAtEnd = 0;
    // The last round's board as it reached the model: the game's end,
    // whatever the screen has drawn of it.
    std::optional<Tarsu_Jabber::ScoreBoardInfoStruct> finalBoard;
    const auto frameSleep = std::chrono::microseconds(
        std::max<int64_t>(1000, static_cast<int64_t>(5000 / o.timeScale)));
    while (elapsed() < limit) {
      const int64_t now = talk_base::TimeMillis();
      director->mainLoop();
      if (strip) strip->frame();
      recorder.act();
      if (hub->IsLoggedIn() != wasLoggedIn) {
        wasLoggedIn = hub->IsLoggedIn();
        Say(o, wasLoggedIn ? "Logged in as " + hub->GetMyJid().Str() : "Session ended");
      }
      if (inLobby && lobbyAt < 0) lobbyAt = now;
      if (inLobby && !joined && !o.viaHome) {
        joined = true;
        Say(o, "Joining a public table (boot value " + o.boot + ")");
        controller.JoinTable(o.boot);
      }
      // The lobby's pushes (stakes, balance) may come after the login's table
      // check: the taps wait for them, or for a while for a service that
      // sends none.
      const bool pushed = controller.getGameModeInfo() != nullptr && controller.getMyChips() != 0;
      if (inLobby && !joined && o.viaHome && (pushed || now - lobbyAt > 10000)) {
        if (lobby_testing::TapCentre(lobby_testing::FindByTag(lobby_testing::RunningScene(), MainScene::kPlayNowTag))) {
          joined = true;
          Say(o, "tap PLAY NOW");
        }
      }
      if (joined && o.viaHome && !pickerTapped) {
        vistrel::Node* play = lobby_testing::FindByTag(lobby_testing::RunningScene(), SetBetLayer::kPlayNowTag);
        SetBetLayer* picker = nullptr;
        for (vistrel::Node* n = play; n != nullptr && picker == nullptr; n = n->getParent()) {
          picker = dynamic_cast<SetBetLayer*>(n);
        }
        if (picker != nullptr) {
          pickerTapped = true;
          const int64_t boot = picker->getBoot();
          lobby_testing::TapCentre(play);
          Say(o, "tap Play Now boot " + std::to_string(boot));
        }
      }
      if (controller.getTableJid() != table) {
        table = controller.getTableJid();
        Say(o, "At table " + table);
      }
      const TarsuGame* model = controller.getCurrentGame();
      if (!finalBoard && model && model->getScoreBoard() && !model->getScoreBoard()->game_winners.empty()) {
        finalBoard = *model->getScoreBoard();
      }
      const TarsuViewController* view = controller.getViewController();
      const bool queueEmpty = view == nullptr || view->getQueuedCount() == 0;
      if (!queueEmpty) {
        queueEmptyAt = -1;
      } else if (queueEmptyAt < 0) {
        queueEmptyAt = now;
      }
      // A session the service ends after the last board ends the game too;
      // so does a screen that dropped the board unseen (a redraw).
      if (finalBoard && !recorder.ended() &&
          (!hub->IsLoggedIn() || (queueEmptyAt >= 0 && now - queueEmptyAt > kEmptyQueueMs))) {
        recorder.endWithBoard(*finalBoard);
      }
      if (finalBoard && !loggedOutAsked && !hub->IsLoggedIn()) {
        code = 0;
        break;
      }
      if (recorder.ended() && endedAt < 0) {
        endedAt = now;
        chipsAtEnd = controller.getMyChips();
      }
      // The result's money push follows the last board; then the player logs out.
      if (!loggedOutAsked && endedAt >= 0 && (now - endedAt > 2000 || controller.getMyChips() != chipsAtEnd)) {
        loggedOutAsked = true;
        if (controller.getMyChips() != 0) Say(o, "Chips: " + std::to_string(controller.getMyChips()));
        controller.dologout();
      }
      if (loggedOutAsked && hub->IsLoggedOut()) {
        code = 0;
        break;
      }
      std::this_thread::sleep_for(frameSleep);
    }
    if (!recorder.touchError().empty()) {
      std::fprintf(stderr, "online_game: %s\n", recorder.touchError().c_str());
      code = 1;
    }
    if (!recorder.screenError().empty()) {
      std::fprintf(stderr, "online_game: %s\n", recorder.screenError().c_str());
      code = 1;
    }
    if (code != 0) {
      std::fprintf(stderr, recorder.ended() ? "online_game: the session did not end\n"
                                            : "online_game: the game did not end within %d s\n",
                   o.timeoutSeconds);
    }
    if (strip) {
      strip->flush();
      if (!strip->ok()) {
        std::fprintf(stderr, "online_game: %s\n", strip->error().c_str());
        code = 1;
      }
      Say(o, std::to_string(strip->written()) + " pictures in " + o.strip);
      strip.reset();
    }
    hub->Clear(false);
    delete g_mainApp;
    g_mainApp = nullptr;
    CJabber::destruct();
  }
  vistrel::Director::destroyInstance();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  fenn_tools::ShowLog(options.verbose);
  // Each line goes out as it is printed, also into a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  return Run(options);
}
