// The store purchases that wait for the game service's answer, kept in "PurchaseDb".
#ifndef SHARED_SESSION_PURCHASEDB_H_
#define SHARED_SESSION_PURCHASEDB_H_

#include <cstdint>
#include <string>
#include <vector>

namespace buzz {

// Table "Purchases": one row per purchase the store reported, written
// pending before its receipt goes out and kept until the service accepted
// it; a refused row stays, marked, and is never sent again. Rows of an
// earlier build have no state and are never sent. Every operation opens the
// file and closes it again; main thread only.
class PurchaseDb {
 public:
  static constexpr char kDbName[] = "PurchaseDb";
  static constexpr char kTable[] = "Purchases";
  static constexpr char kPending[] = "pending";
  static constexpr char kRefused[] = "refused";

  // What a resend needs.
  struct Row {
    int64_t id = 0;
    std::string product_id;
    std::string receipt;  // the store's purchase JSON
    std::string signature;
    std::string payload;
  };

  PurchaseDb() = delete;

  // Creates the table if it is missing and gives a table of an earlier build
  // the columns it lacks; false when the table cannot be made.
  static bool Init();
  // Writes a pending row; its id. A file that is not a database or cannot be written is
  // logged, moved aside under a dated name and made again (its readable pending rows go into
  // the new one); when that fails too, the row is held in memory for this process under a
  // negative id.
  static int64_t InsertPending(const std::string& product_id, const std::string& receipt,
                               const std::string& signature, const std::string& payload);
  // The pending rows, oldest first, then those held in memory.
  static std::vector<Row> Pending();
  // The row's state ("pending", "refused", "" for a row without one), or
  // "gone" when there is no such row.
  static std::string StateOf(int64_t id);
  // Deletes an accepted purchase. Row ids are reused once the newest row is
  // gone, so the row must also still hold |receipt|.
  static void Remove(int64_t id, const std::string& receipt);
  // Keeps a refused purchase, never to be sent again.
  static void MarkRefused(int64_t id, const std::string& receipt);

  // The "productId" string member of the purchase JSON; empty when the text
  // is not JSON or the member is missing or not a string.
  static std::string ProductIdOf(const std::string& purchase_data);

  // Forgets the rows held in memory.
  static void ClearMemoryForTesting();
};

}  // namespace buzz

#endif  // SHARED_SESSION_PURCHASEDB_H_
