// The record that a table event or an animation carries: an owned pointer
// whose type is known only to the code that set it.
#ifndef CLASSES_EVENTITEM_H_
#define CLASSES_EVENTITEM_H_

#include <cstddef>
#include <type_traits>
#include <typeinfo>

// Owns at most one heap record of any type and deletes it as that type.
// Move-only; a moved-from item is empty.
class EventItem {
 public:
  EventItem() = default;
  // Takes ownership of |record| (may be null).
  template <typename T>
  explicit EventItem(T* record) {
    reset(record);
  }
  ~EventItem();

  EventItem(EventItem&& other) noexcept;
  EventItem& operator=(EventItem&& other) noexcept;
  EventItem(const EventItem&) = delete;
  EventItem& operator=(const EventItem&) = delete;

  // Deletes the held record and takes ownership of |record| (may be null).
  template <typename T>
  void reset(T* record) {
    static_assert(!std::is_void_v<T>, "an item must have a type");
    clear();
    if (!record) return;
    m_record = record;
    m_type = &typeid(T);
    m_deleter = [](void* p) { delete static_cast<T*>(p); };
  }
  void reset(std::nullptr_t) { clear(); }

  // The held record, or null.
  void* get() const { return m_record; }
  // The held record when it is a T, null otherwise.
  template <typename T>
  T* as() const {
    return m_type && *m_type == typeid(T) ? static_cast<T*>(m_record) : nullptr;
  }

 private:
  void clear();

  void* m_record = nullptr;
  const std::type_info* m_type = nullptr;
  void (*m_deleter)(void*) = nullptr;
};

#endif  // CLASSES_EVENTITEM_H_
