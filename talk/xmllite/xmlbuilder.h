// Builds element trees from parse events.
#ifndef TALK_XMLLITE_XMLBUILDER_H_
#define TALK_XMLLITE_XMLBUILDER_H_

#include <memory>
#include <vector>

#include "talk/xmllite/xmlelement.h"
#include "talk/xmllite/xmlparser.h"

namespace buzz {

// A parse handler that turns the events of one element into a tree. Names
// are resolved through the parse context; namespace declarations stay on
// each element as attributes. A start tag that cannot be built (an unbound
// prefix, a repeated attribute) raises XML_ERROR_SYNTAX in the parser.
class XmlBuilder : public XmlParseHandler {
 public:
  XmlBuilder();
  ~XmlBuilder() override;
  XmlBuilder(const XmlBuilder&) = delete;
  XmlBuilder& operator=(const XmlBuilder&) = delete;

  // One stand-alone element for a start tag: its resolved name and every
  // attribute in order, xmlns declarations included. Null when a name does
  // not resolve or two attributes resolve to the same name.
  static std::unique_ptr<XmlElement> BuildElement(XmlParseContext* context, const char* name,
                                                  const char** attributes);

  void StartElement(XmlParseContext* context, const char* name, const char** attributes) override;
  void EndElement(XmlParseContext* context, const char* name) override;
  void CharacterData(XmlParseContext* context, const char* text, int length) override;
  void Error(XmlParseContext* context, XML_Error code) override;

  // Hands over the element built so far (complete once its end tag was
  // seen) and starts afresh; null when there is none.
  std::unique_ptr<XmlElement> CreateElement();
  // The element built so far, still owned by the builder.
  const XmlElement* BuiltElement() const { return root_.get(); }
  // Drops everything built so far.
  void Reset();

 private:
  std::unique_ptr<XmlElement> root_;
  std::vector<XmlElement*> open_;  // open elements, innermost last; owned by root_
};

}  // namespace buzz

#endif  // TALK_XMLLITE_XMLBUILDER_H_
