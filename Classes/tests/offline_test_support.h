// Shared helpers of the offline game's tests: card names, saved-table
// records and an engine with a controller on the virtual clock.
#ifndef CLASSES_TESTS_OFFLINE_TEST_SUPPORT_H_
#define CLASSES_TESTS_OFFLINE_TEST_SUPPORT_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/AppController.h"
#include "Classes/CardUtils.h"
#include "Classes/TarsuJabberRecords.h"
#include "Classes/testing/HeadlessGame.h"
#include "platform/engine/director.h"
#include "platform/engine/testing/engine_test_support.h"

namespace offline_test {

// "SA" (Ace of spades), "HQ", "D10", "C2" to the card's base-value text.
inline std::string C(const std::string& name) {
  const char suit = name[0];
  const std::string rank = name.substr(1);
  int value = 0;
  if (rank == "A") value = 1;
  else if (rank == "J") value = 11;
  else if (rank == "Q") value = 12;
  else if (rank == "K") value = 13;
  else value = std::stoi(rank);
  const int suitCode = suit == 'C' ? 1 : suit == 'D' ? 2 : suit == 'H' ? 3 : 4;
  return std::to_string(CardUtils::ConvertCardInfoToIntValue(static_cast<CardValue>(value),
                                                             static_cast<CardSuit>(suitCode)));
}

inline std::vector<std::string> Cards(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& name : names) out.push_back(C(name));
  return out;
}

// A saved table at |step| with the given hands (seat 1 first), the cards on
// the table (seat index to card name) and the trick's first card.
inline std::unique_ptr<Tarsu_Jabber::TableInfoStruct> SavedTable(
    const std::string& step, const std::vector<std::vector<std::string>>& hands,
    const std::map<int, std::string>& floor = {}, const std::string& lead = "") {
  auto table = std::make_unique<Tarsu_Jabber::TableInfoStruct>();
  table->from = "offline";
  table->max_rounds = 2;
  table->maxplayers = "4";
  table->tablestate = step;
  table->game_state = 7;
  for (int k = 0; k < 4; ++k) {
    auto seat = std::make_shared<Tarsu_Jabber::SeatInfoStruct>();
    seat->index = k + 1;
    seat->player = std::to_string(k + 1);
    seat->name = k == 0 ? "You" : "Bot " + std::to_string(k + 1);
    if (k < static_cast<int>(hands.size())) seat->cards = Cards(hands[k]);
    table->seats.push_back(seat);
    table->bids.seats.push_back(seat);
  }
  table->hand.card_list = table->seats[0]->cards;
  table->hand.round_no = 1;
  for (const auto& [seat, card] : floor) table->floor_cards[seat] = C(card);
  if (!lead.empty()) table->suit_card = C(lead);
  return table;
}

// A fresh engine on the virtual clock with a controller, stepped in frames
// of one second (the offline server ticks once a second).
class OfflineFixture {
 public:
  OfflineFixture() : controller_(std::make_unique<AppController>()) {}
  ~OfflineFixture() { controller_.reset(); }

  AppController& controller() { return *controller_; }
  // Ends the controller and the director and makes a new controller, as the
  // next launch of the app (the writable directory stays).
  AppController& relaunch() {
    controller_.reset();
    vistrel::Director::destroyInstance();
    controller_ = std::make_unique<AppController>();
    return *controller_;
  }
  vistrel::testing::ScopedEngine& engine() { return engine_; }
  // Advances the clock by one second and runs one frame.
  void tick() {
    engine_.clock().AdvanceTimeSeconds(1);
    vistrel::Director::getInstance()->mainLoop();
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) tick();
  }
  // Ticks, letting |recorder| act after each, until the offline game is over
  // and shown, or |limit| ticks have passed. Returns the ticks run.
  template <class Recorder>
  int playToEnd(Recorder& recorder, int limit = 5000) {
    int n = 0;
    // Until the game is over and the table screen has shown every item.
    while (offline_testing::TableBusy(*controller_) && n < limit) {
      tick();
      recorder.act();
      ++n;
    }
    return n;
  }
  // Moves the wall clock, which seeds the shuffle and the computer players'
  // leads.
  void seed(int64_t n) {
    engine_.clock().SetWallClockMicros(1767225600LL * 1000000 + n * 1000003);
  }

 private:
  vistrel::testing::ScopedEngine engine_;
  std::unique_ptr<AppController> controller_;
};

}  // namespace offline_test

#endif  // CLASSES_TESTS_OFFLINE_TEST_SUPPORT_H_
