// Incremental XML parser over expat with namespace resolution.
#include "talk/xmllite/xmlparser.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "talk/xmllite/xmlconstants.h"

namespace buzz {
namespace {

constexpr uint64_t kMix = 0x9E3779B97F4A7C15ULL;

uint64_t Load8(const char* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

uint32_t Load4(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// Hashes every byte of a name, eight at a time.
inline uint64_t HashText(const char* s, size_t n) {
  uint64_t h = n * kMix;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) h = (h ^ Load8(s + i)) * kMix;
  if (n >= 8) {
    if (i < n) h = (h ^ Load8(s + n - 8)) * kMix;
  } else if (n >= 4) {
    h = (h ^ ((uint64_t{Load4(s)} << 32) | Load4(s + n - 4))) * kMix;
  } else if (n > 0) {
    const uint64_t v = static_cast<unsigned char>(s[0]) | (static_cast<unsigned char>(s[n / 2]) << 8) |
                       (static_cast<unsigned char>(s[n - 1]) << 16);
    h = (h ^ v) * kMix;
  }
  return h ^ (h >> 29);
}

// Names that parsers may add to the process-wide interned names, which are
// never freed: a bound, so that hostile input cannot grow it for ever.
std::atomic<int> g_intern_budget{4096};

bool TakeInternBudget() {
  if (g_intern_budget.load(std::memory_order_relaxed) <= 0) return false;
  return g_intern_budget.fetch_sub(1, std::memory_order_relaxed) > 0;
}

inline bool SameText(const std::string& a, std::string_view b) {
  const size_t n = b.size();
  if (a.size() != n) return false;
  // Names are short: compared inline, by words that may overlap.
  const char* x = a.data();
  const char* y = b.data();
  if (n >= 8) {
    for (size_t i = 0; i + 8 <= n; i += 8) {
      if (Load8(x + i) != Load8(y + i)) return false;
    }
    return Load8(x + n - 8) == Load8(y + n - 8);
  }
  if (n >= 4) return Load4(x) == Load4(y) && Load4(x + n - 4) == Load4(y + n - 4);
  for (size_t i = 0; i < n; ++i) {
    if (x[i] != y[i]) return false;
  }
  return true;
}

// A namespace as the name cache keys it: a QName whose namespace part it
// is, and the address of that part. While the QName is held the address
// names no other namespace, so equal addresses mean equal namespaces.
struct NamespaceKey {
  explicit NamespaceKey(QName key = QName()) : name(std::move(key)), text(&name.Namespace()) {}
  NamespaceKey(const NamespaceKey& other) : NamespaceKey(other.name) {}
  NamespaceKey& operator=(const NamespaceKey& other) {
    name = other.name;
    text = &name.Namespace();
    return *this;
  }

  QName name;
  const std::string* text;
};

// The names resolved so far, in an open-addressed table keyed by namespace
// and local part. Each slot holds its namespace key, so the address it
// compares stays valid. Most documents repeat a handful of names; once half
// the slots are used the table is emptied, so hostile input cannot grow it
// without bound.
class NameCache {
 public:
  NameCache() : slots_(kSlots) {}

  __attribute__((always_inline)) QName Get(const NamespaceKey& ns, std::string_view local) {
    const uint64_t hash =
        HashText(local.data(), local.size()) ^ (reinterpret_cast<uintptr_t>(ns.text) * kMix);
    size_t i = (hash ^ (hash >> 32)) & (kSlots - 1);
    for (;; i = (i + 1) & (kSlots - 1)) {
      const Slot& slot = slots_[i];
      if (!slot.ns) break;
      if (slot.hash == hash && slot.ns == ns.text && SameText(slot.name.LocalPart(), local)) {
        return slot.name;
      }
    }
    return Insert(ns, local, hash, i);
  }

 private:
  // Adds the name that Get missed; |i| is the free slot that ended the probe.
  __attribute__((noinline)) QName Insert(const NamespaceKey& ns, std::string_view local,
                                         uint64_t hash, size_t i) {
    if (used_ >= kSlots / 2) {
      for (Slot& slot : slots_) slot = Slot();
      used_ = 0;
      i = (hash ^ (hash >> 32)) & (kSlots - 1);
    }
    // An interned constant of the same name makes later comparisons with it
    // a pointer test. New names are interned too while the budget lasts:
    // copies of an interned name cost no reference counting.
    const std::string_view ns_text = *ns.text;
    QName name = QName::FindInterned(ns_text, local);
    if (name.IsEmpty()) {
      name = TakeInternBudget() ? QName(true, ns_text, local) : QName(ns_text, local);
    }
    Slot& slot = slots_[i];
    slot.hash = hash;
    slot.ns = ns.text;
    slot.ns_key = ns.name;
    slot.name = name;
    ++used_;
    return name;
  }

 private:
  struct Slot {
    uint64_t hash = 0;
    const std::string* ns = nullptr;  // the namespace part of ns_key; null when free
    QName ns_key;
    QName name;
  };
  static constexpr size_t kSlots = 1024;  // a power of two; 32 KB of slots
  std::vector<Slot> slots_;
  size_t used_ = 0;
};

}  // namespace

// The namespace declarations in scope and the names resolved so far.
class XmlParser::ParseContext : public XmlParseContext {
 public:
  explicit ParseContext(XML_Parser* expat) : expat_(expat) {}

