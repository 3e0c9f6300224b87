// Qualified XML names: a namespace URI and a local part.
#ifndef TALK_XMLLITE_QNAME_H_
#define TALK_XMLLITE_QNAME_H_

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace buzz {

class StaticQName;

// An immutable (namespace, local part) pair. Copies share one record, so a
// QName is cheap to copy and compare. Names made with the interning
// constructor live for the whole process and are shared by every caller that
// asks for the same pair. Constants that static initialisers of other units
// may read are best declared as StaticQName (below).
class QName {
 public:
  // The empty name (empty namespace and local part).
  constexpr QName() noexcept = default;
  QName(std::string_view ns, std::string_view local);
  // The interning form: returns the process-wide record for (ns, local),
  // creating it on first use. Safe from any static initialiser and from any
  // thread; the record is never freed. |add| is not looked at: this form
  // always interns.
  QName(bool add, std::string_view ns, std::string_view local);

  QName(const QName& other) noexcept : data_(other.data_) { Ref(); }
  QName(QName&& other) noexcept : data_(other.data_) { other.data_ = nullptr; }
  QName& operator=(const QName& other) noexcept;
  QName& operator=(QName&& other) noexcept {
    if (this != &other) {
      Unref();
      data_ = other.data_;
      other.data_ = nullptr;
    }
    return *this;
  }
  ~QName() { Unref(); }

  const std::string& Namespace() const { return data_ ? data_->ns : EmptyString(); }
  const std::string& LocalPart() const { return data_ ? data_->local : EmptyString(); }
  // "namespace:local", or the local part alone when the namespace is empty.
  std::string Merged() const;
  bool IsEmpty() const { return !data_ || (data_->ns.empty() && data_->local.empty()); }
  // Orders by namespace, then by local part; 0 when equal.
  int Compare(const QName& other) const;

  friend bool operator==(const QName& a, const QName& b);
  friend bool operator!=(const QName& a, const QName& b) { return !(a == b); }
  friend bool operator<(const QName& a, const QName& b) { return a.Compare(b) < 0; }

  // Looks up the interned record for (ns, local) without creating one;
  // returns the empty name when there is none.
  static QName FindInterned(std::string_view ns, std::string_view local);

 private:
  friend class StaticQName;

  struct Data {
    Data(std::string_view n, std::string_view l, bool forever)
        : ns(n), local(l), immortal(forever) {}
    const std::string ns;
    const std::string local;
    mutable std::atomic<int> refs{1};
    const bool immortal;
  };

  static const std::string& EmptyString();

  void Ref() const {
    if (data_ && !data_->immortal) data_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  void Unref() const {
    if (data_ && !data_->immortal && data_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      delete data_;
    }
  }

  // Null for the empty name. A namespace-scope QName read before its own
  // dynamic initialisation is zero-filled and therefore also reads as empty.
  const Data* data_ = nullptr;
};

// A qualified-name constant whose two strings live in constant storage. It
// is constant-initialised, so any static initialiser or destructor of any
// unit may use it; the interned QName is looked up on first use, from any
// thread. It converts to const QName& wherever a QName is expected.
class StaticQName {
 public:
  consteval StaticQName(const char* ns, const char* local) : ns_(ns), local_(local) {}
  StaticQName(const StaticQName&) = delete;
  StaticQName& operator=(const StaticQName&) = delete;

  operator const QName&() const { return Get(); }  // NOLINT: meant to be implicit
  const QName& Get() const;
  const std::string& Namespace() const { return Get().Namespace(); }
  const std::string& LocalPart() const { return Get().LocalPart(); }
  std::string Merged() const { return Get().Merged(); }

  friend bool operator==(const StaticQName& a, const StaticQName& b) { return a.Get() == b.Get(); }
  friend bool operator!=(const StaticQName& a, const StaticQName& b) { return !(a == b); }

 private:
  const char* const ns_;
  const char* const local_;
  mutable QName name_;  // empty until the first Get
};

}  // namespace buzz

#endif  // TALK_XMLLITE_QNAME_H_
