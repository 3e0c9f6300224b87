// Cuts the incoming XML stream into its root start tag, top-level stanzas and end.
#ifndef XMPP_XMPPSTANZAPARSER_H_
#define XMPP_XMPPSTANZAPARSER_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "talk/xmllite/xmlbuilder.h"
#include "talk/xmllite/xmlparser.h"

namespace buzz {

class XmlElement;

// Receiver of the parser's events. Elements belong to the parser: right
// after the call they are freed, or their nodes serve later stanzas, so a
// handler that needs one later keeps a copy.
class XmppStanzaParseHandler {
 public:
  virtual ~XmppStanzaParseHandler() = default;
  virtual void StartStream(const XmlElement* stream) = 0;
  virtual void Stanza(const XmlElement* stanza) = 0;
  virtual void EndStream() = 0;
  virtual void XmlError() = 0;
};

// What the server sends is bounded: a stanza (or the stream header, or
// whatever stands between two stanzas) longer than kMaxStanzaBytes, counted
// from the end of the previous stanza, an element nested deeper than
// kMaxDepth (the stream root counts as 1), a stream header inside the open
// stream and a document type declaration are parse errors. An error is
// reported once through XmlError, what was buffered is freed, and every
// later Parse fails until Reset.
//
// Below the limit the cost grows linearly with a stanza's size: while expat
// holds a large unfinished token (a long attribute value, say), input that
// cannot finish it (no '>') is kept here until it is at least as long as the
// token, so that expat does not scan the token again on every read.
class XmppStanzaParser {
 public:
  static constexpr size_t kMaxStanzaBytes = 1 << 20;
  static constexpr int kMaxDepth = 256;

  explicit XmppStanzaParser(XmppStanzaParseHandler* handler);
  XmppStanzaParser(const XmppStanzaParser&) = delete;
  XmppStanzaParser& operator=(const XmppStanzaParser&) = delete;

  // Feeds one chunk; events are delivered before it returns. The stream never
  // ends by itself. False once the stream has an error.
  bool Parse(const char* data, size_t len);
  // Starts over: the next start tag is a new stream root.
  void Reset();

  // Bytes received but not yet handed to expat (for tests).
  size_t DeferredBytes() const { return deferred_.size(); }

 private:
  class ParseHandler : public XmlParseHandler {
   public:
    explicit ParseHandler(XmppStanzaParser* outer) : outer_(outer) {}
    void StartElement(XmlParseContext* context, const char* name, const char** atts) override {
      outer_->IncomingStartElement(context, name, atts);
    }
    void EndElement(XmlParseContext* context, const char* name) override {
      outer_->IncomingEndElement(context, name);
    }
    void CharacterData(XmlParseContext* context, const char* text, int len) override {
      outer_->IncomingCharacterData(context, text, len);
    }
    void Error(XmlParseContext* context, XML_Error error_code) override {
      outer_->IncomingError(context, error_code);
    }

   private:
    XmppStanzaParser* const outer_;
  };

  // Hands at most one slice of input to expat, or defers it.
  bool Feed(const char* data, size_t len);
  bool FeedExpat(const char* data, size_t len);
  // Fails the stream when more than the limit stands since the last stanza.
  bool CheckLimit();
  // Reports the error (when expat has not) and frees what is buffered.
  void Fail();
  // Records how far expat has got, from inside one of its events.
  uint64_t Position(XmlParseContext* context);

  void IncomingStartElement(XmlParseContext* context, const char* name, const char** atts);
  void IncomingCharacterData(XmlParseContext* context, const char* text, int len);
  void IncomingEndElement(XmlParseContext* context, const char* name);
  void IncomingError(XmlParseContext* context, XML_Error error_code);

  XmppStanzaParseHandler* const handler_;
  ParseHandler parse_handler_;
  XmlParser parser_;
  int depth_ = 0;
  XmlBuilder builder_;
  bool failed_ = false;
  bool error_reported_ = false;
  // Byte offsets since the last Reset: bytes received, bytes handed to
  // expat, where expat's last event began, and where the current stanza
  // (or the stretch before the first one) began.
  uint64_t received_ = 0;
  uint64_t fed_ = 0;
  uint64_t consumed_ = 0;
  uint64_t region_start_ = 0;
  std::string deferred_;
};

}  // namespace buzz

#endif  // XMPP_XMPPSTANZAPARSER_H_
