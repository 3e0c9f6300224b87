// The table model: snapshot, incoming queue with its pending-request gate,
// and the outgoing step.
#include "Classes/TarsuGame.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "Classes/AppController.h"
#include "Classes/CardUtils.h"
#include "Classes/TarsuAnimations.h"

using namespace Tarsu_Jabber;

namespace {

// Leading decimal integer of |text| (0 when it has none), clamped to int.
int LeadingInt(const std::string& text) {
  const long n = std::strtol(text.c_str(), nullptr, 10);
  // Where long is wider than int, "9999999999" is brought down to INT_MAX here; where both are
  // equally wide, strtol has already saturated.
  return static_cast<int>(std::clamp<long>(n, INT_MIN, INT_MAX));
}

int OwnSeatIndex() {
  AppController* controller = AppController::getDelegate();
  // Without a controller the own seat counts as 0, which affects the money picked in the
  // constructor and the choice between own and other turn.
  return controller ? controller->getMySeatIndex() : 0;
}

// A new copy of |from| in |held|, or nothing when |from| is absent.
template <typename T>
void CopyInto(std::unique_ptr<T>& held, const T* from) {
  held = from ? std::make_unique<T>(*from) : nullptr;
}

// Whether |code| is an answer to the pending request |pending|.
bool AnswersPendingRequest(int pending, IncomingNetworkEventForGame code) {
  // Both the success and the error code of a request open the gate. An answer to some other
  // request does not, so it waits in the queue like any other event.
  switch (pending) {
    case OUT_TRUMP: return code == EVT_TRUMP_OK || code == EVT_TRUMP_ERROR;
    case OUT_BID: return code == EVT_BID_OK || code == EVT_BID_ERROR;
    case OUT_THROW_CARD: return code == EVT_THROW_OK || code == EVT_THROW_ERROR;
    case OUT_LEAVE_TABLE: return code == EVT_LEAVE_OK || code == EVT_LEAVE_ERROR;
    default: return false;
  }
}

void SyncTable(const std::string& reason) {
  if (AppController* controller = AppController::getDelegate()) controller->syncTarsutable(reason);
}

}  // namespace

// A null snapshot is read as a default record, so the same assignments serve both cases. |s|
// refers to the caller's record or to the local one and is not kept after construction.
TarsuGame::TarsuGame(TableInfoStruct* snapshot) {
  const TableInfoStruct empty;
  const TableInfoStruct& s = snapshot ? *snapshot : empty;
  const int mySeat = OwnSeatIndex();

  m_tableType = getTableTypeFromString(s.type);
  m_tableId = s.from;
  m_bootValue = s.boot_value;
  m_penaltyChips = s.penalty_chips;
  m_bidType = s.bid_type;
  m_tableInformation = s.information;
  m_winPot = s.win_pot;
  m_maxRounds = s.max_rounds;
  m_maxPlayers = s.maxplayers;
  m_timeout = s.timeout;
  m_currentTimeout = s.current_timeout;
  m_SuitCard = s.suit_card;
  m_winnerIndex = s.winner_index;

  for (const SeatRow& row : s.seats) {
    if (!row) continue;
    if (row->index == mySeat) m_myMoney = row->money;
    // The rows are copied, so a later "replace" of a player changes the model's row and not the
    // snapshot's. Null rows are dropped here.
    m_seats.push_back(std::make_shared<SeatInfoStruct>(*row));
  }

  // Must be set before the state is read: for "notify_turn" getTableStateFromString() compares
  // this index with the own seat. With both at 2 the state is STATE_MY_TURN, otherwise
  // STATE_OTHER_TURN.
  m_currentTurnIndex = s.current_turn;
  m_gameState = getTableStateFromString(s.tablestate);

  if (!s.bids.seats.empty()) m_bids = std::make_unique<BetValueStruct>(s.bids);
  if (!s.hand.card_list.empty()) m_handCards = std::make_unique<TarsuHandCardsReceivedStruct>(s.hand);
  // A player index of -1 stands for no turn, and the pointer then stays null. The bids, hand,
  // scoreboard and dealer around it likewise stay null when the snapshot's part is empty, so
  // readers must check them.
  if (s.turn.playerindex != -1) m_turnInfo = std::make_unique<TurnReceivedStruct>(s.turn);
  if (!s.scoreboardinfo.rounds.empty()) {
    m_scoreBoard = std::make_unique<ScoreBoardInfoStruct>(s.scoreboardinfo);
  }
  if (!s.announcedealer.dealer.empty()) {
    m_dealerInfo = std::make_unique<DealerInfoStruct>(s.announcedealer);
  }
  if (!s.trump_card.empty()) m_trumpCard = s.trump_card;
  m_mapOfPlayerAndCard = s.floor_cards;
}

