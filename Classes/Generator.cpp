// The offline table server's steps, its computer players and its handling of
// the player's actions.
//
// The player's bid is taken only while the server waits for the bids and
// when it is 0..13, and a card only while it waits for the player's card and
// when the card is one of the legal cards offered for the turn; anything else
// is refused with the error event an online table would answer. Actions the offline table has no use for (trump) are
// dropped without holding the model's request gate.
#include "Classes/Generator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "Classes/AppController.h"
#include "Classes/CardUtils.h"
#include "Classes/IncomingNetworkEvent.h"
#include "Classes/MainApp.h"
#include "platform/engine/director.h"
#include "platform/engine/engine_log.h"
#include "shared/foundation/log.h"
#include "talk/base/timeutils.h"

using namespace Tarsu_Jabber;

namespace {

// Plays an offline card game as a state machine: a tick each second runs the step named by
// m_generatorState once its due time has passed, and most steps then choose their successor. A
// round goes from the deal and the bids through turns, cards and tricks to the scores, then to
// another deal or the end. Steps and player actions report through the controller, which routes
// the records back into the model this class extends. Played cards reach m_mapOfPlayerAndCard that
// way, so evaluateNextState has to run after the announcement.
constexpr ravlen::Log::LOGLEVEL kTrace = ravlen::Log::LOG_LEVEL_TRACE;
constexpr int kCardsPerHand = 13;
constexpr int kSeats = 4;
constexpr int kMaxBid = kCardsPerHand;
// The hand record announces an 18 s bid window, but the server waits 20 s before it settles the
// bids, so a bid sent at the last moment still finds it waiting.
constexpr double kBidWindowSeconds = 18;
constexpr double kBidDeadlineSeconds = 20;
constexpr double kTurnSeconds = 10;
constexpr double kAfterTrickSeconds = 0.5;
constexpr double kBetweenRoundsSeconds = 10;
constexpr int kAceRank = 2000;  // an Ace's rank among cards of one suit

constexpr const char kTableInformation[] =
    "This is 0 chips boot value table.\n"
    " - It is a 2 round table.\n"
    " - Every player needs to make max possible hands to win in every round.\n"
    " - Whosoever will score the maximum points (sum of points in all rounds) will be winner of "
    "the game.\n"
    " - If you make less hands than your bid in any round then score will be calculated as "
    "negative of bid.\n"
    " - Spade card will be treated as trump card in all the games.";

double Now() { return MainApp::GetUTCTimeIntervalSince1970(); }

// Text without a leading number gives 0. The clamp matters where long is wider than int: a huge
// number becomes INT_MAX instead of wrapping into a plausible value.
int LeadingInt(const std::string& text) {
  const long n = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(n, INT_MIN, INT_MAX));
}

// 1..4 for any |n|: seat order wraps from seat 4 to seat 1.
int SeatAfter(int n) { return ((n % kSeats) + kSeats) % kSeats + 1; }

struct CardInfo {
  CardValue value = CARD_JOKER;
  CardSuit suit = SUIT_NONE;
};

CardInfo ReadCard(const std::string& text) {
  CardInfo card;
  std::string copy = text;
  CardUtils::ConvertCardInfoFromString(copy, card.value, card.suit);
  return card;
}

// A uniform draw from 0..bound-1 (bound >= 1) without modulo bias.
int UniformBelow(std::minstd_rand& random, int bound) {
  // The generator yields 1..2147483646, so there are 2147483646 possible draws. For a bound of 52
  // the limit is 2147483624, the largest multiple of 52 in that range; the 22 draws above it are
  // thrown away and drawn again.
  const uint64_t range = std::minstd_rand::max() - std::minstd_rand::min() + 1;
  const uint64_t limit = range - range % static_cast<uint64_t>(bound);
  uint64_t draw;
  do {
    draw = random() - std::minstd_rand::min();
  } while (draw >= limit);
  return static_cast<int>(draw % static_cast<uint64_t>(bound));
}

AppController* Controller() { return AppController::getDelegate(); }

}  // namespace

// --- the offline table ---------------------------------------------------

