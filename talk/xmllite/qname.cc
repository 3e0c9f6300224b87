// Qualified XML names and the process-wide table of interned names.
#include "talk/xmllite/qname.h"

#include <functional>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace buzz {
namespace {

struct KeyHash {
  using is_transparent = void;
  size_t operator()(const std::pair<std::string_view, std::string_view>& k) const {
    const size_t h = std::hash<std::string_view>()(k.first);
    return h ^ (std::hash<std::string_view>()(k.second) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
  }
};

// The interned records. Created on first use and never destroyed, so that
// static initialisers and destructors of any unit may use interned names.
struct InternTable {
  std::mutex mutex;
  // Keys view the strings of the records they map to.
  std::unordered_map<std::pair<std::string_view, std::string_view>, const void*, KeyHash> map;
};

InternTable& Interned() {
  static InternTable* const table = new InternTable;
  return *table;
}

}  // namespace

QName::QName(std::string_view ns, std::string_view local) {
  if (!ns.empty() || !local.empty()) data_ = new Data(ns, local, false);
}

QName::QName(bool /*add*/, std::string_view ns, std::string_view local) {
  InternTable& table = Interned();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.map.find(std::make_pair(ns, local));
  if (it != table.map.end()) {
    data_ = static_cast<const Data*>(it->second);
    return;
  }
  const Data* data = new Data(ns, local, true);
  table.map.emplace(std::make_pair(std::string_view(data->ns), std::string_view(data->local)), data);
  data_ = data;
}

QName QName::FindInterned(std::string_view ns, std::string_view local) {
  InternTable& table = Interned();
  std::lock_guard<std::mutex> lock(table.mutex);
  QName result;
  auto it = table.map.find(std::make_pair(ns, local));
  if (it != table.map.end()) result.data_ = static_cast<const Data*>(it->second);
  return result;
}

QName& QName::operator=(const QName& other) noexcept {
  other.Ref();
  Unref();
  data_ = other.data_;
  return *this;
}

const std::string& QName::EmptyString() {
  static const std::string* const empty = new std::string;
  return *empty;
}

std::string QName::Merged() const {
  if (Namespace().empty()) return LocalPart();
  return Namespace() + ':' + LocalPart();
}

int QName::Compare(const QName& other) const {
  if (data_ == other.data_) return 0;
  const int ns = Namespace().compare(other.Namespace());
  if (ns != 0) return ns;
  return LocalPart().compare(other.LocalPart());
}

const QName& StaticQName::Get() const {
  std::atomic_ref<const QName::Data*> data(name_.data_);
  if (data.load(std::memory_order_acquire) == nullptr) {
    // Every caller interns the same record; only the first store wins, and
    // the others' failed exchange reads it, so no thread reads the field
    // while another writes it.
    const QName interned(true, ns_, local_);
    const QName::Data* expected = nullptr;
    data.compare_exchange_strong(expected, interned.data_, std::memory_order_acq_rel,
                                 std::memory_order_acquire);
  }
  return name_;
}

bool operator==(const QName& a, const QName& b) {
  if (a.data_ == b.data_) return true;
  return a.LocalPart() == b.LocalPart() && a.Namespace() == b.Namespace();
}

}  // namespace buzz
