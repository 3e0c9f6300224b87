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
#include "Classes/CardUtils.h"
#include "Classes/Generator.h"
#include "Classes/JsonReadAndWrite.h"
#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "platform/engine/director.h"
#include "platform/engine/file_utils.h"
#include "talk/base/timeutils.h"

namespace {

using namespace Tarsu_Jabber;

// The virtual wall clock starts here; the seed moves it, which fixes the
// shuffle and the computer players' random leads.
constexpr int64_t kWallStartMicros = 1767225600LL * talk_base::kNumMicrosecsPerSec;
constexpr int64_t kMicrosPerSeed = 1000003;
// A whole game takes a few hundred seconds; this bounds a game that hangs.
constexpr int kMaxSeconds = 100000;

enum class Policy { kPassive, kFirstLegal };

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

int CardValueOf(const std::string& text) { return std::atoi(text.c_str()); }

std::string CardName(const std::string& text) {
  std::string copy = text;
  CardValue value;
  CardSuit suit;
  if (CardUtils::ConvertCardInfoFromString(copy, value, suit) == 0) return "?";
  static const char* const kRanks[] = {"", "A", "2", "3", "4", "5", "6", "7",
                                       "8", "9", "10", "J", "Q", "K"};
  static const char* const kSuits[] = {"", "\u2663", "\u2666", "\u2665", "\u2660"};
  return std::string(kRanks[value]) + kSuits[suit];
}

std::string Number(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

std::string JsonCards(const std::vector<std::string>& cards) {
  std::string out = "[";
  for (size_t k = 0; k < cards.size(); ++k) {
    if (k) out += ",";
    out += std::to_string(CardValueOf(cards[k]));
  }
  return out + "]";
}

// Turns what the table screen is handed into the printed game, and decides
// the player's actions under the policy.
class GameObserver {
 public:
  GameObserver(const Options& options, AppController& controller)
      : options_(options), controller_(controller) {}

  // Takes up a table that was resumed from the save file.
  void startFrom(const TarsuGame& game) {
    seats_.clear();
    for (const SeatRow& seat : game.getSeats()) seats_[seat->index] = seat->name;
    auto* server = dynamic_cast<const Generator*>(&game);
    if (!server) return;
    round_ = server->getRound();
    int tricks = 0;
    for (const SeatRow& seat : game.getSeats()) tricks += seat->hand_count;
    trick_ = server->getNextState() == GENERATOR_START_GAME ? 1 : tricks + 1;
    for (const auto& [seat, card] : game.getMapOfPlayerAndCard()) trickCards_.push_back({seat, card});
    if (const TurnReceivedStruct* turn = game.getTurnInfo(); turn && turn->playerindex == 1) {
      legal_ = turn->card_list;
    }
    if (!options_.json) std::printf("Resumed round %d, trick %d\n", round_, trick_);
    const GeneratorState step = server->getNextState();
    if (step == GENERATOR_BID_MISSED) pendingBid_ = true;
    if ((step == GENERATOR_THROW_CARD || step == GENERATOR_TURN_MISSED) && !legal_.empty()) {
      pendingCard_ = legal_.front();
    }
  }

  void onAnimation(const TarsuAnimations& animation) {
    switch (animation.getEvent()) {
      case ANIM_DEALER:
        if (auto* dealer = animation.getItemAs<DealerInfoStruct>()) dealer_ = dealer->dealer;
        break;
      case ANIM_DEAL_HAND:
        if (auto* hand = animation.getItemAs<TarsuHandCardsReceivedStruct>()) onDeal(*hand);
        break;
      case ANIM_BIDS:
        if (auto* bids = animation.getItemAs<BetValueStruct>()) onBids(*bids);
        break;
      case ANIM_MY_TURN:
        if (auto* turn = animation.getItemAs<TurnReceivedStruct>()) {
          legal_ = turn->card_list;
          if (!legal_.empty()) pendingCard_ = legal_.front();
        }
        break;
      case ANIM_CARD_PLAYED:
        if (auto* card = animation.getItemAs<TableCardReceivedStruct>()) onCard(*card);
        break;
      case ANIM_TRICK_WINNER:
        if (auto* winner = animation.getItemAs<TableCardReceivedStruct>()) onTrick(*winner);
        break;
      case ANIM_SCOREBOARD:
        if (auto* board = animation.getItemAs<ScoreBoardInfoStruct>()) onScoreBoard(*board);
        break;
      default:
        break;
    }
  }

  // The player's action after a frame, as a person would tap it.
  void act() {
    if (options_.policy != Policy::kFirstLegal) {
      pendingBid_ = false;
      pendingCard_.reset();
      return;
    }
    if (pendingBid_) {
      pendingBid_ = false;
      controller_.SendBid(3);
    }
    if (pendingCard_) {
      const std::string card = *pendingCard_;
      pendingCard_.reset();
      controller_.ThrowCard(card);
    }
  }

  bool ended() const { return ended_; }

 private:
  std::string name(int seat) const {
    auto it = seats_.find(seat);
    return it == seats_.end() ? "seat " + std::to_string(seat) : it->second;
  }

  void onDeal(const TarsuHandCardsReceivedStruct& hand) {
    round_ = hand.round_no;
    trick_ = 1;
    trickCards_.clear();
    const TarsuGame* game = controller_.getCurrentGame();
    if (!game) return;
    seats_.clear();
    for (const SeatRow& seat : game->getSeats()) seats_[seat->index] = seat->name;
    pendingBid_ = true;
    if (options_.json) {
      std::string line = "{\"event\":\"deal\",\"round\":" + std::to_string(round_) + ",\"hands\":{";
      bool first = true;
      for (const SeatRow& seat : game->getSeats()) {
        if (!first) line += ",";
        first = false;
        line += "\"" + std::to_string(seat->index) + "\":" + JsonCards(seat->cards);
      }
      std::printf("%s}}\n", line.c_str());
      return;
    }
    std::printf("== Round %d (dealer: %s) ==\n", round_, name(std::atoi(dealer_.c_str())).c_str());
    for (const SeatRow& seat : game->getSeats()) {
      std::string cards;
      for (const std::string& card : seat->cards) cards += " " + CardName(card);
      std::printf("%-6s:%s\n", seat->name.c_str(), cards.c_str());
    }
  }

  void onBids(const BetValueStruct& bids) {
    std::string line = "Bids:";
    for (const SeatRow& seat : bids.seats) {
      if (options_.json) {
        std::printf("{\"event\":\"bid\",\"round\":%d,\"seat\":%d,\"bid\":%d}\n", round_, seat->index,
                    seat->bid);
      } else {
        line += " " + seat->name + " " + std::to_string(seat->bid) + ",";
      }
    }
    if (!options_.json) {
      line.pop_back();
      std::printf("%s\n", line.c_str());
    }
  }

  void onCard(const TableCardReceivedStruct& card) {
    trickCards_.push_back({card.index, card.card});
    const bool mine = card.index == 1;
    if (options_.json) {
      std::string line = "{\"event\":\"card\",\"round\":" + std::to_string(round_) +
                         ",\"trick\":" + std::to_string(trick_) +
                         ",\"seat\":" + std::to_string(card.index) +
                         ",\"card\":" + std::to_string(CardValueOf(card.card));
      if (mine) line += ",\"legal\":" + JsonCards(legal_);
      std::printf("%s}\n", line.c_str());
    }
    if (mine) {
      legal_.clear();
      pendingCard_.reset();
    }
  }

  void onTrick(const TableCardReceivedStruct& winner) {
    if (options_.json) {
      std::printf("{\"event\":\"trick\",\"round\":%d,\"trick\":%d,\"winner\":%d}\n", round_, trick_,
                  winner.index);
    } else {
      std::string line = "Trick " + std::to_string(trick_) + ":";
      for (const auto& [seat, card] : trickCards_) line += " " + name(seat) + " " + CardName(card) + ",";
      line.pop_back();
      std::printf("%s -> %s\n", line.c_str(), name(winner.index).c_str());
    }
    trickCards_.clear();
    ++trick_;
  }

  void onScoreBoard(const ScoreBoardInfoStruct& board) {
    auto rows = board.rounds.find(board.current_round);
    if (rows != board.rounds.end()) {
      if (!options_.json) {
        std::printf("Scoreboard after round %d:\n  %-6s %4s %5s %7s %7s\n", board.current_round,
                    "seat", "bid", "made", "points", "total");
      }
      for (const SeatRow& row : rows->second) {
        if (options_.json) {
          std::printf(
              "{\"event\":\"score\",\"round\":%d,\"seat\":%d,\"bid\":%d,\"made\":%d,\"points\":%s,"
              "\"total\":%s}\n",
              board.current_round, row->index, row->bid, row->hand_count,
              Number(row->score).c_str(), Number(row->total_score).c_str());
        } else {
          std::printf("  %-6s %4d %5d %7.1f %7.1f\n", row->name.c_str(), row->bid, row->hand_count,
                      row->score, row->total_score);
        }
      }
    }
    if (!board.show_winners) return;
    ended_ = true;
    if (options_.json) {
      std::string winners;
      for (const std::string& id : board.game_winners) {
        winners += (winners.empty() ? "" : ",") + std::to_string(std::atoi(id.c_str()));
      }
      std::printf("{\"event\":\"end\",\"winners\":[%s]}\n", winners.c_str());
      return;
    }
    if (board.game_winners.empty()) {
      std::printf("Winner: %s (the player did not win)\n", name(std::atoi(board.crown.c_str())).c_str());
    } else {
      std::printf("Winner: %s\n", name(std::atoi(board.game_winners.front().c_str())).c_str());
    }
  }

  const Options& options_;
  AppController& controller_;
  std::map<int, std::string> seats_;
  std::string dealer_;
  int round_ = 1;
  int trick_ = 1;
  std::vector<std::pair<int, std::string>> trickCards_;
  std::vector<std::string> legal_;
  bool pendingBid_ = false;
  std::optional<std::string> pendingCard_;
  bool ended_ = false;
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

  int result = 0;
  {
    AppController controller;
    GameObserver observer(options, controller);
    TarsuViewController::setAnimationObserver(
        [&observer](const TarsuAnimations& animation, const TarsuGame&) {
          observer.onAnimation(animation);
        });
    controller.applicationDidFinishLaunching();
    if (controller.getCurrentGame()) {
      observer.startFrom(*controller.getCurrentGame());
    } else {
      controller.playOffline();
    }

    vistrel::Director* director = vistrel::Director::getInstance();
    int seconds = 0;
    while (controller.getCurrentGame() && seconds < kMaxSeconds) {
      clock.AdvanceTimeSeconds(1);
      director->mainLoop();
      ++seconds;
      observer.act();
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
    } else if (!controller.getCurrentGame() && !observer.ended()) {
      std::fprintf(stderr, "offline_game: the game ended without a final scoreboard\n");
      result = 1;
    }
    TarsuViewController::setAnimationObserver(nullptr);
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