  void Reset() {
    used_ = 0;
    default_ = kNone;
    frames_.clear();
    raised_ = XML_ERROR_NONE;
  }

  XML_Error raised() const { return raised_; }

  // Opens the frame of a start tag and declares its xmlns attributes;
  // false (with the error raised) when a declaration is not allowed.
  bool StartElement(const char** attributes) {
    frames_.push_back(used_);
    for (const char** a = attributes; a[0]; a += 2) {
      const char* name = a[0];
      if (name[0] != 'x' || std::strncmp(name, "xmlns", 5) != 0) continue;
      if (name[5] == '\0') {
        if (!Declare("", a[1])) return false;
      } else if (name[5] == ':') {
        if (!Declare(name + 6, a[1])) return false;
      }
    }
    return true;
  }

  void EndElement() {
    if (frames_.empty()) return;
    if (used_ != frames_.back()) {
      used_ = frames_.back();
      // The element declared namespaces: an outer default may hold again.
      default_ = kNone;
      for (size_t i = used_; i-- > 0;) {
        if (decls_[i].first.empty()) {
          default_ = i;
          break;
        }
      }
    }
    frames_.pop_back();
  }

  QName ResolveQName(const char* qname, bool is_attr) override {
    if (!qname || !*qname) return QName();
    const NamespaceKey* unprefixed = &no_namespace_;
    if (!is_attr && default_ != kNone) unprefixed = &decls_[default_].second;
    // expat hands a repeated attribute name out at one address, and the
    // names of a depth's elements in one buffer: an unprefixed name seen at
    // this address is checked by its text alone.
    Memo& memo = memo_[MemoSlot(qname, unprefixed->text)];
    if (memo.raw == qname && memo.ns == unprefixed->text && IsWhole(qname, memo.name.LocalPart())) {
      return memo.name;
    }
    // The library scans are vectorised: names end at no predictable length.
    // One scan finds the first colon or the end; only a prefixed name needs
    // a second.
#ifdef __GLIBC__
    const char* p = strchrnul(qname, ':');
#else
    const char* p = qname + std::strcspn(qname, ":");
#endif
    const char* colon = nullptr;
    if (*p == ':') {
      colon = p;
      p = colon + 1 + std::strlen(colon + 1);
    }
    if (!colon) {
      const std::string_view local(qname, static_cast<size_t>(p - qname));
      QName name = names_.Get(*unprefixed, local);
      memo.raw = qname;
      memo.ns = unprefixed->text;
      memo.ns_key = unprefixed->name;
      memo.name = name;
      return name;
    }
    const std::string_view prefix(qname, static_cast<size_t>(colon - qname));
    const std::string_view local(colon + 1, static_cast<size_t>(p - colon - 1));
    if (prefix.empty() || local.empty() || local.find(':') != std::string_view::npos) {
      return QName();
    }
    const NamespaceKey* ns;
    if (prefix == STR_XMLNS) {
      if (!is_attr) return QName();
      ns = &XmlnsNamespace();
    } else if (prefix == STR_XML) {
      ns = &XmlNamespace();
    } else {
      ns = Lookup(prefix);
      if (!ns) return QName();
    }
    return names_.Get(*ns, local);
  }

  void RaiseError(XML_Error code) override {
    if (raised_ != XML_ERROR_NONE) return;
    raised_ = code == XML_ERROR_NONE ? XML_ERROR_SYNTAX : code;
    XML_StopParser(*expat_, XML_FALSE);
  }

