// Records a game (offline, or the player's view of an online table) as a
// list of events taken from what the table screen is handed and what the
// controller's model holds, plays the player's seat under a simple policy, and checks a recorded game against the table's
// rules. Used by the tests and the headless run.
#ifndef CLASSES_TESTING_OFFLINEGAMERECORDER_H_
#define CLASSES_TESTING_OFFLINEGAMERECORDER_H_

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Classes/testing/TableTouches.h"

class AppController;
class TarsuAnimations;
class TarsuGame;
namespace Tarsu_Jabber {
struct BetValueStruct;
struct ScoreBoardInfoStruct;
struct TarsuHandCardsReceivedStruct;
}  // namespace Tarsu_Jabber

namespace offline_testing {

// How the player's seat plays: passive (the server plays its missed bids
// and turns) or bid 3 and the first legal card.
enum class Policy { kPassive, kFirstLegal };

struct GameEvent {
  enum Kind { kDeal, kBid, kCard, kTrick, kScore, kEnd };
  Kind kind = kDeal;
  int round = 0;
  int trick = 0;
  int seat = 0;
  int card = 0;                          // base value
  std::optional<std::vector<int>> legal;  // on the player's own turn
  int bid = 0;
  int made = 0;
  double points = 0;
  double total = 0;
  int winner = 0;
  int dealer = 0;
  std::map<int, std::vector<int>> hands;  // seat index to cards (deal)
  std::vector<int> winners;               // seats (end): offline the player if the player won, online the game's
  std::vector<int> top;                   // seats with the highest total (end), offline and online alike
};

// One JSON object, the line format of the headless run.
std::string ToJson(const GameEvent& event);

// Installs itself as the table screen's animation observer while it lives.
// Main thread only.
class OfflineGameRecorder {
 public:
  OfflineGameRecorder(AppController& controller, Policy policy);
  ~OfflineGameRecorder();
  OfflineGameRecorder(const OfflineGameRecorder&) = delete;
  OfflineGameRecorder& operator=(const OfflineGameRecorder&) = delete;

  // Takes up the controller's current table (one resumed from the save
  // file): round, trick, cards on the table, and an action still owed.
  void startFromCurrentGame();
  // The player's action after a frame, as a person would tap it.
  void act();
  // Plays the player's bids and cards through the table screen by |touch|
  // (kNone: hands them to the controller): a bid is a tap on the bid
  // picker's button once the picker is open.
  void setTouch(TouchMode touch) { m_touch = touch; }
  // Empty while the screen agreed with the table: at each own turn the
  // undimmed hand cards were exactly the legal ones, and the card could be
  // touched and was played; at each bid the picker opened while the bid time
  // ran, and the table took the bid tapped on it. Otherwise what went wrong
  // first.
  const std::string& touchError() const { return m_touchError; }
  // Empty while the screen showed each own turn and bid as the table had
  // them, whatever the policy and touch mode: on every frame of an own turn
  // the lit hand cards were exactly the turn's legal ones, and no bid picker
  // was up once the round's bids were shown. Otherwise what went wrong first.
  const std::string& screenError() const { return m_screenError; }

  const std::vector<GameEvent>& events() const { return m_events; }
  bool ended() const { return m_ended; }
  // Ends the game with the final board |board| as the model holds it, for
  // a table whose screen will not show it (the session ended, or the board
  // was dropped unseen): its rows and the end are recorded unless the screen
  // showed them already.
  void endWithBoard(const Tarsu_Jabber::ScoreBoardInfoStruct& board);
  // The cards of the current trick that were on the table when the game was
  // taken up, as (seat, card) in play order.
  const std::vector<std::pair<int, int>>& resumedTrick() const { return m_resumedTrick; }
  // Seat names as the table holds them.
  const std::map<int, std::string>& names() const { return m_names; }
  // Called with each event as it is recorded.
  void setSink(std::function<void(const GameEvent&)> sink) { m_sink = std::move(sink); }

 private:
  void onAnimation(const TarsuAnimations& animation);
  // Before |animation| (already applied to |shown|): after a redraw of the
  // table the recorder's state is taken from the rebuilt table.
  void noticeRedraw(const TarsuAnimations& animation, const TarsuGame& shown);
  void record(GameEvent event);
  // The board's rows of its current round and, on the last board, the end.
  void recordBoard(const Tarsu_Jabber::ScoreBoardInfoStruct& board);
  void takeNames(const TarsuGame& game);
  // Plays the pending card by touch once the screen shows the turn.
  void playThroughScreen();
  // Taps the pending bid on the picker once the screen shows it.
  void bidThroughScreen();
  // The table's bids have been shown: the player's is the one tapped, or
  // the table bid for a player who had no picker to tap.
  void bidsShown(const Tarsu_Jabber::BetValueStruct& bids);
  // The bid owed on the hand |hand| (null: no bid time known).
  void bidDue(const Tarsu_Jabber::TarsuHandCardsReceivedStruct* hand);
  void touchFailed(const std::string& what);
  // Compares the screen with the own turn and the bids; see screenError().
  void checkScreen();
  // The seat of a player id of the current table (offline ids are seats).
  int seatOf(const std::string& player) const;

  AppController& m_controller;
  Policy m_policy;
  std::vector<GameEvent> m_events;
  std::map<int, std::string> m_names;
  std::function<void(const GameEvent&)> m_sink;
  int m_round = 1;
  int m_trick = 1;
  int m_dealer = 0;
  std::vector<int> m_legal;
  std::vector<std::pair<int, int>> m_resumedTrick;
  bool m_myTurn = false;
  bool m_pendingBid = false;
  std::optional<std::string> m_pendingCard;
  bool m_ended = false;
  // The view controller and its table count at the last item shown.
  const void* m_shownView = nullptr;
  int m_shownCount = 0;
  TouchMode m_touch = TouchMode::kNone;
  std::string m_touchError;
  std::string m_screenError;
  bool m_bidsIn = false;  // this round's bids were shown
  bool m_turnChecked = false;  // the undimmed cards of this turn were compared
  int m_touchWaits = 0;        // acts since the card became due, screen not ready
  // The bid by touch, on the clock (seconds since 1970): when it became due,
  // when the bid time ends, when the screen first showed the hand to bid on
  // (0: not yet), and the bid tapped this round.
  double m_bidDueAt = 0;
  double m_bidEndsAt = 0;
  double m_bidHandShownAt = 0;
  std::optional<int> m_touchedBid;
};

// The table's rules over a recorded game: one card per seat a trick in turn
// from the leader (seat 2 leads round 1, seat 3 round 2, then each trick's
// winner), every card held and legal, the legal cards offered, the trick
// winner, the score formula, the totals and the winners. Empty when the game
// holds; otherwise what is wrong.
std::string CheckGame(const std::vector<GameEvent>& events, Policy policy, int rounds = 2);

// The legal cards of |hand| on the trick |floor| (cards in play order).
std::vector<int> LegalCards(const std::vector<int>& hand, const std::vector<int>& floor);
// The seat that wins the trick of (seat, card) plays.
int TrickWinner(const std::vector<std::pair<int, int>>& plays);

}  // namespace offline_testing

#endif  // CLASSES_TESTING_OFFLINEGAMERECORDER_H_
