// Recording, playing and checking an offline game.
#include "Classes/testing/OfflineGameRecorder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "Classes/AppController.h"
#include "Classes/GamePlayLayer.h"
#include "Classes/Generator.h"
#include "Classes/MainApp.h"
#include "Classes/TarsuAnimations.h"
#include "Classes/TarsuCard.h"
#include "Classes/TarsuGame.h"
#include "Classes/TarsuViewController.h"
#include "Classes/testing/BidTouch.h"

namespace offline_testing {

using namespace Tarsu_Jabber;

namespace {

// Records a game from the animations that reach the table screen, plays the policy's moves in it,
// and checks the recorded events against the rules. The arrival observer updates round, trick and
// turn and marks a bid or a card as pending; act, meant to run once a frame, then sends the
// pending move to the controller or taps it on the screen. CheckGame needs only the list of events
// and replays it with LegalCards and TrickWinner. Cards are numbers from 1 to 52, thirteen to a
// suit, with spades as suit 4.
int Card(const std::string& text) { return std::atoi(text.c_str()); }

std::vector<int> CardsOf(const std::vector<std::string>& texts) {
  std::vector<int> cards;
  for (const std::string& text : texts) cards.push_back(Card(text));
  return cards;
}

std::string Number(double value) {
  char buffer[64];
  // to_chars writes the shortest text that reads back as the same double, whatever the locale: 3.2
  // stays 3.2. It adds no terminating zero, so the string is built from the end pointer.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

std::string List(const std::vector<int>& values) {
  std::string out = "[";
  for (size_t k = 0; k < values.size(); ++k) out += (k ? "," : "") + std::to_string(values[k]);
  return out + "]";
}

// Card 39 gives 38 / 13 + 1 = 3 and card 40 gives 39 / 13 + 1 = 4, the first spade.
int Suit(int card) { return (card - 1) / 13 + 1; }
int Value(int card) { return (card - 1) % 13 + 1; }
// The ace has value 1 but beats the king, so its rank only has to lie above 13.
int Rank(int card) { return Value(card) == 1 ? 2000 : Value(card); }
constexpr int kSpade = 4;

// The policy's bid.
constexpr int kBid = 3;
// Seconds on the clock, not frames: the programs' frames are 1/60 s to a
// second of the virtual clock offline and a few milliseconds of real time
// online, and the deal takes seconds either way. The picker opens a frame
// after the dealt hand is drawn; the deal is drawn within its own run.
constexpr double kPickerPatience = 5;
constexpr double kDealPatience = 60;
// A hand drawn this close to the end of the bid time may get its picker
// only once the time is up.
constexpr double kPickerGrace = 1;

}  // namespace

// The text is put together by hand without escaping, which works because the values are numbers
// and lists of numbers.
std::string ToJson(const GameEvent& e) {
  const std::string round = "\"round\":" + std::to_string(e.round);
  switch (e.kind) {
    case GameEvent::kDeal: {
      std::string hands;
      for (const auto& [seat, cards] : e.hands) {
        hands += (hands.empty() ? "\"" : ",\"") + std::to_string(seat) + "\":" + List(cards);
      }
      return "{\"event\":\"deal\"," + round + ",\"hands\":{" + hands + "}}";
    }
    case GameEvent::kBid:
      return "{\"event\":\"bid\"," + round + ",\"seat\":" + std::to_string(e.seat) +
             ",\"bid\":" + std::to_string(e.bid) + "}";
    case GameEvent::kCard:
      // The legal cards appear only for a card played on the player's own turn, so a reader must
      // accept events without them.
      return "{\"event\":\"card\"," + round + ",\"trick\":" + std::to_string(e.trick) +
             ",\"seat\":" + std::to_string(e.seat) + ",\"card\":" + std::to_string(e.card) +
             (e.legal ? ",\"legal\":" + List(*e.legal) : "") + "}";
    case GameEvent::kTrick:
      return "{\"event\":\"trick\"," + round + ",\"trick\":" + std::to_string(e.trick) +
             ",\"winner\":" + std::to_string(e.winner) + "}";
    case GameEvent::kScore:
      return "{\"event\":\"score\"," + round + ",\"seat\":" + std::to_string(e.seat) +
             ",\"bid\":" + std::to_string(e.bid) + ",\"made\":" + std::to_string(e.made) +
             ",\"points\":" + Number(e.points) + ",\"total\":" + Number(e.total) + "}";
    case GameEvent::kEnd:
      return "{\"event\":\"end\",\"winners\":" + List(e.winners) + ",\"top\":" + List(e.top) + "}";
  }
  return "{}";
}

// --- recording -------------------------------------------------------------

OfflineGameRecorder::OfflineGameRecorder(AppController& controller, Policy policy)
    : m_controller(controller), m_policy(policy) {
  // The observer is set on the class and not on one view controller, so recording goes on when the
  // controller makes a new view. It captures this recorder, which must not be moved or copied
  // while it is set.
  TarsuViewController::setArrivalObserver([this](const TarsuAnimations& animation, const TarsuGame& shown) {
    // The redraw is looked at first, because it may correct the round and trick that onAnimation
    // then writes into the event.
    noticeRedraw(animation, shown);
    onAnimation(animation);
  });
}

void OfflineGameRecorder::noticeRedraw(const TarsuAnimations& animation, const TarsuGame& shown) {
  const TarsuViewController* view = m_controller.getViewController();
  const int count = view ? view->getTableShownCount() : 0;
  // The first arrival is no redraw, as there is nothing to compare it with. After that a new view,
  // or a changed count on the same view, means the table was shown afresh.
  const bool redrawn = m_shownView != nullptr && (view != m_shownView || count != m_shownCount);
  m_shownView = view;
  m_shownCount = count;
  // The offline server's tables are taken up by startFromCurrentGame.
  if (!redrawn || dynamic_cast<const Generator*>(m_controller.getCurrentGame())) return;
  // The table was drawn again from the model, its queue dropped unseen:
  // the round, the trick and the player's turn are the rebuilt table's.
  const int mine = m_controller.getMySeatIndex();
  if (const TarsuHandCardsReceivedStruct* hand = shown.getHandCards()) {
    if (hand->round_no > 0) m_round = hand->round_no;
    const int held = static_cast<int>(hand->card_list.size());
    // A larger hand would give a trick number below 1, so the old number is kept.
    if (held <= 13) {
      // The shown copy already holds |animation|: a trick just won has
      // left the floor.
      const bool onFloor = shown.getMapOfPlayerAndCard().count(mine) > 0;
      // Thirteen cards and an empty floor give 14 - 13 = 1. With nine cards held and the player's
      // own on the floor it is 14 - 9 - 1 = 4. When a trick has just been won the floor is already
      // clear, so the last term takes off the one instead, and onAnimation moves on to trick 5
      // after recording trick 4.
      m_trick = 14 - held - (onFloor ? 1 : 0) - (animation.getEvent() == ANIM_TRICK_WINNER ? 1 : 0);
    }
  }
  const TurnReceivedStruct* turn = shown.getTurnInfo();
  m_myTurn = shown.getGameState() == STATE_MY_TURN && turn && turn->playerindex == mine;
  if (m_myTurn) {
    m_legal = CardsOf(turn->card_list);
  } else {
    m_legal.clear();
    // The turn is over on the rebuilt table, so a card still waiting to be played must not be
    // thrown into a later one.
    m_pendingCard.reset();
  }
}

// The observer holds a pointer to this object and has to go before the object does.
OfflineGameRecorder::~OfflineGameRecorder() { TarsuViewController::setArrivalObserver(nullptr); }

void OfflineGameRecorder::takeNames(const TarsuGame& game) {
  m_names.clear();
  for (const SeatRow& seat : game.getSeats()) m_names[seat->index] = seat->name;
}

int OfflineGameRecorder::seatOf(const std::string& player) const {
  if (const TarsuGame* game = m_controller.getCurrentGame()) {
    for (const SeatRow& seat : game->getSeats()) {
      if (seat && seat->player == player) return seat->index;
    }
  }
  // Without a matching seat the id is read as a seat number; text that does not start with a
  // number gives 0.
  return Card(player);
}

void OfflineGameRecorder::startFromCurrentGame() {
  auto* server = dynamic_cast<Generator*>(m_controller.getCurrentGame());
  // Only the offline server can be taken up in the middle of a game; with any other table the
  // state stays as it is.
  if (!server) return;
  takeNames(*server);
  const GeneratorState step = server->getNextState();
  m_round = server->getRound();
  int tricks = 0;
  for (const SeatRow& seat : server->getSeats()) tricks += seat->hand_count;
  // The tricks won so far are summed over the seats: 2, 1, 0 and 3 make six, so the seventh is in
  // play. Before the start of a game the counts are left out of it.
  m_trick = step == GENERATOR_START_GAME ? 1 : tricks + 1;
  // The last trick's winner leads the next one. When there is no winner yet the round decides:
  // round 1 is opened by seat 2, round 4 by seat 1.
  const int leader = server->getWinnerIndex() >= 1 ? server->getWinnerIndex() : m_round % 4 + 1;
  const auto& floor = server->getMapOfPlayerAndCard();
  m_resumedTrick.clear();
  for (int k = 0; k < 4; ++k) {
    // The floor is keyed by seat, which says nothing about who played first. Walking round from
    // the leader restores the order of play: leader 3 gives 3, 4, 1, 2.
    const int seat = (leader - 1 + k) % 4 + 1;
    auto it = floor.find(seat);
    if (it != floor.end()) m_resumedTrick.push_back({seat, Card(it->second)});
  }
  const TurnReceivedStruct* turn = server->getTurnInfo();
  // The turn record counts only in these two steps and for seat 1, the player's seat in an offline
  // game.
  m_myTurn = (step == GENERATOR_THROW_CARD || step == GENERATOR_TURN_MISSED) && turn &&
             turn->playerindex == 1;
  if (m_myTurn) {
    m_legal = CardsOf(turn->card_list);
    if (!turn->card_list.empty()) m_pendingCard = turn->card_list.front();
  }
  m_pendingBid = false;
  // A bid still owed gets no new deal animation after a resume, so it is marked as due here.
  if (step == GENERATOR_BID_MISSED) bidDue(server->getHandCards());
}

void OfflineGameRecorder::bidDue(const TarsuHandCardsReceivedStruct* hand) {
  m_pendingBid = true;
  m_touchedBid.reset();
  m_bidDueAt = MainApp::GetUTCTimeIntervalSince1970();
  // Without a hand the end time is 0, which bidThroughScreen treats as a bid time already over.
  m_bidEndsAt = hand ? hand->bid_end_timer : 0;
  // Zero stands for a hand not yet seen on the screen; bidThroughScreen puts the time here when it
  // first finds one.
  m_bidHandShownAt = 0;
}

void OfflineGameRecorder::record(GameEvent event) {
  // The event is stored before the sink sees it. The sink gets a reference into the vector, which
  // the next event may move, so it must copy what it wants to keep.
  m_events.push_back(std::move(event));
  if (m_sink) m_sink(m_events.back());
}

void OfflineGameRecorder::onAnimation(const TarsuAnimations& animation) {
  switch (animation.getEvent()) {
    case ANIM_DEALER:
      // The dealer is announced apart from the hand, so the seat is kept until the deal event is
      // written.
      if (auto* dealer = animation.getItemAs<DealerInfoStruct>()) m_dealer = seatOf(dealer->dealer);
      break;
    case ANIM_DEAL_HAND:
      if (auto* hand = animation.getItemAs<TarsuHandCardsReceivedStruct>()) {
        m_round = hand->round_no;
        // A new hand starts the trick count again, and lets the bid picker be up until this
        // round's bids are in.
        m_trick = 1;
        m_bidsIn = false;
        bidDue(hand);
        GameEvent e;
        e.kind = GameEvent::kDeal;
        e.round = m_round;
        e.dealer = m_dealer;
        // The computer players' hands are in the offline server only; an
        // online table deals the player's hand alone.
        if (const TarsuGame* game = m_controller.getCurrentGame()) {
          takeNames(*game);
          if (dynamic_cast<const Generator*>(game)) {
            for (const SeatRow& seat : game->getSeats()) e.hands[seat->index] = CardsOf(seat->cards);
          } else {
            e.hands[m_controller.getMySeatIndex()] = CardsOf(hand->card_list);
          }
        }
        record(std::move(e));
      }
      break;
    case ANIM_BIDS:
      if (auto* bids = animation.getItemAs<BetValueStruct>()) {
        for (const SeatRow& seat : bids->seats) {
          GameEvent e{};
          e.kind = GameEvent::kBid;
          e.round = m_round;
          e.seat = seat->index;
          e.bid = seat->bid;
          record(std::move(e));
        }
        // From here on checkScreen treats an open bid picker as an error.
        m_bidsIn = true;
        bidsShown(*bids);
      }
      break;
    case ANIM_MY_TURN:
      if (auto* turn = animation.getItemAs<TurnReceivedStruct>()) {
        m_myTurn = true;
        m_turnChecked = false;
        m_legal = CardsOf(turn->card_list);
        // The first card of the turn's list is the policy's choice. An empty list leaves no card
        // to play.
        if (!turn->card_list.empty()) m_pendingCard = turn->card_list.front();
      }
      break;
    case ANIM_CARD_PLAYED:
      if (auto* card = animation.getItemAs<TableCardReceivedStruct>()) {
        GameEvent e;
        e.kind = GameEvent::kCard;
        e.round = m_round;
        e.trick = m_trick;
        e.seat = card->index;
        e.card = Card(card->card);
        // The player's card closes the turn whoever threw it. If the table played for the player,
        // the pending card is dropped with it and is not thrown later.
        if (card->index == m_controller.getMySeatIndex() && m_myTurn) {
          e.legal = m_legal;
          m_myTurn = false;
          m_pendingCard.reset();
        }
        record(std::move(e));
      }
      break;
    case ANIM_TRICK_WINNER:
      if (auto* winner = animation.getItemAs<TableCardReceivedStruct>()) {
        GameEvent e;
        e.kind = GameEvent::kTrick;
        e.round = m_round;
        // The event takes the number of the finished trick, and the next card belongs to the
        // following one.
        e.trick = m_trick++;
        e.winner = winner->index;
        record(std::move(e));
      }
      break;
    case ANIM_SCOREBOARD:
      if (auto* board = animation.getItemAs<ScoreBoardInfoStruct>()) recordBoard(*board);
      break;
    default:
      break;
  }
}

void OfflineGameRecorder::recordBoard(const ScoreBoardInfoStruct& board) {
  // A final board may be shown more than once; only the first ends the game and later ones add no
  // events.
  if (m_ended) return;
  auto rows = board.rounds.find(board.current_round);
  std::vector<int> top;
  double best = 0;
  if (rows != board.rounds.end()) {
    for (const SeatRow& row : rows->second) {
      // The first row is taken whatever its total, since best starts at 0 and totals can be
      // negative. Totals of -3, 5.2, 5.2 and 1 leave seats 2 and 3 on top.
      if (top.empty() || row->total_score > best) {
        top = {row->index};
        best = row->total_score;
      } else if (row->total_score == best) {
        top.push_back(row->index);
      }
      GameEvent e{};
      e.kind = GameEvent::kScore;
      e.round = board.current_round;
      e.seat = row->index;
      e.bid = row->bid;
      e.made = row->hand_count;
      e.points = row->score;
      e.total = row->total_score;
      record(std::move(e));
    }
  }
  // Online the last round's board names the game's winners.
  const bool offline = dynamic_cast<const Generator*>(m_controller.getCurrentGame());
  if (board.show_winners || (!offline && !board.game_winners.empty())) {
    m_ended = true;
    // The seats by the board's own rows: the table may be gone by now.
    auto seatOnBoard = [&](const std::string& id) {
      for (const auto& [round, seats] : board.rounds) {
        for (const SeatRow& row : seats) {
          if (row && !row->player.empty() && row->player == id) return row->index;
        }
      }
      // An id that no row of the board knows is looked up at the current table.
      return seatOf(id);
    };
    GameEvent e{};
    e.kind = GameEvent::kEnd;
    e.winner = seatOnBoard(board.crown);
    for (const std::string& id : board.game_winners) e.winners.push_back(seatOnBoard(id));
    // The rows need not come in seat order, so the tied seats are sorted to give the same event
    // each time.
    std::sort(top.begin(), top.end());
    e.top = std::move(top);
    record(std::move(e));
  }
}

void OfflineGameRecorder::endWithBoard(const ScoreBoardInfoStruct& board) {
  // Takes in a last board that did not come as an animation. The game counts as over afterwards
  // even if the board names no winners, though an end event is then not recorded.
  if (!m_ended) recordBoard(board);
  m_ended = true;
}

void OfflineGameRecorder::act() {
  // The screen is checked under either policy, and before a move changes what is on it.
  checkScreen();
  if (m_policy != Policy::kFirstLegal) {
    // The passive policy makes no move itself, so anything marked as pending is simply forgotten.
    m_pendingBid = false;
    m_pendingCard.reset();
    return;
  }
  if (m_pendingBid && m_touch != TouchMode::kNone) {
    bidThroughScreen();
  } else if (m_pendingBid) {
    // Cleared before the call, so that a bid falling due while SendBid runs is not wiped out
    // afterwards.
    m_pendingBid = false;
    m_controller.SendBid(kBid);
  }
  if (m_pendingCard && m_touch != TouchMode::kNone) {
    playThroughScreen();
  } else if (m_pendingCard) {
    // The text is copied and the pending card cleared first, because ThrowCard may bring the next
    // turn before it returns.
    const std::string card = *m_pendingCard;
    m_pendingCard.reset();
    m_controller.ThrowCard(card);
  }
}

void OfflineGameRecorder::checkScreen() {
  // Only the first error is kept, as later ones often follow from it.
  if (!m_screenError.empty()) return;
  const TarsuViewController* view = m_controller.getViewController();
  const GamePlayLayer* layer = view ? view->getGamePlayLayer() : nullptr;
  const TarsuGame* shown = view ? view->getTarsuGame() : nullptr;
  if (!layer || !shown) return;
  const std::string where = "round " + std::to_string(m_round) + ", trick " + std::to_string(m_trick);
  if (m_bidsIn && layer->getChildByTag(table_tags::kBidPicker)) {
    m_screenError = where + ": the bid picker is up after the bids";
    return;
  }
  // The own turn as the screen shows it, its hand drawn, before its card.
  if (!m_myTurn || shown->getGameState() != STATE_MY_TURN || layer->getHandCards().empty()) return;
  std::vector<int> lit = UndimmedHandCards(layer);
  std::vector<int> legal = m_legal;
  // The hand on the screen and the list of legal cards may be ordered differently; only their
  // contents matter.
  std::sort(lit.begin(), lit.end());
  std::sort(legal.begin(), legal.end());
  if (lit != legal) m_screenError = where + ": the lit cards are not the legal ones";
}

void OfflineGameRecorder::touchFailed(const std::string& what) {
  // The first failure is the one reported. The pending moves are dropped as well, so later frames
  // do not try them again.
  if (m_touchError.empty()) m_touchError = what;
  m_pendingCard.reset();
  m_pendingBid = false;
}

void OfflineGameRecorder::bidThroughScreen() {
  const double now = MainApp::GetUTCTimeIntervalSince1970();
  // Past the bid time a tap is no bid: the table bids for the player, and
  // the bids tell whether the screen had offered the picker in time.
  if (now >= m_bidEndsAt) return;
  const TarsuViewController* view = m_controller.getViewController();
  GamePlayLayer* layer = view ? view->getGamePlayLayer() : nullptr;
  const TarsuGame* shown = view ? view->getTarsuGame() : nullptr;
  const std::string round = "round " + std::to_string(m_round);
  // The screen's deal ends with the hand drawn, and the picker follows it.
  if (!layer || !shown || shown->getGameState() != STATE_WAITING_FOR_BID || layer->getHandCards().empty()) {
    // This wait runs from the moment the bid fell due, as the hand may still be on its way to the
    // table.
    if (now - m_bidDueAt > kDealPatience) touchFailed(round + ": the hand to bid on was never drawn");
    return;
  }
  // The patience for the picker starts with the first frame that shows the hand, so a slow deal
  // does not use it up: a hand drawn at second 8 gives the picker until second 13.
  if (m_bidHandShownAt == 0) m_bidHandShownAt = now;
  if (BidByTouch(layer, kBid)) {
    m_pendingBid = false;
    // Kept until the bids arrive, when bidsShown compares it with what the table took.
    m_touchedBid = kBid;
  } else if (now - m_bidHandShownAt > kPickerPatience) {
    touchFailed(round + ": the bid picker never opened to be tapped");
  }
}

void OfflineGameRecorder::bidsShown(const BetValueStruct& bids) {
  // Only bids made by touch have anything to compare; otherwise the state is left to act.
  if (m_touch == TouchMode::kNone || m_policy != Policy::kFirstLegal) return;
  std::optional<int> mine;
  for (const SeatRow& seat : bids.seats) {
    if (seat && seat->index == m_controller.getMySeatIndex()) mine = seat->bid;
  }
  const std::string round = "round " + std::to_string(m_round);
  const std::string taken = mine ? std::to_string(*mine) : "none";
  if (m_touchedBid) {
    // An optional without a value differs from any bid, so a list that lacks the player's seat
    // fails here too.
    if (mine != m_touchedBid) {
      touchFailed(round + ": the bid " + std::to_string(*m_touchedBid) + " was tapped, the table took " + taken);
    }
  } else if (m_pendingBid && m_bidHandShownAt > 0 && m_bidHandShownAt + kPickerGrace < m_bidEndsAt) {
    // The table bid for the player although the screen had shown the hand
    // while the bid time ran: the picker was never there to be tapped.
    touchFailed(round + ": the bid picker never opened to be tapped; the table bid " + taken);
  }
  // Otherwise the screen drew the hand only as the bid time ran out: no
  // tap was possible, and the table's bid for the player stands.
  m_pendingBid = false;
  // Reset for the next round, where a leftover bid would be compared with the wrong list.
  m_touchedBid.reset();
}

void OfflineGameRecorder::playThroughScreen() {
  const TarsuViewController* view = m_controller.getViewController();
  const GamePlayLayer* layer = view ? view->getGamePlayLayer() : nullptr;
  const TarsuGame* shown = view ? view->getTarsuGame() : nullptr;
  TarsuCard* card = HandCard(layer, Card(*m_pendingCard));
  // A table being shown again, or a hand still being dealt: the next frames.
  if (!layer || !shown || shown->getGameState() != STATE_MY_TURN || !card) {
    constexpr int kPatience = 600;  // ten seconds of frames
    // Counts calls and not seconds, and across turns until a card is found; the programs must
    // therefore call act once a frame.
    if (++m_touchWaits > kPatience) touchFailed("the card " + *m_pendingCard + " never came up to be touched");
    return;
  }
  m_touchWaits = 0;
  if (!m_turnChecked) {
    // The comparison is made once a turn and before the tap, while the hand is still as the turn
    // found it.
    m_turnChecked = true;
    std::vector<int> undimmed = UndimmedHandCards(layer);
    std::vector<int> legal = m_legal;
    std::sort(undimmed.begin(), undimmed.end());
    std::sort(legal.begin(), legal.end());
    if (undimmed != legal) {
      touchFailed("round " + std::to_string(m_round) + ", trick " + std::to_string(m_trick) +
                  ": the undimmed cards are not the legal ones");
      return;
    }
  }
  const size_t before = layer->getHandCards().size();
  // The tap must take exactly one card out of the hand before PlayByTouch returns. A touch that
  // was accepted but left the hand as it was is a failure as well.
  if (!PlayByTouch(card, m_touch) || layer->getHandCards().size() != before - 1) {
    touchFailed("the card " + *m_pendingCard + " could not be played by touch");
    return;
  }
  m_pendingCard.reset();
}

// --- checking ----------------------------------------------------------------

std::vector<int> LegalCards(const std::vector<int>& hand, const std::vector<int>& floor) {
  // Whoever leads a trick may play any card.
  if (floor.empty()) return hand;
  const int lead = Suit(floor.front());
  int best = -1;
  for (int card : floor) {
    // Only cards of the suit led count here, so a spade thrown on another suit does not raise the
    // card to beat.
    if (Suit(card) == lead) best = std::max(best, Rank(card));
  }
  std::vector<int> onSuit, beating, spades;
  for (int card : hand) {
    if (Suit(card) == lead) {
      onSuit.push_back(card);
      if (Rank(card) > best || Value(card) == 1) beating.push_back(card);
    }
    if (Suit(card) == kSpade) spades.push_back(card);
  }
  // Following suit comes first, and with a higher card if there is one. On a five of hearts (31),
  // a hand with the two (28) and the nine (35) may play only the nine; with the two alone it may
  // play that.
  if (!onSuit.empty()) return beating.empty() ? onSuit : beating;
  // A hand without the suit led must play a spade, be it high or low, and without spades may play
  // anything. The order of the hand is kept, which makes the front card the one the first-legal
  // policy plays.
  return spades.empty() ? hand : spades;
}

int TrickWinner(const std::vector<std::pair<int, int>>& plays) {
  if (plays.empty()) return 0;
  const int lead = Suit(plays.front().second);
  // A rank of -1 means that no such card was seen. Pairs compare by rank first, and ranks within a
  // suit differ, so the seat never decides.
  std::pair<int, int> bestSpade{-1, 0}, bestLead{-1, 0};
  for (const auto& [seat, card] : plays) {
    if (Suit(card) == kSpade) bestSpade = std::max(bestSpade, {Rank(card), seat});
    if (Suit(card) == lead) bestLead = std::max(bestLead, {Rank(card), seat});
  }
  // Any spade beats the suit led: if seat 2 leads the nine of hearts (35), seat 3 plays the two of
  // spades (41) and seat 4 the ace of hearts (27), seat 3 wins.
  return bestSpade.first >= 0 ? bestSpade.second : bestLead.second;
}

// Replays the events in order and returns the first broken rule as text, or an empty string for a
// complete game. Hands, bids, tricks and totals are kept apart from the recorded figures and
// compared with them. It needs an offline game recorded from its first round, with all four hands
// in the deal.
std::string CheckGame(const std::vector<GameEvent>& events, Policy policy, int rounds) {
  std::map<int, std::vector<int>> hands;
  std::map<int, int> bids, made;
  std::map<int, double> totals;
  std::vector<std::pair<int, int>> plays;
  int round = 0, trick = 0, leader = 0, scores = 0;
  bool ended = false;
  auto where = [&] {
    return " (round " + std::to_string(round) + ", trick " + std::to_string(trick) + ")";
  };
  for (const GameEvent& e : events) {
    if (ended) return "an event after the end";
    switch (e.kind) {
      case GameEvent::kDeal: {
        round = e.round;
        hands = e.hands;
        std::vector<int> deck;
        for (const auto& [seat, cards] : hands) {
          if (cards.size() != 13) return "13 cards a hand" + where();
          deck.insert(deck.end(), cards.begin(), cards.end());
        }
        std::sort(deck.begin(), deck.end());
        // The sizes are tested before the element is read, so a short deck ends the check instead
        // of reading past its end. Sorted, a whole deck is exactly 1 to 52.
        for (int k = 0; k < 52; ++k) {
          if (hands.size() != 4 || deck.size() != 52 || deck[k] != k + 1) return "one whole deck";
        }
        bids.clear();
        made.clear();
        plays.clear();
        trick = 1;
        // The same rule as in startFromCurrentGame: the seat after round % 4 opens the round.
        leader = round % 4 + 1;
        break;
      }
      case GameEvent::kBid:
        if (e.round != round) return "a bid of another round";
        bids[e.seat] = e.bid;
        // The first-legal policy bids 3. The passive one never bids, and 2 is what the table is
        // expected to enter for it.
        if (e.seat == 1 && e.bid != (policy == Policy::kFirstLegal ? 3 : 2)) {
          return "the player's bid " + std::to_string(e.bid);
        }
        break;
      case GameEvent::kCard: {
        if (bids.size() != 4) return "a card before the four bids" + where();
        if (e.round != round || e.trick != trick) return "a card of another trick" + where();
        // Play goes round from the leader: with seat 3 leading and two cards down, (2 + 2) % 4 + 1
        // = 1 is next.
        const int expected = (leader - 1 + static_cast<int>(plays.size())) % 4 + 1;
        if (e.seat != expected) {
          return "seat " + std::to_string(e.seat) + " played, seat " + std::to_string(expected) +
                 " expected" + where();
        }
        std::vector<int>& hand = hands[e.seat];
        if (std::find(hand.begin(), hand.end(), e.card) == hand.end()) {
          return "seat " + std::to_string(e.seat) + " played a card it does not hold" + where();
        }
        std::vector<int> floor;
        for (const auto& play : plays) floor.push_back(play.second);
        const std::vector<int> legal = LegalCards(hand, floor);
        if (std::find(legal.begin(), legal.end(), e.card) == legal.end()) {
          return "seat " + std::to_string(e.seat) + " played an illegal card" + where();
        }
        if (e.seat == 1) {
          // The lists are compared with their order, so the server must offer the cards as they
          // lie in the dealt hand.
          if (!e.legal || *e.legal != legal) return "the legal cards offered" + where();
          if (policy == Policy::kFirstLegal && e.card != legal.front()) {
            return "not the first legal card" + where();
          }
        } else if (e.legal) {
          return "legal cards on a computer player's turn" + where();
        }
        // The card leaves the hand only after the checks, since LegalCards needs the hand as it
        // was before the play.
        std::erase(hand, e.card);
        plays.push_back({e.seat, e.card});
        break;
      }
      case GameEvent::kTrick: {
        if (plays.size() != 4) return "a trick of " + std::to_string(plays.size()) + " cards" + where();
        if (e.round != round || e.trick != trick) return "trick numbering" + where();
        const int winner = TrickWinner(plays);
        if (e.winner != winner) {
          return "winner " + std::to_string(e.winner) + ", expected " + std::to_string(winner) +
                 where();
        }
        ++made[winner];
        // The winner worked out here leads the next trick and sets the seats expected in it.
        leader = winner;
        plays.clear();
        ++trick;
        break;
      }
      case GameEvent::kScore: {
        // The count moves on after a trick, so it stands at 14 once thirteen are done.
        if (trick != 14) return "scores before the 13th trick" + where();
        if (e.bid != bids[e.seat] || e.made != made[e.seat]) return "bid or tricks on the scoreboard";
        const int bid = bids[e.seat], got = made[e.seat];
        // A bid of 3 with five tricks made scores 3 + 0.1 x 2 = 3.2; with two tricks it scores -3.
        const double points = got < bid ? -bid : bid + 0.1 * (got - bid);
        totals[e.seat] += points;
        // Tenths have no exact binary form and the sums may round differently, hence the small
        // tolerance.
        if (std::fabs(e.points - points) > 1e-9 || std::fabs(e.total - totals[e.seat]) > 1e-9) {
          return "the points of seat " + std::to_string(e.seat) + where();
        }
        ++scores;
        break;
      }
      case GameEvent::kEnd: {
        // Four score rows are due for a round, so a game of five rounds needs twenty.
        if (scores != 4 * rounds || round != rounds) return "the end before the last round";
        double best = -100;
        for (const auto& [seat, total] : totals) best = std::max(best, total);
        const bool mine = std::fabs(totals[1] - best) < 1e-9;
        // The winners list names seat 1 or nobody. A tie for the best total counts as the player's
        // win, and a computer player's win leaves the list empty.
        if (e.winners != (mine ? std::vector<int>{1} : std::vector<int>{})) return "the winners";
        ended = true;
        break;
      }
    }
  }
  // Events that stop early break no single rule above, so the missing end is reported here.
  return ended ? "" : "the game did not end";
}

}  // namespace offline_testing