// Copies the table's data but neither the two event queues nor the pending request: those events
// remain with |other| and are applied there. A null |other| leaves the members at their defaults.
TarsuGame::TarsuGame(TarsuGame* other) {
  if (!other) return;
  m_tableId = other->m_tableId;
  m_bootValue = other->m_bootValue;
  m_penaltyChips = other->m_penaltyChips;
  m_bidType = other->m_bidType;
  m_tableInformation = other->m_tableInformation;
  m_myMoney = other->m_myMoney;
  m_winPot = other->m_winPot;
  m_tableType = other->m_tableType;
  m_maxRounds = other->m_maxRounds;
  m_maxPlayers = other->m_maxPlayers;
  m_timeout = other->m_timeout;
  m_currentTimeout = other->m_currentTimeout;
  m_tableState = other->m_tableState;
  for (const SeatRow& row : other->m_seats) {
    // A null row is kept as null, so positions in the list match those of |other|.
    m_seats.push_back(row ? std::make_shared<SeatInfoStruct>(*row) : nullptr);
  }
  CopyInto(m_turnInfo, other->m_turnInfo.get());
  CopyInto(m_handCards, other->m_handCards.get());
  CopyInto(m_lastCard, other->m_lastCard.get());
  CopyInto(m_bids, other->m_bids.get());
  CopyInto(m_scoreBoard, other->m_scoreBoard.get());
  CopyInto(m_dealerInfo, other->m_dealerInfo.get());
  m_trumpCard = other->m_trumpCard;
  CopyInto(m_roundStart, other->m_roundStart.get());
  m_bulbVisible = other->m_bulbVisible;
  m_currentTurnIndex = other->m_currentTurnIndex;
  m_winnerIndex = other->m_winnerIndex;
  m_SuitCard = other->m_SuitCard;
  m_mapOfPlayerAndCard = other->m_mapOfPlayerAndCard;
  m_gameState = other->m_gameState;
}

TarsuGame::~TarsuGame() = default;

void TarsuGame::setTurnInfo(const TurnReceivedStruct& turn) {
  m_turnInfo = std::make_unique<TurnReceivedStruct>(turn);
}

void TarsuGame::setHandCards(const TarsuHandCardsReceivedStruct& hand) {
  m_handCards = std::make_unique<TarsuHandCardsReceivedStruct>(hand);
}

void TarsuGame::setBids(const BetValueStruct& bids) {
  auto copy = std::make_unique<BetValueStruct>(bids);
  for (SeatRow& row : copy->seats) {
    // Copying the record alone would share its rows with the caller. They are cloned because the
    // trick winner event later writes hand counts into the rows of m_bids.
    if (row) row = std::make_shared<SeatInfoStruct>(*row);
  }
  m_bids = std::move(copy);
}

void TarsuGame::setScoreBoard(const ScoreBoardInfoStruct& scoreboard) {
  m_scoreBoard = std::make_unique<ScoreBoardInfoStruct>(scoreboard);
}

void TarsuGame::setDealerInfo(const DealerInfoStruct& dealer) {
  m_dealerInfo = std::make_unique<DealerInfoStruct>(dealer);
}

void TarsuGame::setRoundStart(const RoundStartStruct& roundStart) {
  m_roundStart = std::make_unique<RoundStartStruct>(roundStart);
}

void TarsuGame::addOnIncomingNetworkEvent(IncomingNetworkEvent* event) {
  if (!event) return;
  // The queue owns the event from here on. It may be applied, and destroyed, before this call
  // returns, so the caller must not use the pointer afterwards.
  m_incomingEvents.emplace_back(event);
  drainIncomingNetworkEvents();
}

void TarsuGame::insertOnIncomingNetworkEvent(IncomingNetworkEvent* event) {
  if (!event) return;
  // The gate looks at the front of the queue alone, so an answer put here is reached even when
  // other events are already being held back behind the pending request.
  m_incomingEvents.emplace_front(event);
  drainIncomingNetworkEvents();
}

