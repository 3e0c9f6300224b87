// One action of the player waiting in the table model's outgoing queue.
#ifndef CLASSES_OUTGOINGNETWORKEVENT_H_
#define CLASSES_OUTGOINGNETWORKEVENT_H_

#include <cstdint>

// Codes of the player's table actions.
enum OutgoingNetworkEventForGame : int {
  OUT_TRUMP = 1,       // item: the chosen trump index
  OUT_BID = 2,         // item: the bid
  OUT_THROW_CARD = 3,  // item: the card's base value
  OUT_LEAVE_TABLE = 4, // no item
};

// An action code and its value. The item is a number, never a pointer; it is
// sent as decimal text.
class OutgoingNetworkEvent {
 public:
  void setEvent(OutgoingNetworkEventForGame event) { m_event = event; }
  OutgoingNetworkEventForGame getEvent() const { return m_event; }
  void setItem(intptr_t item) { m_item = item; }
  intptr_t getItem() const { return m_item; }

 private:
  OutgoingNetworkEventForGame m_event = static_cast<OutgoingNetworkEventForGame>(0);
  intptr_t m_item = 0;
};

#endif  // CLASSES_OUTGOINGNETWORKEVENT_H_
