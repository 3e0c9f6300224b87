// Incremental XML parser over expat with namespace resolution.
#include "talk/xmllite/xmlparser.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "talk/xmllite/xmlconstants.h"

namespace buzz {
namespace {

// Cheap on purpose: the local part in full, the namespace by its length and
// its last bytes (namespaces of one document tend to share their start).
uint64_t HashName(std::string_view ns, std::string_view local) {
  uint64_t h = 14695981039346656037ULL;
  for (unsigned char c : local) h = (h ^ c) * 1099511628211ULL;
  h = (h ^ ns.size()) * 1099511628211ULL;
  for (size_t i = ns.size() > 8 ? ns.size() - 8 : 0; i < ns.size(); ++i) {
    h = (h ^ static_cast<unsigned char>(ns[i])) * 1099511628211ULL;
  }
  return h ^ (h >> 29);
}

// The names resolved so far, in an open-addressed table. Most documents
// repeat a handful of names; once half the slots are used the table is
// emptied, so hostile input cannot grow it without bound.
class NameCache {
 public:
  NameCache() : slots_(kSlots) {}

  QName Get(std::string_view ns, std::string_view local) {
    size_t i = HashName(ns, local) & (kSlots - 1);
    for (;; i = (i + 1) & (kSlots - 1)) {
      const QName& slot = slots_[i];
      if (slot.IsEmpty()) break;
      if (slot.LocalPart() == local && slot.Namespace() == ns) return slot;
    }
    if (used_ >= kSlots / 2) {
      for (QName& slot : slots_) slot = QName();
      used_ = 0;
      i = HashName(ns, local) & (kSlots - 1);
    }
    // An interned constant of the same name makes later comparisons with it
    // a pointer test.
    QName name = QName::FindInterned(ns, local);
    if (name.IsEmpty()) name = QName(ns, local);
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
    const std::string_view raw(qname ? qname : "");
    const size_t colon = raw.find(':');
    std::string_view ns;
    std::string_view local = raw;
    if (colon == std::string_view::npos) {
      if (raw.empty()) return QName();
      if (!is_attr) {
        const std::string* def = Lookup("");
        if (def) ns = *def;
      }
    } else {
      const std::string_view prefix = raw.substr(0, colon);
      local = raw.substr(colon + 1);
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
    }
    return names_.Get(ns, local);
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