void TarsuGame::drainIncomingNetworkEvents() {
  while (!m_incomingEvents.empty()) {
    // Checked anew on each pass, because applying an event can both open and close the gate. With
    // OUT_BID pending and the queue EVT_BID_OK, EVT_BIDS, the first matches and clears the
    // request, and the second then passes freely.
    if (m_pendingRequest != 0 &&
        !AnswersPendingRequest(m_pendingRequest, m_incomingEvents.front()->getEvent())) {
      break;
    }
    // Off the queue before it is applied: applying may call out to code that
    // queues further events.
    std::unique_ptr<IncomingNetworkEvent> event = std::move(m_incomingEvents.front());
    m_incomingEvents.pop_front();
    applyIncomingNetworkEvent(*event);
  }
  // Reached also when the gate stopped the loop. One waiting action is taken per drain.
  applyOutgoingNetworkEvent();
}

void TarsuGame::applyIncomingNetworkEvent(IncomingNetworkEvent& event) {
  const IncomingNetworkEventForGame code = event.getEvent();
  // A code outside the known range is dropped before the gate is touched.
  if (code < EVT_PLAYER_INFO || code > EVT_ROUND_START) return;
  // While a request is pending, the drain lets through just its answer, so clearing here ends that
  // request. It comes before the switch so that code called from the cases can already send a new
  // one.
  m_pendingRequest = 0;

  // Posts the event's record as an animation; an event whose record is not
  // the one its code names posts nothing and changes nothing.
  auto post = [&event](TarsuAnimationEvent animation) {
    auto* anim = new TarsuAnimations();
    anim->setEvent(animation);
    // The record leaves the event here, so each case copies what the model needs and sets the
    // state first, and posts last. The receiver of the animation then finds the model up to date.
    anim->setItem(event.takeItem());
    if (AppController* controller = AppController::getDelegate()) {
      controller->updateUIOnNetworkEvent(anim);
    } else {
      // With nobody to show it, the animation is deleted, and its record with it.
      delete anim;
    }
  };

  switch (code) {
    case EVT_PLAYER_INFO:
      if (event.getItemAs<PlayerInfoStruct>()) post(ANIM_PLAYER_INFO);
      break;
    case EVT_MY_TURN:
    case EVT_OTHER_TURN:
      if (auto* turn = event.getItemAs<TurnReceivedStruct>()) {
        CopyInto(m_turnInfo, turn);
        m_gameState = code == EVT_MY_TURN ? STATE_MY_TURN : STATE_OTHER_TURN;
        post(code == EVT_MY_TURN ? ANIM_MY_TURN : ANIM_OTHER_TURN);
      }
      break;
    case EVT_HAND_CARDS:
      if (auto* hand = event.getItemAs<TarsuHandCardsReceivedStruct>()) {
        CopyInto(m_handCards, hand);
        // This state is what lets applyOutgoingNetworkEvent() send a bid; EVT_DEALER does the same
        // for the trump choice and EVT_MY_TURN for a card.
        m_gameState = STATE_WAITING_FOR_BID;
        post(ANIM_DEAL_HAND);
      }
      break;
    case EVT_THROW_OK:
    case EVT_BID_OK:
    case EVT_LEAVE_OK:
    case EVT_TRUMP_OK:
      break;  // the answer's record goes with the event
    // A refusal changes none of the model's fields besides the pending request; the table is
    // synchronised through the controller instead.
    case EVT_THROW_ERROR:
      SyncTable("card refused");
      break;
    case EVT_BID_ERROR:
      SyncTable("bid refused");
      break;
    case EVT_LEAVE_ERROR:
      SyncTable("leave refused");
      break;
    case EVT_TRUMP_ERROR:
      SyncTable("trump refused");
      break;
    case EVT_CARD_ON_TABLE:
      if (auto* card = event.getItemAs<TableCardReceivedStruct>()) {
        CopyInto(m_lastCard, card);
        // A card that is not in the own hand leaves the hand as it was.
        if (m_handCards) std::erase(m_handCards->card_list, card->card);
        // Tested before the card is filed, since afterwards the map is no longer empty.
        // EVT_TRICK_WINNER clears the map, which makes the next card the first one again.
        if (m_mapOfPlayerAndCard.empty()) m_SuitCard = card->card;  // first card of the trick
        m_mapOfPlayerAndCard[card->index] = card->card;
        post(ANIM_CARD_PLAYED);
      }
      break;
    case EVT_BIDS:
      if (auto* bids = event.getItemAs<BetValueStruct>()) {
        CopyInto(m_bids, bids);
        m_gameState = STATE_BIDS_DONE;
        post(ANIM_BIDS);
      }
      break;
    case EVT_SEAT_UPDATE:
      if (auto* seat = event.getItemAs<SeatInfoStruct>()) {
        // "replace" changes just the player of the rows with this index, "kill" leaves the rows
        // alone, and other values append a copy. The animation is posted in each case.
        if (seat->event == "replace") {
          for (const SeatRow& row : m_seats) {
            if (row && row->index == seat->index) row->player = seat->player;
          }
        } else if (seat->event != "kill") {
          m_seats.push_back(std::make_shared<SeatInfoStruct>(*seat));
        }
        post(ANIM_SEAT_UPDATE);
      }
      break;
    case EVT_TRICK_WINNER:
      if (auto* winner = event.getItemAs<TableCardReceivedStruct>()) {
        // The winner may arrive when no bids are held; the count is then not recorded, but the
        // trick is closed all the same.
        if (m_bids) {
          for (const SeatRow& row : m_bids->seats) {
            if (row && row->player == winner->player) {
              // The event carries the count as text, and it replaces the old number instead of
              // adding to it.
              row->hand_count = LeadingInt(winner->hand_count);
              break;
            }
          }
        }
        m_winnerIndex = winner->index;
        m_mapOfPlayerAndCard.clear();
        m_gameState = STATE_TRICK_WON;
        post(ANIM_TRICK_WINNER);
      }
      break;
    case EVT_SCOREBOARD:
      if (auto* board = event.getItemAs<ScoreBoardInfoStruct>()) {
        CopyInto(m_scoreBoard, board);
        m_winnerIndex = 0;
        // A scoreboard without rounds is stored and shown but does not end the round: the state
        // stays as it was.
        if (!board->rounds.empty()) m_gameState = STATE_RESULT;
        post(ANIM_SCOREBOARD);
      }
      break;
    case EVT_LEAD_SUIT:
      if (event.getItemAs<TableCardReceivedStruct>()) post(ANIM_LEAD_SUIT);
      break;
    case EVT_STAND_UP:
      if (event.getItemAs<StandUpTableStruct>()) post(ANIM_STAND_UP);
      break;
    case EVT_BACK_ON_TABLE:
      if (event.getItemAs<BackOnTableStruct>()) post(ANIM_BACK_ON_TABLE);
      break;
    case EVT_DEALER:
      if (auto* dealer = event.getItemAs<DealerInfoStruct>()) {
        CopyInto(m_dealerInfo, dealer);
        m_gameState = STATE_DECIDE_TRUMP;
        post(ANIM_DEALER);
      }
      break;
    case EVT_TRUMP:
      if (auto* trump = event.getItemAs<TrumpCardInfoStruct>()) {
        // The state is left alone here; bidding opens with the hand cards.
        m_trumpCard = trump->trump_card;
        post(ANIM_TRUMP);
      }
      break;
    case EVT_ROUND_START:
      if (auto* start = event.getItemAs<RoundStartStruct>()) {
        CopyInto(m_roundStart, start);
        m_gameState = STATE_WAITING_TO_DEAL;
        post(ANIM_ROUND_START);
      }
      break;
  }
}

