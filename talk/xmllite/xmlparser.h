// Incremental XML parser over expat with namespace resolution.
#ifndef TALK_XMLLITE_XMLPARSER_H_
#define TALK_XMLLITE_XMLPARSER_H_

#include <expat.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "talk/xmllite/qname.h"

namespace buzz {

// What a handler may ask of the parser while it is being called.
class XmlParseContext {
 public:
  virtual ~XmlParseContext() = default;
  // Resolves a raw name ("prefix:local" or "local") against the namespace
  // declarations in scope. Unprefixed attributes are in no namespace. Returns
  // the empty name when the name is malformed or its prefix is unbound.
  virtual QName ResolveQName(const char* qname, bool is_attr) = 0;
  // Stops the parse; the handler's Error receives |code| once.
  virtual void RaiseError(XML_Error code) = 0;
  // Position of the current event (lines from 1, columns from 0).
  virtual void GetPosition(unsigned long* line, unsigned long* column,
                           unsigned long* byte_index) = 0;
};

// Receives the parse events. |attributes| is a null-terminated array of
// raw name and value pairs, namespace declarations included.
class XmlParseHandler {
 public:
  virtual ~XmlParseHandler() = default;
  virtual void StartElement(XmlParseContext* context, const char* name,
                            const char** attributes) = 0;
  virtual void EndElement(XmlParseContext* context, const char* name) = 0;
  virtual void CharacterData(XmlParseContext* context, const char* text, int length) = 0;
  virtual void Error(XmlParseContext* context, XML_Error code) = 0;
};

// Feeds bytes to expat chunk by chunk and calls the handler synchronously.
// After an error every further Parse fails until Reset.
class XmlParser {
 public:
  explicit XmlParser(XmlParseHandler* handler);
  ~XmlParser();
  XmlParser(const XmlParser&) = delete;
  XmlParser& operator=(const XmlParser&) = delete;

  // Parses the next |length| bytes; |is_final| marks the end of the
  // document. Returns false once the document has an error.
  bool Parse(const char* data, size_t length, bool is_final);
  // Forgets all input and state and starts a new document. Whether
  // document types are refused stays as set.
  void Reset();
  // From now on a document type declaration is a parse error (for input
  // that has no use for one, such as a stream from a server): no entity can
  // be declared, so none can be expanded.
  void RefuseDocumentTypes();

  // Parses |text| as one whole document.
  static void ParseXml(XmlParseHandler* handler, std::string_view text);

 private:
  class ParseContext;

  void InstallHandlers();
  static void OnStartElement(void* user, const char* name, const char** attributes);
  static void OnEndElement(void* user, const char* name);
  static void OnCharacterData(void* user, const char* text, int length);
  static void OnXmlDecl(void* user, const char* version, const char* encoding, int standalone);
  static void OnStartDoctype(void* user, const char* name, const char* sysid, const char* pubid,
                             int has_internal_subset);

  void ReportError(XML_Error code);

  XmlParseHandler* const handler_;
  std::unique_ptr<ParseContext> context_;
  XML_Parser expat_;
  bool error_reported_ = false;
  bool refuse_doctype_ = false;
};

}  // namespace buzz

#endif  // TALK_XMLLITE_XMLPARSER_H_
