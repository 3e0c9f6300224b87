// offline_game: plays one whole offline game headless on the virtual clock,
// through the real controller, table model and offline table server, and
// prints it for a person or as JSON lines.
//
//   offline_game [--json] [--policy passive|first-legal] [--seed N]
//                [--save-at STEP --dir DIR] [--dir DIR]
//
// The events are what the table screen is handed (the animations the model
// makes from the records it receives) and what the model holds; the seat of
// the player either stays passive (the server plays its missed bids and
// turns) or bids 3 and plays the first legal card.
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
#include "Classes/testing/OfflineGameRecorder.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/scene.h"
#include "talk/base/timeutils.h"

namespace {

using offline_testing::GameEvent;
using offline_testing::OfflineGameRecorder;
using offline_testing::Policy;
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
};

void Usage() {
  std::fprintf(stderr,
               "usage: offline_game [--json] [--policy passive|first-legal] [--seed N]\n"
               "                    [--save-at STEP] [--dir DIR]\n");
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
    } else if (arg == "--policy" && hasValue) {
      const std::string value = argv[++i];
      if (value == "passive") {
        options.policy = Policy::kPassive;
      } else if (value == "first-legal") {
        options.policy = Policy::kFirstLegal;
      } else {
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
    } else {
      std::fprintf(stderr, "offline_game: unexpected argument \"%s\"\n", arg.c_str());
      return false;
    }
  }
  if (options.saveAt > 0 && options.dir.empty()) {
    std::fprintf(stderr, "offline_game: --save-at needs --dir\n");
    return false;
  }
  return true;
}

std::string CardName(int card) {
  if (card < 1 || card > 52) return "?";
  static const char* const kRanks[] = {"A", "2", "3", "4", "5", "6", "7",
                                       "8", "9", "10", "J", "Q", "K"};
  static const char* const kSuits[] = {"\u2663", "\u2666", "\u2665", "\u2660"};
  return std::string(kRanks[(card - 1) % 13]) + kSuits[(card - 1) / 13];
}

// Prints the recorded events for a person.
class HumanPrinter {
 public:
  explicit HumanPrinter(const OfflineGameRecorder& recorder) : recorder_(recorder) {}

  // Takes up the cards already on the table of a resumed game.
  void resume() {
    for (const auto& [seat, card] : recorder_.resumedTrick()) {
      trick_ += (trick_.empty() ? "" : ", ") + name(seat) + " " + CardName(card);
    }
  }

  void print(const GameEvent& e) {
    switch (e.kind) {
      case GameEvent::kDeal:
        std::printf("== Round %d (dealer: %s) ==\n", e.round, name(e.dealer).c_str());
        for (const auto& [seat, cards] : e.hands) {
          std::string line;
          for (int card : cards) line += " " + CardName(card);
          std::printf("%-6s:%s\n", name(seat).c_str(), line.c_str());
        }
        break;
      case GameEvent::kBid:
        bids_ += (bids_.empty() ? "Bids: " : ", ") + name(e.seat) + " " + std::to_string(e.bid);
        if (e.seat == 4) {
          std::printf("%s\n", bids_.c_str());
          bids_.clear();
        }
        break;
      case GameEvent::kCard:
        trick_ += (trick_.empty() ? "" : ", ") + name(e.seat) + " " + CardName(e.card);
        break;
      case GameEvent::kTrick:
        std::printf("Trick %d: %s -> %s\n", e.trick, trick_.c_str(), name(e.winner).c_str());
        trick_.clear();
        break;
      case GameEvent::kScore:
        if (e.seat == 1) {
          std::printf("Scoreboard after round %d:\n  %-6s %4s %5s %7s %7s\n", e.round, "seat",
                      "bid", "made", "points", "total");
        }
        std::printf("  %-6s %4d %5d %7.1f %7.1f\n", name(e.seat).c_str(), e.bid, e.made, e.points,
                    e.total);
        break;
      case GameEvent::kEnd:
        if (e.winners.empty()) {
          std::printf("Winner: %s (the player did not win)\n", name(e.winner).c_str());
        } else {
          std::printf("Winner: %s\n", name(e.winners.front()).c_str());
        }
        break;
    }
  }

 private:
  std::string name(int seat) const {
    auto it = recorder_.names().find(seat);
    return it == recorder_.names().end() ? "seat " + std::to_string(seat) : it->second;
  }

  const OfflineGameRecorder& recorder_;
  std::string bids_;
  std::string trick_;
};

// A temporary writable directory, removed at the end, for runs without --dir.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/offline_game-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TemporaryDirectory() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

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

  int result = 0;
  {
    AppController controller;
    OfflineGameRecorder recorder(controller, options.policy);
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
      // The table is not drawn here: an empty scene takes the splash's place,
      // as the table screen would, so that no first screen is chosen.
      vistrel::Director::getInstance()->replaceScene(vistrel::Scene::create());
      controller.playOffline();
    }

    vistrel::Director* director = vistrel::Director::getInstance();
    int seconds = 0;
    while (controller.getCurrentGame() && seconds < kMaxSeconds) {
      clock.AdvanceTimeSeconds(1);
      director->mainLoop();
      ++seconds;
      recorder.act();
      auto* server = dynamic_cast<Generator*>(controller.getCurrentGame());
      if (options.saveAt > 0 && server && server->getStepCount() >= options.saveAt) {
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
    if (controller.getCurrentGame() && options.saveAt <= 0) {
      std::fprintf(stderr, "offline_game: the game did not end within %d s\n", kMaxSeconds);
      result = 1;
    } else if (!controller.getCurrentGame() && !recorder.ended()) {
      std::fprintf(stderr, "offline_game: the game ended without a final scoreboard\n");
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
  return Run(options);
}
