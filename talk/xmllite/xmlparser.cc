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

// Hashes of the two parts of a name. Cheap on purpose: every byte of the
// local part, and the namespace by its length and its last eight bytes
// (namespaces of one document tend to share their start).
constexpr uint64_t kFnvBasis = 14695981039346656037ULL;
constexpr uint64_t kFnvPrime = 1099511628211ULL;

uint64_t HashNamespace(std::string_view ns) {
  uint64_t tail = 0;
  if (ns.size() >= 8) {
    std::memcpy(&tail, ns.data() + ns.size() - 8, 8);
  } else {
    for (size_t i = 0; i < ns.size(); ++i) tail = (tail << 8) | static_cast<unsigned char>(ns[i]);
  }
  return (tail ^ ns.size()) * 0x9E3779B97F4A7C15ULL;
}

uint64_t HashName(uint64_t local_hash, std::string_view ns) {
  const uint64_t h = local_hash ^ HashNamespace(ns);
  return h ^ (h >> 29);
}

// Names that parsers may add to the process-wide interned names, which are
// never freed: a bound, so that hostile input cannot grow it for ever.
std::atomic<int> g_intern_budget{4096};

bool TakeInternBudget() {
  if (g_intern_budget.load(std::memory_order_relaxed) <= 0) return false;
  return g_intern_budget.fetch_sub(1, std::memory_order_relaxed) > 0;
}

bool SameText(const std::string& a, std::string_view b) {
  // An empty view may hold no pointer at all: memcmp must not see it.
  return a.size() == b.size() && (b.empty() || std::memcmp(a.data(), b.data(), b.size()) == 0);
}

// The names resolved so far, in an open-addressed table. Most documents
// repeat a handful of names; once half the slots are used the table is
// emptied, so hostile input cannot grow it without bound.
class NameCache {
 public:
  NameCache() : slots_(kSlots) {}

  // |local_hash| is the FNV-1a hash of |local| (kFnvBasis, kFnvPrime).
  QName Get(std::string_view ns, std::string_view local, uint64_t local_hash) {
    const uint64_t hash = HashName(local_hash, ns);
    size_t i = hash & (kSlots - 1);
    for (;; i = (i + 1) & (kSlots - 1)) {
      const QName& slot = slots_[i];
      if (slot.IsEmpty()) break;
      if (SameText(slot.LocalPart(), local) && SameText(slot.Namespace(), ns)) return slot;
    }
    if (used_ >= kSlots / 2) {
      for (QName& slot : slots_) slot = QName();
      used_ = 0;
      i = hash & (kSlots - 1);
    }
    // An interned constant of the same name makes later comparisons with it
    // a pointer test. New names are interned too while the budget lasts:
    // copies of an interned name cost no reference counting.
    QName name = QName::FindInterned(ns, local);
    if (name.IsEmpty()) name = TakeInternBudget() ? QName(true, ns, local) : QName(ns, local);
    slots_[i] = name;
    ++used_;
    return name;
  }

 private:
  static constexpr size_t kSlots = 2048;  // a power of two
  std::vector<QName> slots_;
  size_t used_ = 0;
};

}  // namespace

// The namespace declarations in scope and the names resolved so far.
class XmlParser::ParseContext : public XmlParseContext {
 public:
  explicit ParseContext(XML_Parser* expat) : expat_(expat) {}

  void Reset() {
    used_ = 0;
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
      if (std::strncmp(name, "xmlns", 5) != 0) continue;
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
    used_ = frames_.back();
    frames_.pop_back();
  }

  QName ResolveQName(const char* qname, bool is_attr) override {
    if (!qname || !*qname) return QName();
    // One pass: the first colon, the end, and the hash of what follows the
    // colon (or of the whole name when there is none).
    const char* colon = nullptr;
    uint64_t local_hash = kFnvBasis;
    const char* p = qname;
    for (; *p; ++p) {
      if (*p == ':' && !colon) {
        colon = p;
        local_hash = kFnvBasis;
        continue;
      }
      local_hash = (local_hash ^ static_cast<unsigned char>(*p)) * kFnvPrime;
    }
    std::string_view ns;
    if (!colon) {
      const std::string_view local(qname, static_cast<size_t>(p - qname));
      if (!is_attr) {
        const std::string* def = Lookup("");
        if (def) ns = *def;
      }
      return names_.Get(ns, local, local_hash);
    }
    const std::string_view prefix(qname, static_cast<size_t>(colon - qname));
    const std::string_view local(colon + 1, static_cast<size_t>(p - colon - 1));
    if (prefix.empty() || local.empty() || local.find(':') != std::string_view::npos) {
      return QName();
    }
    if (prefix == STR_XMLNS) {
      if (!is_attr) return QName();
      ns = NS_XMLNS;
    } else if (prefix == STR_XML) {
      ns = NS_XML;
    } else {
      const std::string* bound = Lookup(prefix);
      if (!bound) return QName();
      ns = *bound;
    }
    return names_.Get(ns, local, local_hash);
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
      decls_[used_].second.assign(ns);
    } else {
      decls_.emplace_back(prefix, ns);
    }
    ++used_;
    return true;
  }

  const std::string* Lookup(std::string_view prefix) const {
    for (size_t i = used_; i-- > 0;) {
      if (decls_[i].first == prefix) return &decls_[i].second;
    }
    return nullptr;
  }

  XML_Parser* const expat_;
  std::vector<std::pair<std::string, std::string>> decls_;
  size_t used_ = 0;             // declarations in scope: decls_[0, used_)
  std::vector<size_t> frames_;  // used_ at each open start tag
  XML_Error raised_ = XML_ERROR_NONE;
  NameCache names_;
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
