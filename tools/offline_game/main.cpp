// offline_game: plays one whole offline game headless on the virtual clock,
// through the real controller, table model and offline table server, and
// prints it for a person or as JSON lines.
//
//   offline_game [--json] [--policy passive|first-legal] [--seed N]
//                [--save-at STEP --dir DIR] [--dir DIR] [--touch tap|drag] [--verbose]
//
// The events are what the table screen shows (the animations the model makes
// from the records it receives, as the table layer shows them one by one)
// and what the model holds; the seat of
// the player either stays passive (the server plays its missed bids and
// turns) or bids 3 and plays the first legal card, handed to the controller
// or, with --touch, played through the table screen by synthetic touches.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/Generator.h"
#include "Classes/JsonReadAndWrite.h"
#include "Classes/TarsuViewController.h"
#include "Classes/testing/HeadlessGame.h"
#include "Classes/testing/TemporaryDirectory.h"
#include "Classes/testing/OfflineGameRecorder.h"
#include "platform/engine/director.h"
#include "platform/android/storage/ProtectedStorage.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/scene.h"
#include "talk/base/timeutils.h"
#include "tools/program_log.h"

namespace {

using offline_testing::GameEvent;
using offline_testing::HumanPrinter;
using offline_testing::OfflineGameRecorder;
using offline_testing::Policy;
using offline_testing::TemporaryDirectory;
using offline_testing::ToJson;

// The virtual wall clock starts here; the seed moves it, which fixes the
// shuffle and the computer players' random leads.
constexpr int64_t kWallStartMicros = 1767225600LL * talk_base::kNumMicrosecsPerSec;
constexpr int64_t kMicrosPerSeed = 1000003;
// A whole game takes a few hundred seconds; this bounds a game that hangs.
constexpr int kMaxSeconds = 100000;

struct Options {
  bool json = false;
  Policy policy = Policy::kPassive;
  std::optional<uint32_t> seed;
  int saveAt = -1;
  std::string dir;
  offline_testing::TouchMode touch = offline_testing::TouchMode::kNone;
  bool verbose = false;
};

void Usage() {
  std::fprintf(stderr,
               "usage: offline_game [--json] [--policy passive|first-legal] [--seed N]\n"
               "                    [--save-at STEP] [--dir DIR] [--touch tap|drag] [--verbose]\n"
               "--verbose shows every log line, not only warnings and errors.\n");
}

bool ParseNumber(const char* text, long long low, long long high, long long& out) {
  const std::string s = text;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out >= low && out <= high;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    long long number = 0;
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--policy" && hasValue) {
      const std::string value = argv[++i];
      if (!offline_testing::ParsePolicy(value, &options.policy)) {
        std::fprintf(stderr, "offline_game: unknown policy \"%s\"\n", value.c_str());
        return false;
      }
    } else if (arg == "--seed" && hasValue) {
      if (!ParseNumber(argv[++i], 0, UINT32_MAX, number)) {
        std::fprintf(stderr, "offline_game: --seed takes a number from 0 to %u\n", UINT32_MAX);
        return false;
      }
      options.seed = static_cast<uint32_t>(number);
    } else if (arg == "--save-at" && hasValue) {
      if (!ParseNumber(argv[++i], 1, 1000000, number)) {
        std::fprintf(stderr, "offline_game: --save-at takes a step count of 1 or more\n");
        return false;
      }
      options.saveAt = static_cast<int>(number);
    } else if (arg == "--dir" && hasValue) {
      options.dir = argv[++i];
    } else if (arg == "--touch" && hasValue) {
      const std::string value = argv[++i];
      if (!offline_testing::ParseTouch(value, &options.touch)) {
        std::fprintf(stderr, "offline_game: --touch takes tap or drag, not \"%s\"\n", value.c_str());
        return false;
      }
    } else {
      std::fprintf(stderr, "offline_game: unexpected argument \"%s\"\n", arg.c_str());
      return false;
    }
  }
  if (options.touch != offline_testing::TouchMode::kNone && options.policy != Policy::kFirstLegal) {
    std::fprintf(stderr, "offline_game: --touch plays the first legal card: it needs --policy first-legal\n");
    return false;
  }
  if (options.saveAt > 0 && options.dir.empty()) {
    std::fprintf(stderr, "offline_game: --save-at needs --dir\n");
    return false;
  }
  return true;
}