TableInfoStruct* Generator::getTableInfo() {
  auto* table = new TableInfoStruct();
  table->from = "offline";
  table->max_rounds = 2;
  table->maxplayers = "4";
  table->information = kTableInformation;
  table->bid_type = "1";
  table->current_turn = -1;
  table->type = std::string(1, '\x03');
  return table;
}

// The record is freed when this returns, so the constructor has to copy what it needs and must not
// keep the pointer. The caller receives a server whose schedule is already running.
Generator* Generator::createGenerator() {
  std::unique_ptr<TableInfoStruct> table(getTableInfo());
  return new Generator(table.get());
}

SeatRow Generator::getMineInfo() {
  auto seat = std::make_shared<SeatInfoStruct>();
  seat->index = 1;
  seat->player = "1";
  seat->name = "You";
  seat->money = "10000";
  seat->level = "1";
  return seat;
}

SeatRows Generator::getSeatsInfo() {
  SeatRows seats;
  for (int index = 2; index <= kSeats; ++index) {
    auto seat = std::make_shared<SeatInfoStruct>();
    seat->index = index;
    seat->player = std::to_string(index);
    seat->name = "Bot " + std::to_string(index);
    seat->money = "10000";
    seat->level = "1";
    seats.push_back(seat);
  }
  return seats;
}

// A null record or an empty tablestate means a fresh table. Otherwise the base class has taken up
// the saved table first, and this body adds only what the server itself needs to go on.
Generator::Generator(TableInfoStruct* record) : TarsuGame(record) {
  m_generatorState = GENERATOR_START_GAME;
  m_gameState = STATE_RESET;
  m_lastTrickWinnerId.clear();
  const bool fresh = !record || record->tablestate.empty();
  if (fresh) {
    m_handCards = std::make_unique<TarsuHandCardsReceivedStruct>();
    m_botNames = {"Bot 1", "Bot 2", "Bot 3", "Bot 4"};
    m_round = 1;
    m_handCards->round_no = 1;
    m_lastTrickWinner = 0;
    // The number and its text have to change together: generateTurnId tests m_lastTrickWinner but
    // computes the seat from m_lastTrickWinnerId.
    m_lastTrickWinnerId = "0";
    m_offlineScoreBoard = std::make_unique<ScoreBoardInfoStruct>();
    m_seats.push_back(getMineInfo());
    for (const SeatRow& seat : getSeatsInfo()) m_seats.push_back(seat);
  } else {
    m_resumed = true;
    m_generatorState = getGeneratorState(record->tablestate);
    // The saved number is checked against 0..9 before the cast, so a damaged value becomes
    // STATE_RESET rather than an undefined state.
    m_gameState = record->game_state >= 0 && record->game_state <= 9
                      ? static_cast<TableState>(record->game_state)
                      : STATE_RESET;
    m_lastTrickWinner = record->winner_index;
    m_lastTrickWinnerId = std::to_string(m_lastTrickWinner);
    m_round = 1;
    if (m_scoreBoard) {
      m_offlineScoreBoard = std::make_unique<ScoreBoardInfoStruct>(*m_scoreBoard);
      // The scoreboard names the last finished round, so current_round 1 resumes in round 2. A
      // saved hand knows its own round and overrides this below.
      m_round = m_scoreBoard->current_round + 1;
    } else {
      m_offlineScoreBoard = std::make_unique<ScoreBoardInfoStruct>();
    }
    if (m_handCards) {
      m_round = m_handCards->round_no;
    } else {
      m_handCards = std::make_unique<TarsuHandCardsReceivedStruct>();
      m_handCards->round_no = m_round;
    }
    // A table saved in the middle of a trick needs its lead suit back, because the legal cards and
    // the trick's winner are both judged against it.
    const CardInfo lead = ReadCard(record->suit_card);
    m_leadValue = lead.value;
    m_leadSuit = lead.suit;
  }
  // Zero lies in the past, so the first tick runs a step at once.
  m_nextItemProcessTime = 0;
  startSchedule();
}

Generator::~Generator() { stopSchedule(); }

void Generator::startSchedule() {
  vistrel::Director::getInstance()->getScheduler()->schedule(&Generator::generatorScheduler, this,
                                                             1.0f, false);
}

