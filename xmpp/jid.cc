// XMPP addresses: parsing, preparation, printing and comparison.
#include "xmpp/jid.h"

#include <string_view>

#include "xmpp/constants.h"

namespace buzz {

namespace {

// Turns address text into a shared, immutable record, or into no record at all when a part is
// refused. The two parsing constructors only locate the parts; Prepare then runs prepNode,
// prepDomain and prepResource in that order and creates the Data once all three accept. A null
// data_ is the empty JID, and the accessors, printing, comparison and hash handle it without a
// record. Copies share the Data through its count, so nothing may alter it after creation.
constexpr size_t kMaxPartLength = 1023;
// The DNS limit for one label, counted in bytes.
constexpr size_t kMaxLabelLength = 63;

// The accessors return references, so the empty text must outlive the call.
const std::string& EmptyString() {
  static const std::string empty;
  return empty;
}

// Maps every byte with |step|; refused when a byte or the whole length is refused.
std::string PreparePart(const std::string& str, size_t begin, size_t end,
                        char (*step)(char, bool*), bool* valid) {
  *valid = false;
  std::string out;
  out.reserve(end - begin);
  for (size_t i = begin; i < end; ++i) {
    bool char_valid = false;
    const char ch = step(str[i], &char_valid);
    if (!char_valid) return std::string();
    out += ch;
  }
  // The steps map one byte to one byte, so 1023 input bytes pass and 1024 are refused. An empty
  // range passes, which is how a missing node or resource is accepted.
  if (out.size() > kMaxPartLength) return std::string();
  *valid = true;
  return out;
}

}  // namespace

void Jid::Data::Release() {
  // fetch_sub returns the count before the drop, so 1 means this was the last reference.
  // Acquire-release ordering makes the other threads' use of the record finish before the delete.
  if (refcount_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

Jid::Jid(const std::string& jid_string) : data_(nullptr) {
  if (jid_string.empty()) return;

  const size_t slash = jid_string.find('/');
  const size_t at = jid_string.find('@');
  size_t node_end = 0;
  size_t domain_begin = 0;
  // An '@' after the slash belongs to the resource: "game.test/a@b" has slash 9 and at 11, so the
  // node is empty, the domain "game.test" and the resource "a@b".
  if (at != std::string::npos && (slash == std::string::npos || at < slash)) {
    node_end = at;
    domain_begin = at + 1;
  }
  const size_t domain_end = slash == std::string::npos ? jid_string.size() : slash;
  const size_t resource_begin = slash == std::string::npos ? jid_string.size() : slash + 1;
  // Without a domain there is no address: "bob@" and "/x" both end here as the empty JID.
  if (domain_begin >= domain_end) return;

  // The well-known domains are taken from their constants instead of a cut of the input.
  const std::string_view domain_part(jid_string.data() + domain_begin, domain_end - domain_begin);
  for (const char* known :
       {STR_CHAT_SERVICE_DOMAIN, STR_MAIL_SERVICE_DOMAIN, STR_MAIL_SERVICE_DOMAIN_ALT}) {
    // This compares the raw bytes, so another casing of a known domain takes the general path
    // below and is lowercased there.
    if (domain_part == known) {
      const std::string interned(known);
      Prepare(jid_string, 0, node_end, interned, 0, interned.size(), jid_string, resource_begin,
              jid_string.size());
      return;
    }
  }
  Prepare(jid_string, 0, node_end, jid_string, domain_begin, domain_end, jid_string,
          resource_begin, jid_string.size());
}

// Separators are not searched for here. An '@' or '/' inside the node or domain makes preparation
// refuse it, while the resource may hold both.
Jid::Jid(const std::string& node, const std::string& domain, const std::string& resource)
    : data_(nullptr) {
  if (domain.empty()) return;
  Prepare(node, 0, node.size(), domain, 0, domain.size(), resource, 0, resource.size());
}

Jid::Jid(bool special, const std::string& special_string) : data_(nullptr) {
  // Such a record is neither valid, bare nor full and prints as empty, yet it compares unequal to
  // the empty JID.
  if (special) data_ = new Data(special_string, std::string(), std::string());
}

Jid::Jid(const Jid& jid) : data_(jid.data_) {
  if (data_) data_->AddRef();
}

// The reference changes hands, so the count stays put and the source becomes the empty JID.
Jid::Jid(Jid&& jid) noexcept : data_(jid.data_) { jid.data_ = nullptr; }

Jid& Jid::operator=(const Jid& jid) {
  // The new reference is taken before the old one is dropped. On self-assignment with a count of 1
  // it goes to 2 and back; the other order would free the record first.
  if (jid.data_) jid.data_->AddRef();
  if (data_) data_->Release();
  data_ = jid.data_;
  return *this;
}

Jid& Jid::operator=(Jid&& jid) noexcept {
  // Without this test a self-move would drop the record and leave the JID empty.
  if (this != &jid) {
    if (data_) data_->Release();
    data_ = jid.data_;
    jid.data_ = nullptr;
  }
  return *this;
}

Jid::~Jid() {
  if (data_) data_->Release();
}

// Expects data_ to be null, as the constructors set it, because the final assignment releases
// nothing. An early return leaves the JID empty.
void Jid::Prepare(const std::string& node_text, size_t node_begin, size_t node_end,
                  const std::string& domain_text, size_t domain_begin, size_t domain_end,
                  const std::string& resource_text, size_t resource_begin,
                  size_t resource_end) {
  bool valid = false;
  std::string node = prepNode(node_text, node_begin, node_end, &valid);
  if (!valid) return;
  std::string domain = prepDomain(domain_text, domain_begin, domain_end, &valid);
  if (!valid) return;
  std::string resource = prepResource(resource_text, resource_begin, resource_end, &valid);
  if (!valid) return;
  // The record starts with a count of 1, which belongs to this JID.
  data_ = new Data(std::move(node), std::move(domain), std::move(resource));
}

const std::string& Jid::node() const { return data_ ? data_->node_ : EmptyString(); }
const std::string& Jid::domain() const { return data_ ? data_->domain_ : EmptyString(); }
const std::string& Jid::resource() const { return data_ ? data_->resource_ : EmptyString(); }

std::string Jid::Str() const {
  if (!IsValid()) return std::string();
  std::string out;
  // The extra 2 bytes are for '@' and '/'.
  out.reserve(data_->node_.size() + data_->domain_.size() + data_->resource_.size() + 2);
  if (!data_->node_.empty()) {
    out += data_->node_;
    out += '@';
  }
  out += data_->domain_;
  if (!data_->resource_.empty()) {
    out += '/';
    out += data_->resource_;
  }
  return out;
}

Jid Jid::BareJid() const {
  if (!IsValid()) return Jid();
  // Already bare, so the copy shares the record. Otherwise a new one is prepared from node and
  // domain, which preparation leaves unchanged the second time.
  if (data_->resource_.empty()) return *this;
  return Jid(data_->node_, data_->domain_, std::string());
}

bool Jid::IsValid() const { return data_ != nullptr && !data_->domain_.empty(); }

bool Jid::IsBare() const {
  // Equals 0 only when there is no record.
  if (Compare(Jid()) == 0) return true;
  return IsValid() && data_->resource_.empty();
}

bool Jid::IsFull() const { return IsValid() && !data_->resource_.empty(); }

bool Jid::operator==(const Jid& other) const {
  // Covers copies sharing a record as well as two empty JIDs.
  if (data_ == other.data_) return true;
  if (!data_ || !other.data_) return false;
  return data_->node_ == other.data_->node_ && data_->domain_ == other.data_->domain_ &&
         data_->resource_ == other.data_->resource_;
}

bool Jid::BareEquals(const Jid& other) const {
  if (data_ == other.data_) return true;
  if (!data_ || !other.data_) return false;
  return data_->node_ == other.data_->node_ && data_->domain_ == other.data_->domain_;
}

// Only the sign of the result has meaning. It is 0 exactly when operator== is true.
int Jid::Compare(const Jid& other) const {
  if (data_ == other.data_) return 0;
  if (!data_) return -1;
  if (!other.data_) return 1;
  // std::string orders its bytes as unsigned char.
  if (int c = data_->node_.compare(other.data_->node_)) return c;
  if (int c = data_->domain_.compare(other.data_->domain_)) return c;
  return data_->resource_.compare(other.data_->resource_);
}

uint32_t Jid::ComputeLameHash() const {
  uint32_t hash = 0;
  if (!data_) return hash;
  for (const std::string* part : {&data_->node_, &data_->domain_, &data_->resource_}) {
    for (char ch : *part) {
      // The int8_t cast gives the same hash whether plain char is signed or not; byte 0xFF adds -1
      // modulo 2^32. "ab" gives 97, then 97 * 5 + 98 = 583. Parts run together unseparated, so
      // node "a" with domain "bc" collides with "ab" and "c".
      hash = hash * 5 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(ch)));
    }
  }
  return hash;
}

char Jid::prepNodeAscii(char ch, bool* valid) {
  *valid = true;
  const unsigned char c = static_cast<unsigned char>(ch);
  // Bytes of multi-byte UTF-8 characters pass unchanged, without case folding.
  if (c >= 0x80) return ch;
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  if (c <= 0x17 || c == 0x7F) {
    *valid = false;
    return 0;
  }
  // Refusing '@' and '/' keeps the node from being cut differently when Str() output is parsed
  // again.
  switch (c) {
    case ' ':
    case '"':
    case '&':
    case '\'':
    case '/':
    case ':':
    case '<':
    case '>':
    case '@':
      *valid = false;
      return 0;
    default:
      return ch;
  }
}

std::string Jid::prepNode(const std::string& str, size_t begin, size_t end, bool* valid) {
  return PreparePart(str, begin, end, &Jid::prepNodeAscii, valid);
}

// Unlike the node, a resource keeps its case and may contain spaces, '@' and '/'.
char Jid::prepResourceAscii(char ch, bool* valid) {
  const unsigned char c = static_cast<unsigned char>(ch);
  *valid = !(c <= 0x17 || c == 0x7F);
  return *valid ? ch : 0;
}

std::string Jid::prepResource(const std::string& str, size_t begin, size_t end, bool* valid) {
  return PreparePart(str, begin, end, &Jid::prepResourceAscii, valid);
}

char Jid::prepDomainLabelAscii(char ch, bool* valid) {
  *valid = true;
  const unsigned char c = static_cast<unsigned char>(ch);
  if (c >= 0x80) return ch;
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  // A dot is refused here because prepDomain has already split on it.
  if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') return ch;
  *valid = false;
  return 0;
}

void Jid::prepDomainLabel(const std::string& str, size_t begin, size_t end, std::string* out,
                          bool* valid) {
  *valid = false;
  // The output already holds the earlier labels, so this label is measured from here. After a
  // refusal the partial text stays in it.
  const size_t start_len = out->size();
  for (size_t i = begin; i < end; ++i) {
    bool char_valid = false;
    const char ch = prepDomainLabelAscii(str[i], &char_valid);
    if (!char_valid) return;
    *out += ch;
  }
  const size_t label_len = out->size() - start_len;
  if (label_len < 1 || label_len > kMaxLabelLength) return;
  // Must follow the length test, since an empty label has no first character to look at.
  if ((*out)[start_len] == '-' || out->back() == '-') return;
  *valid = true;
}

void Jid::prepDomain(const std::string& str, size_t begin, size_t end, std::string* out,
                     bool* valid) {
  *valid = false;
  const size_t start_len = out->size();
  size_t label_begin = begin;
  // Every dot ends one label and starts another, so an empty label anywhere refuses the domain.
  while (true) {
    size_t dot = label_begin;
    while (dot < end && str[dot] != '.') ++dot;
    prepDomainLabel(str, label_begin, dot, out, valid);
    if (!*valid) return;
    // The last label ends at the end of the range. "game.test." does not stop at "test": its last
    // dot starts an empty label, which is refused.
    if (dot == end) break;
    *out += '.';
    label_begin = dot + 1;
  }
  *valid = out->size() - start_len <= kMaxPartLength;
}

std::string Jid::prepDomain(const std::string& str, size_t begin, size_t end, bool* valid) {
  std::string out;
  out.reserve(end - begin);
  prepDomain(str, begin, end, &out, valid);
  // Drops the partial text that a refused label leaves behind.
  if (!*valid) return std::string();
  return out;
}

}  // namespace buzz