// Returns whether an action was taken off the queue, not whether it was sent: a dropped or
// out-of-turn action also gives true.
bool TarsuGame::applyOutgoingNetworkEvent() {
  if (m_outgoingEvents.empty()) return false;
  // Off the queue before anything is sent: sending may re-enter the model.
  std::unique_ptr<OutgoingNetworkEvent> action = std::move(m_outgoingEvents.front());
  m_outgoingEvents.pop_front();
  const OutgoingNetworkEventForGame code = action->getEvent();
  const std::string value = std::to_string(action->getItem());
  AppController* controller = AppController::getDelegate();

  // A leave is sent in any state, also while another request is out.
  if (code == OUT_LEAVE_TABLE) {
    // Replaces a request that is still out, so from now on the gate waits for the answer to the
    // leave.
    m_pendingRequest = OUT_LEAVE_TABLE;
    if (controller) controller->leaveTable();
    return true;
  }
  // An action taken while a request is out is dropped; so is an unknown one.
  if (m_pendingRequest != 0 || code < OUT_TRUMP || code > OUT_THROW_CARD) return true;

  // Indexed by the distance from OUT_TRUMP, so the states must stand in the order of the codes;
  // the range check above keeps the index within the table.
  static constexpr TableState kStateFor[] = {STATE_DECIDE_TRUMP, STATE_WAITING_FOR_BID,
                                             STATE_MY_TURN};
  // A bid tapped after the state has moved on is not sent; the table is synchronised and no
  // request becomes pending.
  if (m_gameState != kStateFor[code - OUT_TRUMP]) {
    SyncTable("action out of turn");
    return true;
  }
  // Set before sending, so that an event arriving from within the send already meets the closed
  // gate.
  m_pendingRequest = code;
  if (!controller) return true;
  if (code == OUT_TRUMP) controller->SendTrumpCard(value);
  if (code == OUT_BID) controller->SendBetValue(value);
  if (code == OUT_THROW_CARD) controller->SendCardThrow(value);
  return true;
}