  void GetPosition(unsigned long* line, unsigned long* column,
                   unsigned long* byte_index) override {
    if (line) *line = static_cast<unsigned long>(XML_GetCurrentLineNumber(*expat_));
    if (column) *column = static_cast<unsigned long>(XML_GetCurrentColumnNumber(*expat_));
    if (byte_index) *byte_index = static_cast<unsigned long>(XML_GetCurrentByteIndex(*expat_));
  }

 private:
  bool Declare(std::string_view prefix, std::string_view ns) {
    XML_Error error = XML_ERROR_NONE;
    if (prefix == STR_XML) {
      if (ns != NS_XML) error = XML_ERROR_RESERVED_PREFIX_XML;
    } else if (prefix == STR_XMLNS) {
      error = XML_ERROR_RESERVED_PREFIX_XMLNS;
    } else if (ns == NS_XML || ns == NS_XMLNS) {
      error = XML_ERROR_RESERVED_NAMESPACE_URI;
    } else if (!prefix.empty() && ns.empty()) {
      error = XML_ERROR_UNDECLARING_PREFIX;  // only the default may be undeclared
    }
    if (error != XML_ERROR_NONE) {
      RaiseError(error);
      return false;
    }
    // Entries past |used_| keep their storage for reuse.
    if (used_ < decls_.size()) {
      decls_[used_].first.assign(prefix);
      decls_[used_].second = KeyFor(ns);
    } else {
      decls_.emplace_back(std::string(prefix), KeyFor(ns));
    }
    if (prefix.empty()) default_ = used_;
    ++used_;
    return true;
  }

  // The key of namespace |ns|. The last few are kept, so that a namespace
  // that stanzas declare again and again keeps one key.
  NamespaceKey KeyFor(std::string_view ns) {
    if (ns.empty()) return NamespaceKey();
    for (const NamespaceKey& key : recent_keys_) {
      if (SameText(*key.text, ns)) return key;
    }
    QName name = QName::FindInterned(ns, "");
    if (name.IsEmpty()) name = TakeInternBudget() ? QName(true, ns, "") : QName(ns, "");
    recent_keys_[next_key_] = NamespaceKey(std::move(name));
    const NamespaceKey& key = recent_keys_[next_key_];
    next_key_ = (next_key_ + 1) % kRecentKeys;
    return key;
  }

  static const NamespaceKey& XmlNamespace() {
    static const NamespaceKey* const key = new NamespaceKey(QName(true, NS_XML, ""));
    return *key;
  }
  static const NamespaceKey& XmlnsNamespace() {
    static const NamespaceKey* const key = new NamespaceKey(QName(true, NS_XMLNS, ""));
    return *key;
  }

  // The key of the namespace bound to |prefix|, or null when it is unbound.
  const NamespaceKey* Lookup(std::string_view prefix) const {
    for (size_t i = used_; i-- > 0;) {
      if (decls_[i].first == prefix) return &decls_[i].second;
    }
    return nullptr;
  }

  static constexpr size_t kRecentKeys = 8;

  // An unprefixed name last resolved at |raw| in the namespace |ns|, the
  // text of |ns_key|, which keeps that address from naming another.
  struct Memo {
    const char* raw = nullptr;
    const std::string* ns = nullptr;
    QName ns_key;
    QName name;
  };
  static constexpr int kMemoBits = 6;
  static constexpr size_t kMemoSlots = size_t{1} << kMemoBits;

  static size_t MemoSlot(const char* raw, const std::string* ns) {
    // |raw| holds at least one character and its end: raw[1] can be read.
    const uint64_t key = reinterpret_cast<uintptr_t>(raw) ^ (reinterpret_cast<uintptr_t>(ns) >> 3) ^
                         (uint64_t{static_cast<unsigned char>(raw[0])} << 40) ^
                         (uint64_t{static_cast<unsigned char>(raw[1])} << 48);
    return static_cast<size_t>((key * kMix) >> (64 - kMemoBits));
  }

  // Whether the NUL-terminated |raw| is exactly |text| (which holds no NUL):
  // the loop stops at raw's end, as that mismatches.
  static bool IsWhole(const char* raw, const std::string& text) {
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
      if (raw[i] != text[i]) return false;
    }
    return raw[n] == '\0';
  }

