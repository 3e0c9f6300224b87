// XMPP addresses: parsing, preparation, printing and comparison of node@domain/resource.
#ifndef XMPP_JID_H_
#define XMPP_JID_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace buzz {

// An XMPP address. Copies share one immutable, reference-counted record; the
// empty (invalid) JID has no record. The count is atomic, so copies of one
// JID may be made and dropped on several threads at once.
class Jid {
 public:
  // The empty JID.
  constexpr Jid() : data_(nullptr) {}
  // Parses node@domain/resource; the empty JID when the text is empty or a part is refused.
  explicit Jid(const std::string& jid_string);
  // Prepares the three parts; the empty JID when the domain is empty or a part is refused.
  Jid(const std::string& node, const std::string& domain, const std::string& resource);
  // With |special| true, a record holding |special_string| as its node, unprepared and
  // without a domain (so not valid); with |special| false, the empty JID.
  Jid(bool special, const std::string& special_string);
  Jid(const Jid& jid);
  Jid(Jid&& jid) noexcept;
  Jid& operator=(const Jid& jid);
  Jid& operator=(Jid&& jid) noexcept;
  ~Jid();

  // The prepared parts; empty texts for the empty JID.
  const std::string& node() const;
  const std::string& domain() const;
  const std::string& resource() const;

  // node@domain/resource, leaving out an empty node and an empty resource;
  // empty when the JID is not valid.
  std::string Str() const;
  // The JID without its resource; the empty JID when this one is not valid.
  Jid BareJid() const;

  // A record with a non-empty domain exists.
  bool IsValid() const;
  // Equal to the empty JID, or valid without a resource.
  bool IsBare() const;
  // Valid with a resource.
  bool IsFull() const;

  bool operator==(const Jid& other) const;
  bool operator!=(const Jid& other) const { return !operator==(other); }
  // Equality of node and domain only.
  bool BareEquals(const Jid& other) const;
  // Orders by node, then domain, then resource (unsigned bytes); the empty JID first.
  int Compare(const Jid& other) const;
  // Hash of the three parts (each byte taken as signed), 0 for the empty JID.
  uint32_t ComputeLameHash() const;

  // Preparation of one part of |str| between |begin| and |end|. |*valid| tells
  // whether the part was accepted; the returned text is meaningful only then.
  static std::string prepNode(const std::string& str, size_t begin, size_t end, bool* valid);
  static char prepNodeAscii(char ch, bool* valid);
  static std::string prepResource(const std::string& str, size_t begin, size_t end, bool* valid);
  static char prepResourceAscii(char ch, bool* valid);
  static std::string prepDomain(const std::string& str, size_t begin, size_t end, bool* valid);
  // Appends the prepared domain to |*out|.
  static void prepDomain(const std::string& str, size_t begin, size_t end, std::string* out,
                         bool* valid);
  // Appends one prepared label to |*out|.
  static void prepDomainLabel(const std::string& str, size_t begin, size_t end, std::string* out,
                              bool* valid);
  static char prepDomainLabelAscii(char ch, bool* valid);

  // The shared record; never changed after creation.
  class Data {
   public:
    Data(std::string node, std::string domain, std::string resource)
        : node_(std::move(node)), domain_(std::move(domain)), resource_(std::move(resource)) {}
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;

    void AddRef() { refcount_.fetch_add(1, std::memory_order_relaxed); }
    // Drops one reference; the last one frees the record.
    void Release();

    const std::string node_;
    const std::string domain_;
    const std::string resource_;

   private:
    ~Data() = default;
    std::atomic<int32_t> refcount_{1};
  };

 private:
  // Prepares the three parts and makes the record when all are accepted.
  void Prepare(const std::string& node_text, size_t node_begin, size_t node_end,
               const std::string& domain_text, size_t domain_begin, size_t domain_end,
               const std::string& resource_text, size_t resource_begin, size_t resource_end);

  Data* data_;
};

}  // namespace buzz

#endif  // XMPP_JID_H_