int Run(const Options& options) {
  const uint32_t seed = options.seed ? *options.seed : std::random_device()();
  if (!options.json) std::printf("Seed %u\n", seed);

  std::unique_ptr<TemporaryDirectory> temporary;
  std::string dir = options.dir;
  if (dir.empty()) {
    temporary = std::make_unique<TemporaryDirectory>();
    dir = temporary->path();
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (dir.empty() || !std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "offline_game: cannot use the directory \"%s\"\n", dir.c_str());
    return 1;
  }
  if (dir.back() != '/') dir += '/';

  talk_base::ScopedFakeClock clock;
  clock.SetWallClockMicros(kWallStartMicros + static_cast<int64_t>(seed) * kMicrosPerSeed);
  vistrel::FileUtils::getInstance()->setWritablePath(dir);
  // The app's bundled resources are the placeholder asset pack.
  vistrel::FileUtils::getInstance()->setDefaultResourceRootPath(FENN_ASSET_DIR);
  // The ids the app keeps, as on the desktop.
  fenn::android::ProtectedStorage::getInstance()->setDirectory(dir + "protected");

  int result = 0;
  {
    AppController controller;
    OfflineGameRecorder recorder(controller, options.policy);
    recorder.setTouch(options.touch);
    HumanPrinter printer(recorder);
    recorder.setSink([&](const GameEvent& event) {
      if (options.json) {
        std::printf("%s\n", ToJson(event).c_str());
      } else {
        printer.print(event);
      }
    });
    controller.applicationDidFinishLaunching();
    if (controller.getCurrentGame()) {
      recorder.startFromCurrentGame();
      printer.resume();
      // A save that was refused leaves a fresh game in its place.
      auto* server = dynamic_cast<Generator*>(controller.getCurrentGame());
      if (!options.json) {
        std::printf(server && server->wasResumed()
                        ? "Resumed the saved game\n"
                        : "The saved game could not be resumed; a fresh game starts\n");
      }
    } else {
      // The offline table's scene takes the splash's place.
      controller.playOffline();
    }

    // The table screen shows the game: frames of 1/60 s while its actions
    // run, of a second while nothing moves, until the game is over and the
    // screen has shown every item.
    vistrel::Director* director = vistrel::Director::getInstance();
    double seconds = 0;
    while (offline_testing::TableBusy(controller) && seconds < kMaxSeconds) {
      const double step = offline_testing::NextFrameSeconds();
      clock.AdvanceTimeSeconds(step);
      director->mainLoop();
      seconds += step;
      recorder.act();
      auto* server = dynamic_cast<Generator*>(controller.getCurrentGame());
      if (options.saveAt > 0 && server && server->getStepCount() >= options.saveAt) {
        // The screen lags behind the server by its holds: with the server
        // stopped, it shows what the server has sent before the game is
        // saved, so that the resumed run goes on from there.
        director->getScheduler()->pauseTarget(server);
        while (controller.getViewController() && controller.getViewController()->getQueuedCount() > 0 &&
               seconds < kMaxSeconds) {
          const double frame = offline_testing::NextFrameSeconds();
          clock.AdvanceTimeSeconds(frame);
          director->mainLoop();
          seconds += frame;
        }
        director->getScheduler()->resumeTarget(server);
        controller.applicationDidEnterBackground();
        if (!std::filesystem::exists(JsonReadAndWrite::getFilePath())) {
          std::fprintf(stderr, "offline_game: the game was not saved\n");
          result = 1;
        } else if (!options.json) {
          std::printf("Saved after %d steps to %s\n", server->getStepCount(),
                      JsonReadAndWrite::getFilePath().c_str());
        }
        break;
      }
    }
    if (offline_testing::TableBusy(controller) && options.saveAt <= 0) {
      std::fprintf(stderr, "offline_game: the game did not end within %d s\n", kMaxSeconds);
      result = 1;
    } else if (!controller.getCurrentGame() && !recorder.ended()) {
      std::fprintf(stderr, "offline_game: the game ended without a final scoreboard\n");
      result = 1;
    }
    if (!recorder.touchError().empty()) {
      std::fprintf(stderr, "offline_game: %s\n", recorder.touchError().c_str());
      result = 1;
    }
  }
  vistrel::Director::destroyInstance();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    Usage();
    return 2;
  }
  fenn_tools::ShowLog(options.verbose);
  return Run(options);
}