void Generator::stopSchedule() {
  vistrel::Scheduler* scheduler = vistrel::Director::getInstance()->getScheduler();
  // The check lets this be called repeatedly: leaving the table or ending the game stops the
  // schedule, and the destructor stops it again.
  if (scheduler->isScheduled(&Generator::generatorScheduler, this)) {
    scheduler->unschedule(&Generator::generatorScheduler, this);
  }
}

bool Generator::isScheduled() const {
  // The scheduler takes a non-const target; it is only looked up here, not changed.
  auto* self = const_cast<Generator*>(this);
  return vistrel::Director::getInstance()->getScheduler()->isScheduled(
      &Generator::generatorScheduler, self);
}

GeneratorState Generator::getGeneratorState(const std::string& text) {
  static const GeneratorState kSaved[] = {
      GENERATOR_BID_MISSED,          GENEREATOR_PLAYER_TURN, GENERATOR_THROW_CARD,
      GENERATE_BOT_CARD,             GENERATOR_TURN_MISSED,  GENERATOR_CARD_THROWN_SUCCESS,
      GENERATOR_WINNER_CARD,         GENERATOR_ROUND_RESULT,
  };
  for (GeneratorState state : kSaved) {
    // Texts are compared with getGeneratorStateText's own output, so renaming a step there also
    // changes which saved tables can be resumed.
    if (text == getGeneratorStateText(state)) return state;
  }
  return GENERATOR_START_GAME;
}

std::string Generator::getGeneratorStateText(GeneratorState state) {
  switch (state) {
    case GENERATOR_START_GAME: return "GENERATOR_START_GAME";
    case GENERATOR_BID_MISSED: return "GENERATOR_BID_MISSED";
    case GENEREATOR_PLAYER_TURN: return "GENEREATOR_PLAYER_TURN";
    case GENERATOR_THROW_CARD: return "GENERATOR_THROW_CARD";
    case GENERATE_BOT_CARD: return "GENERATE_BOT_CARD";
    case GENERATOR_TURN_MISSED: return "GENERATOR_TURN_MISSED";
    case GENERATOR_CARD_THROWN_SUCCESS: return "GENERATOR_CARD_THROWN_SUCCESS";
    case GENERATOR_WINNER_CARD: return "GENERATOR_WINNER_CARD";
    case GENERATOR_ROUND_RESULT: return "GENERATOR_ROUND_RESULT";
    case GENERATOR_RESTART: return "GENERATOR_RESTART";
  }
  return "";
}

// --- the schedule and the steps -------------------------------------------

void Generator::generatorScheduler(float) {
  // The margin of a microsecond makes a step due only strictly after its time. A step that sets
  // the time to Now() therefore hands over to the next tick, which spaces the cards out visibly
  // instead of playing a trick in one go.
  if (Now() - m_nextItemProcessTime > 0.000001) generateNextData();
}

void Generator::generateNextData() {
  const GeneratorState state = m_generatorState;
  if (state == GENERATOR_CARD_THROWN_SUCCESS || getGeneratorStateText(state).empty()) return;
  // Every step reads the four seat rows by position. A validated save cannot
  // give another count; should one come anyway, the game ends instead of
  // stalling.
  if (m_seats.size() != kSeats) {
    ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_ERROR, "Generator",
                                         "the offline table has %d seats; the game ends",
                                         static_cast<int>(m_seats.size()));
    stopSchedule();
    Controller()->finishOfflineGame(this);  // may delete this server
    return;
  }
  ravlen::Log::getInstance()->writeLog(kTrace, "Tovin ", "<<<<<<<<<<%s>>>>>>>>>>>>",
                                       getGeneratorStateText(state).c_str());
  // Counted before the step runs, because stepRestart may delete this object and no member may be
  // touched after it.
  ++m_stepCount;
  switch (state) {
    case GENERATOR_START_GAME: stepStartGame(); break;
    case GENERATOR_BID_MISSED: stepBidMissed(); break;
    case GENEREATOR_PLAYER_TURN: stepPlayerTurn(); break;
    case GENERATOR_THROW_CARD: stepThrowCard(); break;
    case GENERATE_BOT_CARD: stepBotCard(); break;
    case GENERATOR_TURN_MISSED: stepTurnMissed(); break;
    case GENERATOR_WINNER_CARD: stepWinnerCard(); break;
    case GENERATOR_ROUND_RESULT: stepRoundResult(); break;
    case GENERATOR_RESTART: stepRestart(); return;  // the server may be gone now
    case GENERATOR_CARD_THROWN_SUCCESS: break;
  }
}

