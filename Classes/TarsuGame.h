// The client's model of the table being played: its state, built from a
// snapshot and moved by incoming table events in arrival order, and the
// player's actions queued and sent under the table's rules.
#ifndef CLASSES_TARSUGAME_H_
#define CLASSES_TARSUGAME_H_

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Classes/IncomingNetworkEvent.h"
#include "Classes/OutgoingNetworkEvent.h"
#include "Classes/TarsuJabberRecords.h"

// The table's phase as the model sees it.
enum TableState : int {
  STATE_WAITING_FOR_PLAYERS = 0,
  STATE_WAITING_TO_DEAL = 1,
  STATE_DECIDE_TRUMP = 2,
  STATE_DEALING = 3,
  STATE_WAITING_FOR_BID = 4,
  STATE_BIDS_DONE = 5,
  STATE_MY_TURN = 6,
  STATE_OTHER_TURN = 7,
  STATE_TRICK_WON = 8,
  STATE_RESULT = 9,
  STATE_RESET = 10,
};

// The table kind.
enum TableType : int {
  TYPE_PUBLIC = 0,
  TYPE_TRUMP_VARIATION = 1,
  TYPE_PRIVATE = 2,
};

// Main thread only. While a request of the player is out (a non-zero pending
// request), the incoming queue lets through nothing but that request's
// answer; everything behind it waits, in order, for a later drain.
//
// The offline table server derives from this class and replaces only the
// outgoing step; it works on the protected members directly.
class TarsuGame {
 public:
  // Builds the model from |snapshot|, which stays the caller's. Reads the own
  // seat index from the controller. A null snapshot gives an empty table.
  explicit TarsuGame(Tarsu_Jabber::TableInfoStruct* snapshot);
  // A copy of |other| for the table screen: every field but the pending
  // request (0) and the two queues (empty). Seats and records are new
  // objects; the bids copy shares its seat rows.
  explicit TarsuGame(TarsuGame* other);
  virtual ~TarsuGame();

  TarsuGame(const TarsuGame&) = delete;
  TarsuGame& operator=(const TarsuGame&) = delete;

  // Takes ownership of |event|, appends it and drains the queue.
  void addOnIncomingNetworkEvent(IncomingNetworkEvent* event);
  // Takes ownership of |event|, puts it at the head (answers to the player's
  // own requests) and drains the queue.
  void insertOnIncomingNetworkEvent(IncomingNetworkEvent* event);

  // Sends or drops the head action. Returns true when it took an action off
  // the queue, false when the queue was empty.
  virtual bool applyOutgoingNetworkEvent();

  // The player's actions: each queues one action and runs the outgoing step.
  void SendTrump(std::string trump);  // the trump index as decimal text
  void SendBid(int bid);
  void ThrowCard(std::string card);   // the card's base value as text
  void LeaveTable();

  // The session ended: drops every unsent action and the pending request,
  // then applies the events that were held back for its answer.
  void clearOutgoingNetworkEventsOnNetworkDisconnect();

  // The phase named by a snapshot's "tablestate" text. The turn texts
  // compare the current turn index with the own seat index.
  TableState getTableStateFromString(const std::string& text) const;
  // The kind named by a snapshot's "type" text; anything unknown is public.
  static TableType getTableTypeFromString(const std::string& text);

