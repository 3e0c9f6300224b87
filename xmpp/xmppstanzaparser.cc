// Cuts the incoming XML stream into its root start tag, top-level stanzas and end.
#include "xmpp/xmppstanzaparser.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"

namespace buzz {
namespace {

// Input is handed to expat in slices of at most this size, so that a limit
// is checked before much more than it is buffered.
constexpr size_t kSlice = 64 * 1024;
// Below this an unfinished token is scanned again at each read: cheap.
constexpr uint64_t kDeferAbove = 16 * 1024;

// Whether the raw name's local part is "stream": only then can it be the
// stream root's name.
bool IsStreamRootName(const char* name) {
  const char* colon = std::strrchr(name, ':');
  return std::strcmp(colon ? colon + 1 : name, "stream") == 0;
}

}  // namespace

XmppStanzaParser::XmppStanzaParser(XmppStanzaParseHandler* handler)
    : handler_(handler), parse_handler_(this), parser_(&parse_handler_) {
  parser_.RefuseDocumentTypes();
}

void XmppStanzaParser::Reset() {
  parser_.Reset();
  depth_ = 0;
  builder_.Reset();
  failed_ = false;
  error_reported_ = false;
  received_ = fed_ = consumed_ = region_start_ = 0;
  std::string().swap(deferred_);
}

bool XmppStanzaParser::Parse(const char* data, size_t len) {
  while (!failed_ && len > 0) {
    const size_t n = std::min(len, kSlice);
    if (!Feed(data, n)) break;
    data += n;
    len -= n;
  }
  return !failed_;
}

bool XmppStanzaParser::Feed(const char* data, size_t len) {
  received_ += len;
  const uint64_t unfinished = fed_ - consumed_;
  // Every token ends in '>' except text, which expat hands out as it comes:
  // input without one cannot finish the token and may wait.
  if (unfinished >= kDeferAbove && deferred_.size() + len < unfinished &&
      std::memchr(data, '>', len) == nullptr) {
    deferred_.append(data, len);
    return CheckLimit();
  }
  bool ok;
  if (deferred_.empty()) {
    ok = FeedExpat(data, len);
  } else {
    deferred_.append(data, len);
    std::string batch;
    batch.swap(deferred_);
    ok = FeedExpat(batch.data(), batch.size());
  }
  return ok && CheckLimit();
}

bool XmppStanzaParser::FeedExpat(const char* data, size_t len) {
  fed_ += len;
  if (parser_.Parse(data, len, false)) return true;
  Fail();
  return false;
}

bool XmppStanzaParser::CheckLimit() {
  if (received_ - region_start_ <= kMaxStanzaBytes) return true;
  Fail();
  return false;
}

void XmppStanzaParser::Fail() {
  if (failed_) return;
  failed_ = true;
  builder_.Reset();
  std::string().swap(deferred_);
  // expat's own buffer goes too; failed_ keeps the stream failed until Reset.
  parser_.Reset();
  if (!error_reported_) {
    error_reported_ = true;
    handler_->XmlError();
  }
}

uint64_t XmppStanzaParser::Position(XmlParseContext* context) {
  unsigned long index = 0;
  context->GetPosition(nullptr, nullptr, &index);
  consumed_ = index;
  return index;
}

void XmppStanzaParser::IncomingStartElement(XmlParseContext* context, const char* name,
                                            const char** atts) {
  // Positions are taken at stanza boundaries only: inside a stanza expat's
  // progress shows in the next boundary.
  if (depth_ <= 1) Position(context);
  if (depth_++ == 0) {
    std::unique_ptr<XmlElement> root(XmlBuilder::BuildElement(context, name, atts));
    if (!root) {
      context->RaiseError(XML_ERROR_SYNTAX);
      return;
    }
    handler_->StartStream(root.get());
    return;
  }
  if (depth_ > kMaxDepth) {
    context->RaiseError(XML_ERROR_SYNTAX);
    return;
  }
  // A second stream header would open a stanza that never ends.
  if (depth_ == 2 && IsStreamRootName(name) &&
      context->ResolveQName(name, false) == QN_STREAM_STREAM) {
    context->RaiseError(XML_ERROR_SYNTAX);
    return;
  }
  builder_.StartElement(context, name, atts);
}

void XmppStanzaParser::IncomingCharacterData(XmlParseContext* context, const char* text,
                                             int len) {
  if (depth_ > 1) {
    builder_.CharacterData(context, text, len);
    return;
  }
  // Whitespace between stanzas is dropped; it does not count towards the next one.
  region_start_ = Position(context) + static_cast<uint64_t>(len);
}

void XmppStanzaParser::IncomingEndElement(XmlParseContext* context, const char* name) {
  if (--depth_ == 0) {
    handler_->EndStream();
    return;
  }
  builder_.EndElement(context, name);
  if (depth_ == 1) {
    const uint64_t at = Position(context);
    if (at - region_start_ > kMaxStanzaBytes) {
      context->RaiseError(XML_ERROR_SYNTAX);
      return;
    }
    region_start_ = at;
    std::unique_ptr<XmlElement> stanza(builder_.CreateElement());
    if (!stanza) return;
    handler_->Stanza(stanza.get());
    // The handler is done with it: its nodes serve the next stanza.
    builder_.Recycle(std::move(stanza));
  }
}

void XmppStanzaParser::IncomingError(XmlParseContext*, XML_Error) {
  if (error_reported_) return;
  error_reported_ = true;
  handler_->XmlError();
}

}  // namespace buzz