// Fills the deck with cards 1..52 and shuffles it front to back: each position swaps with a random
// one at or after itself. The last position has nothing left to swap with, so the loop stops
// before it and the bound is never below 2.
void Generator::shuffleCards() {
  m_deck.clear();
  for (int card = 1; card <= kCardsPerHand * kSeats; ++card) m_deck.push_back(card);
  std::minstd_rand random(static_cast<uint32_t>(talk_base::WallClockMicros()));
  const int count = static_cast<int>(m_deck.size());
  for (int p = 0; p + 1 < count; ++p) {
    const int i = UniformBelow(random, count - p);
    if (i != 0) std::swap(m_deck[p], m_deck[p + i]);
  }
}

// The player's 13 cards go into two lists: the hand record, from which getValidCards picks, and
// the seat row. takeThrowCard requires a card to be in both, so they have to be dealt alike.
void Generator::getMyHandCards() {
  for (int k = 0; k < kCardsPerHand; ++k) {
    const std::string card = std::to_string(m_deck[k]);
    m_handCards->card_list.push_back(card);
    m_seats[0]->cards.push_back(card);
  }
}

void Generator::setBotHandCards() {
  for (int position = 1; position < kSeats; ++position) {
    for (int k = 0; k < kCardsPerHand; ++k) {
      // Each seat takes its own block of 13: position 1 gets deck entries 13..25 and position 3
      // gets 39..51. Entries 0..12 are the player's.
      m_seats[position]->cards.push_back(std::to_string(m_deck[kCardsPerHand * position + k]));
    }
  }
}

// Deals a round, announces dealer and hand, then sets default bids. The clearing has to come
// before the deal, which appends to the lists, and the bids after it, since they are counted from
// the hands. total_score is left alone because it runs across rounds.
void Generator::stepStartGame() {
  shuffleCards();
  // The dealer's seat equals the round number. In round 1 seat 1 deals and generateTurnId lets
  // seat 2 lead; in round 2 it is seats 2 and 3.
  const std::string dealer = std::to_string(m_round);
  for (const SeatRow& seat : m_seats) {
    if (seat->player == dealer) {
      auto* info = new DealerInfoStruct();
      info->dealer = dealer;
      Controller()->onDealerPlayerReceived(info);
      break;
    }
  }
  for (const SeatRow& seat : m_seats) {
    seat->hand_count = 0;
    seat->bid = 0;
    seat->score = 0;
    seat->cards.clear();
  }
  // The round is dealt anew: nothing of an earlier deal may stay behind.
  m_handCards->card_list.clear();
  m_mapOfPlayerAndCard.clear();
  m_lastTrickWinner = 0;
  m_lastTrickWinnerId = "0";
  getMyHandCards();
  setBotHandCards();

  const double now = Now();
  m_handCards->bid_start_timer = now;
  m_handCards->bid_end_timer = now + kBidWindowSeconds;
  Controller()->onTarsuHandCardsReceived(new TarsuHandCardsReceivedStruct(*m_handCards));

  for (int position = 0; position < kSeats; ++position) setBotBids(position);
  auto bids = std::make_unique<BetValueStruct>();
  // This copies pointers to the seat rows, not the rows, so a bid the player makes later also
  // shows through m_bids.
  bids->seats = m_seats;
  m_bids = std::move(bids);

  m_nextItemProcessTime = Now() + kBidDeadlineSeconds;
  m_generatorState = GENERATOR_BID_MISSED;
}

// Reached when no bid came in time: the bids set at the deal stand, including the player's
// default. The due time is already past, so the first turn follows on the next tick.
void Generator::stepBidMissed() {
  auto* bids = new BetValueStruct();
  bids->seats = m_seats;
  Controller()->onBetValueReceived(bids);
  m_generatorState = GENEREATOR_PLAYER_TURN;
}

