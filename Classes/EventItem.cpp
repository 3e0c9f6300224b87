// Owned, type-erased record of a table event or animation.
#include "Classes/EventItem.h"

#include <utility>

EventItem::~EventItem() { clear(); }

EventItem::EventItem(EventItem&& other) noexcept
    : m_record(std::exchange(other.m_record, nullptr)),
      m_type(std::exchange(other.m_type, nullptr)),
      m_deleter(std::exchange(other.m_deleter, nullptr)) {}

EventItem& EventItem::operator=(EventItem&& other) noexcept {
  if (this != &other) {
    clear();
    m_record = std::exchange(other.m_record, nullptr);
    m_type = std::exchange(other.m_type, nullptr);
    m_deleter = std::exchange(other.m_deleter, nullptr);
  }
  return *this;
}

void EventItem::clear() {
  // Reset first: deleting the record must not see it still held.
  void* record = std::exchange(m_record, nullptr);
  auto deleter = std::exchange(m_deleter, nullptr);
  m_type = nullptr;
  if (record && deleter) deleter(record);
}
