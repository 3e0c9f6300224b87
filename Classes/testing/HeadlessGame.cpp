// The headless game programs' policy names and printer.
#include "Classes/testing/HeadlessGame.h"

#include <cstdio>

#include "Classes/AppController.h"
#include "Classes/TarsuViewController.h"
#include "platform/engine/action_manager.h"
#include "platform/engine/director.h"

namespace offline_testing {

// Tells a headless run when the table is done and how long a frame lasts, and turns recorded
// events into lines of text. The printer gathers the bids and the cards of a trick in two strings
// while events arrive, and prints and clears one when seat 4 has bid and the other when the
// trick's winner is known. Events must therefore come in the order they were recorded. Seat names
// are looked up in the recorder at print time, so the recorder must outlive the printer.
bool TableBusy(const AppController& controller) {
  if (controller.getCurrentGame()) return true;
  const TarsuViewController* view = controller.getViewController();
  // Items can still be queued once the game object is gone, so a missing game alone does not end
  // the run.
  return view && view->getQueuedCount() > 0;
}

double NextFrameSeconds(double idle) {
  vistrel::Director* director = vistrel::Director::getInstance();
  return director->getActionManager()->getNumberOfRunningActions() > 0 ? 1.0 / 60 : idle;
}

bool ParsePolicy(const std::string& text, Policy* policy) {
  if (text == "passive") {
    *policy = Policy::kPassive;
  } else if (text == "first-legal") {
    *policy = Policy::kFirstLegal;
  } else {
    return false;
  }
  return true;
}

std::string CardName(int card) {
  if (card < 1 || card > 52) return "?";
  static const char* const kRanks[] = {"A", "2", "3", "4", "5", "6", "7",
                                       "8", "9", "10", "J", "Q", "K"};
  static const char* const kSuits[] = {"\u2663", "\u2666", "\u2665", "\u2660"};
  // Cards count through a suit before the next begins: 27 gives 26 % 13 = 0 and 26 / 13 = 2, the
  // ace of hearts.
  return std::string(kRanks[(card - 1) % 13]) + kSuits[(card - 1) / 13];
}

void HumanPrinter::resume() {
  for (const auto& [seat, card] : recorder_.resumedTrick()) {
    // Later card events append to the same string, so the line of a resumed trick still lists the
    // cards played before.
    trick_ += (trick_.empty() ? "" : ", ") + name(seat) + " " + CardName(card);
  }
}

void HumanPrinter::print(const GameEvent& e) {
  switch (e.kind) {
    case GameEvent::kDeal:
      // An online table names no dealer.
      if (e.dealer > 0) {
        std::printf("== Round %d (dealer: %s) ==\n", e.round, name(e.dealer).c_str());
      } else {
        std::printf("== Round %d ==\n", e.round);
      }
      for (const auto& [seat, cards] : e.hands) {
        std::string line;
        for (int card : cards) line += " " + CardName(card);
        std::printf("%-6s:%s\n", name(seat).c_str(), line.c_str());
      }
      break;
    case GameEvent::kBid:
      bids_ += (bids_.empty() ? "Bids: " : ", ") + name(e.seat) + " " + std::to_string(e.bid);
      // The line is printed on seat 4's bid, which must be the last of the round to arrive.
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
      // Seat 1's row brings the heading with it, so it has to come first.
      if (e.seat == 1) {
        std::printf("Scoreboard after round %d:\n  %-6s %4s %5s %7s %7s\n", e.round, "seat", "bid",
                    "made", "points", "total");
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
  std::fflush(stdout);
}

std::string HumanPrinter::name(int seat) const {
  auto it = recorder_.names().find(seat);
  return it == recorder_.names().end() ? "seat " + std::to_string(seat) : it->second;
}

}  // namespace offline_testing
