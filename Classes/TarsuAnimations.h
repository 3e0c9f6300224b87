// One thing the table screen must show, made by the table model from an
// incoming event.
#ifndef CLASSES_TARSUANIMATIONS_H_
#define CLASSES_TARSUANIMATIONS_H_

#include <cstddef>
#include <utility>

#include "Classes/EventItem.h"

// Codes of table animations; the comment names the record each carries.
enum TarsuAnimationEvent : int {
  ANIM_PLAYER_INFO = 0,      // PlayerInfoStruct
  ANIM_MY_TURN = 1,          // TurnReceivedStruct
  ANIM_OTHER_TURN = 2,       // TurnReceivedStruct
  ANIM_DEAL_HAND = 3,        // TarsuHandCardsReceivedStruct
  ANIM_CARD_PLAYED = 4,      // TableCardReceivedStruct
  ANIM_BIDS = 5,             // BetValueStruct
  ANIM_SEAT_UPDATE = 6,      // SeatInfoStruct
  ANIM_TRICK_WINNER = 7,     // TableCardReceivedStruct
  ANIM_SCOREBOARD = 8,       // ScoreBoardInfoStruct
  ANIM_LEAD_SUIT = 9,        // TableCardReceivedStruct
  ANIM_STAND_UP = 10,        // StandUpTableStruct
  ANIM_BACK_ON_TABLE = 11,   // BackOnTableStruct
  ANIM_TRUMP_SELECTED = 12,  // TrumpCardInfoStruct (the table screen treats it like 16)
  ANIM_DEALER = 13,          // DealerInfoStruct
  ANIM_TRUMP = 16,           // TrumpCardInfoStruct
  ANIM_ROUND_START = 17,     // RoundStartStruct
};

// An animation code and its record. Whoever holds the animation owns it and
// its record: deleting the animation deletes the record.
class TarsuAnimations {
 public:
  TarsuAnimations() = default;
  TarsuAnimations(const TarsuAnimations&) = delete;
  TarsuAnimations& operator=(const TarsuAnimations&) = delete;

  // Takes ownership of |record|, deleting any record held before.
  template <typename T>
  void setItem(T* record) {
    m_item.reset(record);
  }
  void setItem(std::nullptr_t) { m_item.reset(nullptr); }
  // Takes over a record from an incoming event.
  void setItem(EventItem item) { m_item = std::move(item); }
  // The record, or null; it stays the animation's.
  void* getItem() const { return m_item.get(); }
  // The record when it is a T, null otherwise.
  template <typename T>
  T* getItemAs() const {
    return m_item.as<T>();
  }

  void setEvent(TarsuAnimationEvent event) { m_event = event; }
  TarsuAnimationEvent getEvent() const { return m_event; }

 private:
  EventItem m_item;
  TarsuAnimationEvent m_event = ANIM_PLAYER_INFO;
};

#endif  // CLASSES_TARSUANIMATIONS_H_
