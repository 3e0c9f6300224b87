// Cuts the incoming XML stream into its root start tag, top-level stanzas and end.
#ifndef XMPP_XMPPSTANZAPARSER_H_
#define XMPP_XMPPSTANZAPARSER_H_

#include <cstddef>

#include "talk/xmllite/xmlbuilder.h"
#include "talk/xmllite/xmlparser.h"

namespace buzz {

class XmlElement;

// Receiver of the parser's events. Elements belong to the parser and are
// freed right after the call.
class XmppStanzaParseHandler {
 public:
  virtual ~XmppStanzaParseHandler() = default;
  virtual void StartStream(const XmlElement* stream) = 0;
  virtual void Stanza(const XmlElement* stanza) = 0;
  virtual void EndStream() = 0;
  virtual void XmlError() = 0;
};

class XmppStanzaParser {
 public:
  explicit XmppStanzaParser(XmppStanzaParseHandler* handler);
  XmppStanzaParser(const XmppStanzaParser&) = delete;
  XmppStanzaParser& operator=(const XmppStanzaParser&) = delete;

  // Feeds one chunk; events are delivered before it returns. The stream never
  // ends by itself.
  bool Parse(const char* data, size_t len) { return parser_.Parse(data, len, false); }
  // Starts over: the next start tag is a new stream root.
  void Reset();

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

  void IncomingStartElement(XmlParseContext* context, const char* name, const char** atts);
  void IncomingCharacterData(XmlParseContext* context, const char* text, int len);
  void IncomingEndElement(XmlParseContext* context, const char* name);
  void IncomingError(XmlParseContext* context, XML_Error error_code);

  XmppStanzaParseHandler* const handler_;
  ParseHandler parse_handler_;
  XmlParser parser_;
  int depth_ = 0;
  XmlBuilder builder_;
};

}  // namespace buzz

#endif  // XMPP_XMPPSTANZAPARSER_H_
