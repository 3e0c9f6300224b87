// One thing the table's server (or the offline table server) said, waiting in
// the table model's incoming queue.
#ifndef CLASSES_INCOMINGNETWORKEVENT_H_
#define CLASSES_INCOMINGNETWORKEVENT_H_

#include <cstddef>
#include <utility>

#include "Classes/EventItem.h"

// Codes of incoming table events; the comment names the record each carries.
enum IncomingNetworkEventForGame : int {
  EVT_PLAYER_INFO = 1,     // PlayerInfoStruct (no producer)
  EVT_MY_TURN = 2,         // TurnReceivedStruct
  EVT_OTHER_TURN = 3,      // TurnReceivedStruct
  EVT_HAND_CARDS = 4,      // TarsuHandCardsReceivedStruct
  EVT_THROW_OK = 5,        // TableCardReceivedStruct (the answer)
  EVT_THROW_ERROR = 6,     // none
  EVT_BID_OK = 7,          // none
  EVT_BID_ERROR = 8,       // none
  EVT_CARD_ON_TABLE = 9,   // TableCardReceivedStruct
  EVT_BIDS = 10,           // BetValueStruct
  EVT_SEAT_UPDATE = 11,    // SeatInfoStruct
  EVT_TRICK_WINNER = 12,   // TableCardReceivedStruct
  EVT_SCOREBOARD = 13,     // ScoreBoardInfoStruct
  EVT_LEAD_SUIT = 14,      // TableCardReceivedStruct
  EVT_STAND_UP = 15,       // StandUpTableStruct
  EVT_BACK_ON_TABLE = 16,  // BackOnTableStruct
  EVT_LEAVE_OK = 17,       // StandUpTableStruct (no producer)
  EVT_LEAVE_ERROR = 18,    // StandUpTableStruct
  EVT_DEALER = 19,         // DealerInfoStruct
  EVT_TRUMP_OK = 20,       // none
  EVT_TRUMP_ERROR = 21,    // none
  EVT_TRUMP = 22,          // TrumpCardInfoStruct
  EVT_ROUND_START = 23,    // RoundStartStruct
};

// An event code and the record it carries. The event owns its record and
// deletes it with itself unless the record was taken out with takeItem().
class IncomingNetworkEvent {
 public:
  IncomingNetworkEvent() = default;
  IncomingNetworkEvent(const IncomingNetworkEvent&) = delete;
  IncomingNetworkEvent& operator=(const IncomingNetworkEvent&) = delete;

  void setEvent(IncomingNetworkEventForGame event) { m_event = event; }
  IncomingNetworkEventForGame getEvent() const { return m_event; }

  // Takes ownership of |record|, deleting any record held before.
  template <typename T>
  void setItem(T* record) {
    m_item.reset(record);
  }
  void setItem(std::nullptr_t) { m_item.reset(nullptr); }
  // The record, or null; it stays the event's.
  void* getItem() const { return m_item.get(); }
  // The record when it is a T, null otherwise.
  template <typename T>
  T* getItemAs() const {
    return m_item.as<T>();
  }
  // Hands the record over; the event is empty afterwards.
  EventItem takeItem() { return std::move(m_item); }

 private:
  IncomingNetworkEventForGame m_event = static_cast<IncomingNetworkEventForGame>(0);
  EventItem m_item;
};

#endif  // CLASSES_INCOMINGNETWORKEVENT_H_