  XML_Parser* const expat_;
  // (prefix, namespace key); an undeclared default has the empty key.
  std::vector<std::pair<std::string, NamespaceKey>> decls_;
  const NamespaceKey no_namespace_;
  NamespaceKey recent_keys_[kRecentKeys];
  size_t next_key_ = 0;
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t used_ = 0;             // declarations in scope: decls_[0, used_)
  size_t default_ = kNone;      // the innermost default declaration in scope
  std::vector<size_t> frames_;  // used_ at each open start tag
  XML_Error raised_ = XML_ERROR_NONE;
  NameCache names_;
  Memo memo_[kMemoSlots];
};

XmlParser::XmlParser(XmlParseHandler* handler)
    : handler_(handler),
      context_(std::make_unique<ParseContext>(&expat_)),
      expat_(XML_ParserCreate(nullptr)) {
  InstallHandlers();
}

XmlParser::~XmlParser() {
  if (expat_) XML_ParserFree(expat_);
}

void XmlParser::InstallHandlers() {
  if (!expat_) return;
  XML_SetUserData(expat_, this);
  XML_SetElementHandler(expat_, &XmlParser::OnStartElement, &XmlParser::OnEndElement);
  XML_SetCharacterDataHandler(expat_, &XmlParser::OnCharacterData);
  XML_SetXmlDeclHandler(expat_, &XmlParser::OnXmlDecl);
  if (refuse_doctype_) XML_SetStartDoctypeDeclHandler(expat_, &XmlParser::OnStartDoctype);
}

void XmlParser::RefuseDocumentTypes() {
  refuse_doctype_ = true;
  if (expat_) XML_SetStartDoctypeDeclHandler(expat_, &XmlParser::OnStartDoctype);
}

void XmlParser::Reset() {
  if (expat_) {
    XML_ParserReset(expat_, nullptr);
    InstallHandlers();
  }
  context_->Reset();
  error_reported_ = false;
}

bool XmlParser::Parse(const char* data, size_t length, bool is_final) {
  if (error_reported_) return false;
  if (!expat_) {
    ReportError(XML_ERROR_NO_MEMORY);
    return false;
  }
  // expat takes int lengths; larger input goes in slices.
  constexpr size_t kMaxSlice = INT_MAX / 2;
  do {
    const size_t slice = length < kMaxSlice ? length : kMaxSlice;
    const bool last = slice == length;
    if (XML_Parse(expat_, data, static_cast<int>(slice), (is_final && last) ? XML_TRUE : XML_FALSE) !=
        XML_STATUS_OK) {
      const XML_Error raised = context_->raised();
      ReportError(raised != XML_ERROR_NONE ? raised : XML_GetErrorCode(expat_));
      return false;
    }
    data += slice;
    length -= slice;
  } while (length > 0);
  return true;
}

void XmlParser::ParseXml(XmlParseHandler* handler, std::string_view text) {
  XmlParser parser(handler);
  parser.Parse(text.data(), text.size(), true);
}

void XmlParser::ReportError(XML_Error code) {
  if (error_reported_) return;
  error_reported_ = true;
  if (handler_) handler_->Error(context_.get(), code);
}

void XmlParser::OnStartElement(void* user, const char* name, const char** attributes) {
  XmlParser* self = static_cast<XmlParser*>(user);
  // expat may deliver a few more events after a stop; they are dropped.
  if (self->context_->raised() != XML_ERROR_NONE) return;
  if (!self->context_->StartElement(attributes)) return;
  if (self->handler_) self->handler_->StartElement(self->context_.get(), name, attributes);
}

void XmlParser::OnEndElement(void* user, const char* name) {
  XmlParser* self = static_cast<XmlParser*>(user);
  if (self->context_->raised() != XML_ERROR_NONE) return;
  if (self->handler_) self->handler_->EndElement(self->context_.get(), name);
  self->context_->EndElement();
}

void XmlParser::OnCharacterData(void* user, const char* text, int length) {
  XmlParser* self = static_cast<XmlParser*>(user);
  if (self->context_->raised() != XML_ERROR_NONE) return;
  if (self->handler_) self->handler_->CharacterData(self->context_.get(), text, length);
}

void XmlParser::OnXmlDecl(void* user, const char* version, const char* /*encoding*/,
                          int /*standalone*/) {
  XmlParser* self = static_cast<XmlParser*>(user);
  // Only XML 1.0 is spoken; its namespace rules are the ones applied here.
  if (version && std::strcmp(version, "1.0") != 0) self->context_->RaiseError(XML_ERROR_SYNTAX);
}

void XmlParser::OnStartDoctype(void* user, const char*, const char*, const char*, int) {
  static_cast<XmlParser*>(user)->context_->RaiseError(XML_ERROR_SYNTAX);
}

}  // namespace buzz
