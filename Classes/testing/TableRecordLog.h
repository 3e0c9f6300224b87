// Starts every table-protocol listener and keeps, in order, the records that reach the main thread.
#ifndef CLASSES_TESTING_TABLERECORDLOG_H_
#define CLASSES_TESTING_TABLERECORDLOG_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tarsu_Jabber {

// One record as the main thread received it: the namespace of its push and
// the record itself (its type is the listener's record type for that namespace).
struct TableRecordEntry {
  std::string ns;
  std::shared_ptr<void> record;

  template <typename R>
  const R& get() const {
    return *static_cast<const R*>(record.get());
  }
};

// The listeners' callbacks run on the main thread and append there; read the
// log on the main thread.
class TableRecordLog {
 public:
  TableRecordLog() = default;
  TableRecordLog(const TableRecordLog&) = delete;
  TableRecordLog& operator=(const TableRecordLog&) = delete;

  // Makes and starts the eighteen listeners on the installed hub's client;
  // call on the session's XMPP thread. The log must outlive the session.
  void StartListeners();

  // Called on the main thread after each record is appended.
  void set_on_record(std::function<void(const TableRecordEntry&)> fn) {
    on_record_ = std::move(fn);
  }

  const std::vector<TableRecordEntry>& entries() const { return entries_; }
  // The namespaces of the entries, in order.
  std::vector<std::string> Namespaces() const;
  // How many entries came from |ns|.
  size_t Count(const std::string& ns) const;

 private:
  template <typename Listener, typename R>
  void Start(const char* ns);

  std::vector<TableRecordEntry> entries_;
  std::function<void(const TableRecordEntry&)> on_record_;
};

}  // namespace Tarsu_Jabber

#endif  // CLASSES_TESTING_TABLERECORDLOG_H_