void Generator::stepPlayerTurn() {
  // The result is 1..4 and seat rows start at position 0, hence the t - 1 below.
  const int t = generateTurnId();
  auto* turn = new TurnReceivedStruct();
  turn->playerid = m_seats[t - 1]->player;
  turn->playerindex = t;
  const double now = Now();
  turn->start_timeout = now;
  turn->end_timeout = now + kTurnSeconds;
  if (turn->playerid == "1") {
    turn->card_list = getValidCards();
    // State and due time are set before the controller is called, so whatever the call triggers
    // already meets the next step.
    m_generatorState = GENERATOR_THROW_CARD;
  } else {
    m_generatorState = GENERATE_BOT_CARD;
  }
  m_nextItemProcessTime = Now();
  Controller()->OnPlayerTurnReceived(turn);
}

// Starts the actual wait for the player's card. It runs a tick after the turn was announced, so
// the server gives up only after the end_timeout the player was shown.
void Generator::stepThrowCard() {
  m_nextItemProcessTime = Now() + kTurnSeconds;
  m_generatorState = GENERATOR_TURN_MISSED;
}

void Generator::stepBotCard() {
  // Nothing has been played since stepPlayerTurn, so this gives the same seat that was announced
  // there.
  generateBotCard(generateTurnId());
  m_generatorState = evaluateNextState();
}

// The player let the time run out: a card is chosen for seat 1 by the same rules as for a computer
// player, and marked as an automatic turn.
void Generator::stepTurnMissed() {
  generateBotCard(1);
  m_generatorState = evaluateNextState();
}

// Finds the trick's winner in seat order, which need not be the order of play. Once a spade is
// seen, only spades count. With hearts led and king of hearts, ace of hearts, two of spades and
// queen of hearts from seats 1 to 4, the winner moves from 1 to 2 to 3, and the queen is ignored.
void Generator::stepWinnerCard() {
  int winner = 0;
  int bestSpade = 0;
  int bestLead = 0;
  bool spadeSeen = false;
  for (const auto& [seat, text] : m_mapOfPlayerAndCard) {
    const CardInfo card = ReadCard(text);
    if (card.suit == SUIT_SPADE) {
      spadeSeen = true;
      if (card.value == CARD_ACE) {
        winner = seat;
        break;
      }
      if (card.value > bestSpade) {
        winner = seat;
        bestSpade = card.value;
      }
    } else if (!spadeSeen && card.suit == m_leadSuit) {
      if (card.value == CARD_ACE) {
        winner = seat;
        // The ace is ranked above any other value, so a king found later cannot take the trick
        // back.
        bestLead = kAceRank;
      } else if (card.value > bestLead) {
        winner = seat;
        bestLead = card.value;
      }
    }
  }
  m_lastTrickWinner = winner;
  m_lastTrickWinnerId = std::to_string(winner);

  auto* record = new TableCardReceivedStruct();
  record->player = m_lastTrickWinnerId;
  record->index = winner;
  for (const SeatRow& seat : m_seats) {
    if (seat->player == m_lastTrickWinnerId) {
      ++seat->hand_count;
      record->hand_count = std::to_string(seat->hand_count);
      break;
    }
  }
  Controller()->onWinnerCardReceived(record);
  m_nextItemProcessTime = Now() + kAfterTrickSeconds;
  // Relies on onWinnerCardReceived having cleared the trick: were four cards still in the map,
  // this step would be chosen again.
  m_generatorState = evaluateNextState();
}