  // Read access for the table screen and the save file.
  const std::string& getTableId() const { return m_tableId; }
  const std::string& getBootValue() const { return m_bootValue; }
  const std::string& getPenaltyChips() const { return m_penaltyChips; }
  const std::string& getBidType() const { return m_bidType; }
  const std::string& getTableInformation() const { return m_tableInformation; }
  const std::string& getMyMoney() const { return m_myMoney; }
  const std::string& getWinPot() const { return m_winPot; }
  TableType getTableType() const { return m_tableType; }
  int getMaxRounds() const { return m_maxRounds; }
  const std::string& getMaxPlayers() const { return m_maxPlayers; }
  const std::string& getTimeout() const { return m_timeout; }
  const std::string& getCurrentTimeout() const { return m_currentTimeout; }
  const std::string& getTableState() const { return m_tableState; }
  const Tarsu_Jabber::SeatRows& getSeats() const { return m_seats; }
  // The optional records: null while the model holds none.
  const Tarsu_Jabber::TurnReceivedStruct* getTurnInfo() const { return m_turnInfo.get(); }
  const Tarsu_Jabber::TarsuHandCardsReceivedStruct* getHandCards() const { return m_handCards.get(); }
  const Tarsu_Jabber::TableCardReceivedStruct* getLastCard() const { return m_lastCard.get(); }
  // The rows stay writable through the shared row pointers.
  const Tarsu_Jabber::BetValueStruct* getBids() const { return m_bids.get(); }
  const Tarsu_Jabber::ScoreBoardInfoStruct* getScoreBoard() const { return m_scoreBoard.get(); }
  // The table screen sets the display flags of its copy's board.
  Tarsu_Jabber::ScoreBoardInfoStruct* getScoreBoard() { return m_scoreBoard.get(); }
  const Tarsu_Jabber::DealerInfoStruct* getDealerInfo() const { return m_dealerInfo.get(); }
  const std::string* getTrumpCard() const { return m_trumpCard ? &*m_trumpCard : nullptr; }
  const Tarsu_Jabber::RoundStartStruct* getRoundStart() const { return m_roundStart.get(); }
  bool getBulbVisible() const { return m_bulbVisible; }
  void setBulbVisible(bool visible) { m_bulbVisible = visible; }
  int getCurrentTurnIndex() const { return m_currentTurnIndex; }
  int getWinnerIndex() const { return m_winnerIndex; }
  const std::string& getSuitCard() const { return m_SuitCard; }
  // Floor cards of the current trick, seat index to card text.
  const std::map<int, std::string>& getMapOfPlayerAndCard() const { return m_mapOfPlayerAndCard; }
  std::map<int, std::string>& getMapOfPlayerAndCard() { return m_mapOfPlayerAndCard; }
  // Writes of the table screen's own copy; each record is copied (bids with
  // rows of their own).
  void setGameState(TableState state) { m_gameState = state; }
  void setTurnInfo(const Tarsu_Jabber::TurnReceivedStruct& turn);
  void setHandCards(const Tarsu_Jabber::TarsuHandCardsReceivedStruct& hand);
  void setBids(const Tarsu_Jabber::BetValueStruct& bids);
  void setScoreBoard(const Tarsu_Jabber::ScoreBoardInfoStruct& scoreboard);
  void setDealerInfo(const Tarsu_Jabber::DealerInfoStruct& dealer);
  void setTrumpCard(const std::string& trump) { m_trumpCard = trump; }
  void setRoundStart(const Tarsu_Jabber::RoundStartStruct& roundStart);
  void setSuitCard(const std::string& suit) { m_SuitCard = suit; }
  Tarsu_Jabber::SeatRows& getSeats() { return m_seats; }
  int getPendingRequest() const { return m_pendingRequest; }
  TableState getGameState() const { return m_gameState; }
  size_t getIncomingEventCount() const { return m_incomingEvents.size(); }
  size_t getOutgoingEventCount() const { return m_outgoingEvents.size(); }

 protected:
  // Appends one action and runs the outgoing step.
  void queueOutgoingNetworkEvent(OutgoingNetworkEventForGame code, intptr_t item);

  std::string m_tableId;
  std::string m_bootValue;
  std::string m_penaltyChips;
  std::string m_bidType;
  std::string m_tableInformation;
  std::string m_myMoney;
  std::string m_winPot;
  TableType m_tableType = TYPE_PUBLIC;
  int m_maxRounds = 0;
  std::string m_maxPlayers;
  std::string m_timeout;
  std::string m_currentTimeout;
  std::string m_tableState;  // for the save file; the model leaves it empty
  Tarsu_Jabber::SeatRows m_seats;
  std::unique_ptr<Tarsu_Jabber::TurnReceivedStruct> m_turnInfo;
  std::unique_ptr<Tarsu_Jabber::TarsuHandCardsReceivedStruct> m_handCards;
  std::unique_ptr<Tarsu_Jabber::TableCardReceivedStruct> m_lastCard;
  std::unique_ptr<Tarsu_Jabber::BetValueStruct> m_bids;
  std::unique_ptr<Tarsu_Jabber::ScoreBoardInfoStruct> m_scoreBoard;
  std::unique_ptr<Tarsu_Jabber::DealerInfoStruct> m_dealerInfo;
  std::optional<std::string> m_trumpCard;
  std::unique_ptr<Tarsu_Jabber::RoundStartStruct> m_roundStart;
  bool m_bulbVisible = false;
  int m_currentTurnIndex = 0;
  int m_winnerIndex = 0;
  std::string m_SuitCard;
  std::map<int, std::string> m_mapOfPlayerAndCard;
  int m_pendingRequest = 0;  // OutgoingNetworkEventForGame awaiting its answer; 0: none
  TableState m_gameState = STATE_WAITING_FOR_PLAYERS;
  std::deque<std::unique_ptr<IncomingNetworkEvent>> m_incomingEvents;
  std::deque<std::unique_ptr<OutgoingNetworkEvent>> m_outgoingEvents;

 private:
  void drainIncomingNetworkEvents();
  void applyIncomingNetworkEvent(IncomingNetworkEvent& event);
};

#endif  // CLASSES_TARSUGAME_H_
