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

  // Takes back a tree (any tree) whose reader is done with it: its nodes,
  // with the storage of their texts, serve the elements built next. What
  // is kept is bounded; the rest is freed.
  void Recycle(std::unique_ptr<XmlElement> tree);

 private:
  // Resolves and appends the attributes of a start tag to |element|; false
  // when a name does not resolve or two resolve to the same name.
  static bool AddAttributes(XmlParseContext* context, const char** attributes,
                            XmlElement* element, XmlBuilder* spares);

  // Nodes from the kept ones when there are any, else new ones.
  XmlElement* NewElement(QName name);
  XmlAttr* NewAttr(QName name, const char* value);
  XmlText* NewText(std::string_view text);
  void KeepElement(XmlElement* element);
  void KeepAttr(XmlAttr* attr);
  void KeepText(XmlText* text);
  void FreeKept();

  std::unique_ptr<XmlElement> root_;
  std::vector<XmlElement*> open_;  // open elements, innermost last; owned by root_
  // Kept nodes, childless and without attributes, linked through their
  // sibling pointers.
  XmlElement* kept_elements_ = nullptr;
  XmlAttr* kept_attrs_ = nullptr;
  XmlText* kept_texts_ = nullptr;
  size_t kept_element_count_ = 0;
  size_t kept_attr_count_ = 0;
  size_t kept_text_count_ = 0;
};

}  // namespace buzz

#endif  // TALK_XMLLITE_XMLBUILDER_H_