// Scores the round, files it on the scoreboard and decides between a new deal and the end of the
// game.
void Generator::stepRoundResult() {
  SeatRows rows;
  for (const SeatRow& seat : m_seats) {
    const int made = seat->hand_count;
    const int bid = seat->bid;
    // Scores are whole tenths, held as the nearest double, so that equal
    // totals reached through different rounds compare equal.
    const double points = made < bid ? -bid : (9.0 * bid + made) / 10;
    seat->score = points;
    seat->total_score = std::round((seat->total_score + points) * 10) / 10;
    // A copy of the row, because the next deal resets the live rows and would otherwise wipe this
    // round's figures from the scoreboard.
    rows.push_back(std::make_shared<SeatInfoStruct>(*seat));
  }
  const SeatInfoStruct* crown = nullptr;
  for (const SeatRow& seat : m_seats) {
    // The strict comparison leaves the crown with the lower seat on a tie.
    if (!crown || seat->total_score > crown->total_score) crown = seat.get();
  }
  if (crown) m_offlineScoreBoard->crown = crown->player;
  m_offlineScoreBoard->current_round = m_handCards->round_no;
  m_offlineScoreBoard->rounds[m_round] = rows;
  m_offlineScoreBoard->show_winners = false;

  // m_round and round_no advance together, and only after the result has been filed under the
  // finished round's number.
  ++m_round;
  ++m_handCards->round_no;
  m_deck.clear();
  m_lastTrickWinner = 0;
  m_lastTrickWinnerId = "0";
  m_handCards->card_list.clear();

  if (m_round > m_maxRounds) {
    m_offlineScoreBoard->show_winners = true;
    // Below any total of a two-round game, where bids of at most 13 cannot lose more than 26
    // points.
    double best = -100;
    for (const SeatRow& seat : m_seats) best = std::max(best, seat->total_score);
    // Only the player is entered as a winner, and a tie for the best total is enough. When a
    // computer player is ahead, nothing is added.
    if (m_seats[0]->total_score == best) m_offlineScoreBoard->game_winners.push_back("1");
    m_nextItemProcessTime = Now();
    m_generatorState = GENERATOR_RESTART;
  } else {
    m_nextItemProcessTime = Now() + kBetweenRoundsSeconds;
    m_generatorState = GENERATOR_START_GAME;
  }
  const double now = Now();
  m_offlineScoreBoard->scoreboard_start_timeout = now;
  m_offlineScoreBoard->scoreboard_end_timeout = now + kBetweenRoundsSeconds;
  Controller()->onScoreBoardReceived(new ScoreBoardInfoStruct(*m_offlineScoreBoard));
}

void Generator::stepRestart() {
  if (!isScheduled()) return;
  ravlen::Log::getInstance()->writeLog(kTrace, "GENERATOR", "UNSCHEDULE");
  // Stopped here rather than left to the destructor, so that no tick follows if finishOfflineGame
  // keeps this server alive.
  stopSchedule();
  // Deletes this server when it is the current model.
  Controller()->finishOfflineGame(this);
}

int Generator::generateTurnId() const {
  const int n = static_cast<int>(m_mapOfPlayerAndCard.size());
  // Counts on from the last winner, who leads the next trick. With winner 3 and an empty table, (3
  // + 0 + 3) % 4 + 1 = 3; after two cards, 8 % 4 + 1 = 1.
  if (m_lastTrickWinner >= 1) return SeatAfter(LeadingInt(m_lastTrickWinnerId) + n + 3);
  return SeatAfter(m_round + n);
}

GeneratorState Generator::evaluateNextState() const {
  const size_t n = m_mapOfPlayerAndCard.size();
  // An empty table alone only means that a trick has ended. The round is over when the player's
  // hand is empty as well, which stands for all seats since they play one card each per trick.
  if (n == 0 && m_handCards->card_list.empty()) return GENERATOR_ROUND_RESULT;
  if (n < kSeats) return GENEREATOR_PLAYER_TURN;
  return GENERATOR_WINNER_CARD;
}

// --- computer players -------------------------------------------------------

void Generator::setBotBids(int position) {
  if (position < 0 || position >= static_cast<int>(m_seats.size())) return;
  SeatInfoStruct& seat = *m_seats[position];
  if (position == 0) {
    seat.bid = 2;  // the player's default bid
    return;
  }
  // A computer player bids its count of aces, kings and spades from the jack up, each card once,
  // and at least 1. Long spades raise a weak hand: 6 spades with 1 high card give 1 + (6 - 1) / 2
  // = 3.
  int spades = 0;
  int high = 0;
  for (const std::string& text : seat.cards) {
    const CardInfo card = ReadCard(text);
    if (card.suit == SUIT_SPADE) ++spades;
    if (card.value == CARD_ACE || (card.suit == SUIT_SPADE && card.value >= CARD_JACK) ||
        card.value == CARD_KING) {
      ++high;
    }
  }
  if (spades >= 5 && high < 3) high += (spades - high) / 2;
  seat.bid = high == 0 ? 1 : high;
}