void TarsuGame::queueOutgoingNetworkEvent(OutgoingNetworkEventForGame code, intptr_t item) {
  auto action = std::make_unique<OutgoingNetworkEvent>();
  action->setEvent(code);
  action->setItem(item);
  m_outgoingEvents.push_back(std::move(action));
  // Tried at once: an action queued while another request is out is dropped here and not kept for
  // later.
  applyOutgoingNetworkEvent();
}

// The choice travels as a number and is turned back into text for sending: "3" becomes 3 and then
// "3" again. A text without a leading number becomes 0.
void TarsuGame::SendTrump(std::string trump) { queueOutgoingNetworkEvent(OUT_TRUMP, LeadingInt(trump)); }

void TarsuGame::SendBid(int bid) { queueOutgoingNetworkEvent(OUT_BID, bid); }

void TarsuGame::ThrowCard(std::string card) {
  CardValue value;
  CardSuit suit;
  // The returned number is what gets queued; |value| and |suit| are needed for the call and not
  // used afterwards.
  queueOutgoingNetworkEvent(OUT_THROW_CARD, CardUtils::ConvertCardInfoFromString(card, value, suit));
}

void TarsuGame::LeaveTable() { queueOutgoingNetworkEvent(OUT_LEAVE_TABLE, 0); }

void TarsuGame::clearOutgoingNetworkEventsOnNetworkDisconnect() {
  // Emptied before the drain, which ends by taking an outgoing action: one left over from the
  // ended session would otherwise be tried there.
  m_outgoingEvents.clear();
  // The answer to a request of the ended session never comes: without this
  // the gate would hold every later event back.
  m_pendingRequest = 0;
  drainIncomingNetworkEvents();
}

TableState TarsuGame::getTableStateFromString(const std::string& text) const {
  if (text == "waiting_to_deal_cards") return STATE_WAITING_TO_DEAL;
  if (text == "decide_trump_and_distribute_cards") return STATE_DECIDE_TRUMP;
  if (text == "dealing_cards") return STATE_DEALING;
  if (text == "waiting_for_bid") return STATE_WAITING_FOR_BID;
  // Both texts mean that some player is to act; whose turn it is comes from m_currentTurnIndex,
  // which must be set beforehand.
  if (text == "notify_turn" || text == "waiting_player_to_throwcard") {
    return m_currentTurnIndex == OwnSeatIndex() ? STATE_MY_TURN : STATE_OTHER_TURN;
  }
  if (text == "result" || text == "destroy") return STATE_RESULT;
  if (text == "reset_table") return STATE_RESET;
  // An empty or unknown text also ends here, and in this state the trump, bid and card actions are
  // refused.
  return STATE_WAITING_FOR_PLAYERS;
}

TableType TarsuGame::getTableTypeFromString(const std::string& text) {
  if (text == "trump_variation") return TYPE_TRUMP_VARIATION;
  if (text == "private") return TYPE_PRIVATE;
  return TYPE_PUBLIC;
}
