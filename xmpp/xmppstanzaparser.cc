// Cuts the incoming XML stream into its root start tag, top-level stanzas and end.
#include "xmpp/xmppstanzaparser.h"

#include <memory>

#include "talk/xmllite/xmlelement.h"

namespace buzz {

XmppStanzaParser::XmppStanzaParser(XmppStanzaParseHandler* handler)
    : handler_(handler), parse_handler_(this), parser_(&parse_handler_) {}

void XmppStanzaParser::Reset() {
  parser_.Reset();
  depth_ = 0;
  builder_.Reset();
}

void XmppStanzaParser::IncomingStartElement(XmlParseContext* context, const char* name,
                                            const char** atts) {
  if (depth_++ == 0) {
    std::unique_ptr<XmlElement> root(XmlBuilder::BuildElement(context, name, atts));
    if (!root) {
      context->RaiseError(XML_ERROR_SYNTAX);
      return;
    }
    handler_->StartStream(root.get());
    return;
  }
  builder_.StartElement(context, name, atts);
}

void XmppStanzaParser::IncomingCharacterData(XmlParseContext* context, const char* text,
                                             int len) {
  // Whitespace between stanzas (depth 1) is dropped.
  if (depth_ > 1) builder_.CharacterData(context, text, len);
}

void XmppStanzaParser::IncomingEndElement(XmlParseContext* context, const char* name) {
  if (--depth_ == 0) {
    handler_->EndStream();
    return;
  }
  builder_.EndElement(context, name);
  if (depth_ == 1) {
    std::unique_ptr<XmlElement> stanza(builder_.CreateElement());
    if (stanza) handler_->Stanza(stanza.get());
  }
}

void XmppStanzaParser::IncomingError(XmlParseContext*, XML_Error) { handler_->XmlError(); }

}  // namespace buzz