namespace {

// The rank of the best card of |lead| on the table (an Ace counts 2000),
// -1 when none is of that suit.
int BestOnTable(const std::map<int, std::string>& floor, CardSuit lead) {
  int best = -1;
  for (const auto& [seat, text] : floor) {
    const CardInfo card = ReadCard(text);
    if (card.suit != lead) continue;
    best = std::max(best, card.value == CARD_ACE ? kAceRank : static_cast<int>(card.value));
  }
  return best;
}

// The ace is tested apart from its value, so it beats whatever |best| holds. If the ace itself is
// on the table, |best| is 2000 and no other card passes.
bool Beats(const CardInfo& card, CardSuit lead, int best) {
  return card.suit == lead && (card.value > best || card.value == CARD_ACE);
}

}  // namespace

// The lead suit must be followed, with a higher card if there is one; without it a spade must be
// played, and without spades anything goes. With the king of hearts as best lead card, a hand of
// five and ace of hearts may play only the ace; against the ace, only the five.
std::vector<std::string> Generator::getValidCards() const {
  const std::vector<std::string>& hand = m_handCards->card_list;
  if (m_mapOfPlayerAndCard.empty()) return hand;
  const int best = BestOnTable(m_mapOfPlayerAndCard, m_leadSuit);
  std::vector<std::string> beating;
  std::vector<std::string> lead;
  std::vector<std::string> spades;
  for (const std::string& text : hand) {
    const CardInfo card = ReadCard(text);
    if (card.suit == m_leadSuit) {
      lead.push_back(text);
      if (Beats(card, m_leadSuit, best)) beating.push_back(text);
    }
    if (card.suit == SUIT_SPADE) spades.push_back(text);
  }
  if (!lead.empty()) return beating.empty() ? lead : beating;
  if (!spades.empty()) return spades;
  return hand;
}

void Generator::generateBotCard(int seatIndex) {
  if (seatIndex < 1 || seatIndex > static_cast<int>(m_seats.size())) return;
  SeatInfoStruct& seat = *m_seats[seatIndex - 1];
  const int n = static_cast<int>(seat.cards.size());
  // A seat without cards has nothing to play; the next state evaluation
  // moves the round on.
  if (n == 0) return;

  int chosen = 0;
  if (m_mapOfPlayerAndCard.empty()) {
    // With one card left the modulus would be zero, so the card at position 0 is taken without a
    // draw.
    if (n > 1) {
      const int64_t seconds = talk_base::WallClockMicros() / talk_base::kNumMicrosecsPerSec;
      std::srand(static_cast<unsigned>(seconds));
      chosen = std::rand() % (n - 1);
    }
    const CardInfo lead = ReadCard(seat.cards[chosen]);
    // The later seats and stepWinnerCard judge their cards by this suit, so it is set before the
    // card is announced.
    m_leadSuit = lead.suit;
    m_leadValue = lead.value;
  } else {
    const int best = BestOnTable(m_mapOfPlayerAndCard, m_leadSuit);
    int firstLead = -1;
    int lastSpade = -1;
    int beating = -1;
    // Stops at the first card that beats the table. Until then it remembers the first losing card
    // of the lead suit and the last spade, which are the fallbacks in that order; the card at
    // position 0 is the last resort.
    for (int k = 0; k < n && beating < 0; ++k) {
      const CardInfo card = ReadCard(seat.cards[k]);
      if (card.suit == m_leadSuit) {
        if (Beats(card, m_leadSuit, best)) {
          beating = k;
        } else if (firstLead < 0) {
          firstLead = k;
        }
      } else if (card.suit == SUIT_SPADE) {
        lastSpade = k;
      }
    }
    chosen = beating >= 0 ? beating : firstLead >= 0 ? firstLead : lastSpade >= 0 ? lastSpade : 0;
  }

  // A copy, not a reference: the erase below removes this very element while comparing against it.
  const std::string text = seat.cards[chosen];
  auto* record = new TableCardReceivedStruct();
  record->index = seatIndex;
  record->card = text;
  record->player = std::to_string(seatIndex);
  if (seatIndex == 1) record->auto_turn = "true";
  Controller()->onMoveCardSuccessReceived(record);
  std::erase(seat.cards, text);
  ravlen::Log::getInstance()->writeLog(kTrace, "Generator", "size is %d and card no is %d",
                                       static_cast<int>(seat.cards.size()), chosen);
}

// --- the player's actions --------------------------------------------------

bool Generator::applyOutgoingNetworkEvent() {
  if (m_outgoingEvents.empty()) return false;
  vistrel::logDebug("outgoing event : %d", m_outgoingEvents.front()->getEvent());
  if (m_pendingRequest != 0) return false;
  std::unique_ptr<OutgoingNetworkEvent> action = std::move(m_outgoingEvents.front());
  m_outgoingEvents.pop_front();
  const std::string value = std::to_string(action->getItem());
  switch (action->getEvent()) {
    case OUT_LEAVE_TABLE:
      m_pendingRequest = OUT_LEAVE_TABLE;
      stopSchedule();
      break;
    case OUT_THROW_CARD:
      // The request is marked pending before the card is judged, so that a refusal's error event
      // has something to release.
      m_pendingRequest = OUT_THROW_CARD;
      takeThrowCard(value);
      break;
    case OUT_BID:
      m_pendingRequest = OUT_BID;
      takeBid(value);
      break;
    default:
      break;  // no trump choice at the offline table
  }
  return true;
}

void Generator::refuseAction(IncomingNetworkEventForGame error) {
  auto* event = new IncomingNetworkEvent();
  event->setEvent(error);
  insertOnIncomingNetworkEvent(event);
}

void Generator::takeThrowCard(const std::string& card) {
  // Both states count as waiting: the first lasts until the tick after the announcement, the
  // second for the ten seconds that follow.
  const bool waiting =
      m_generatorState == GENERATOR_THROW_CARD || m_generatorState == GENERATOR_TURN_MISSED;
  const std::vector<std::string>& hand = m_seats[0]->cards;
  const std::vector<std::string> legal = waiting ? getValidCards() : std::vector<std::string>();
  if (std::find(legal.begin(), legal.end(), card) == legal.end() ||
      std::find(hand.begin(), hand.end(), card) == hand.end()) {
    refuseAction(EVT_THROW_ERROR);
    return;
  }
  Controller()->onThrowCardReceived(new TableCardReceivedStruct());
  auto* record = new TableCardReceivedStruct();
  record->card = card;
  record->player = "1";
  record->index = 1;
  // Tested before the announcement, which puts the card on the table; afterwards the map would no
  // longer show that the player leads.
  if (m_mapOfPlayerAndCard.empty()) {
    const CardInfo lead = ReadCard(card);
    m_leadValue = lead.value;
    m_leadSuit = lead.suit;
  }
  std::erase(m_seats[0]->cards, card);
  Controller()->onMoveCardSuccessReceived(record);
  // Replaces the deadline of the player's turn, so play goes on with the next tick.
  m_nextItemProcessTime = Now();
  m_generatorState = evaluateNextState();
}

// A taken bid moves the state past GENERATOR_BID_MISSED, so stepBidMissed is skipped, the bids are
// announced once, and a second bid in the same round is refused.
void Generator::takeBid(const std::string& bid) {
  const int value = LeadingInt(bid);
  if (m_generatorState != GENERATOR_BID_MISSED || value < 0 || value > kMaxBid) {
    refuseAction(EVT_BID_ERROR);
    return;
  }
  Controller()->OnSendBetSuccess(new BetValueStruct());
  m_seats[0]->bid = value;
  auto* bids = new BetValueStruct();
  bids->seats = m_seats;
  Controller()->onBetValueReceived(bids);
  m_nextItemProcessTime = Now();
  m_generatorState = GENEREATOR_PLAYER_TURN;
}
