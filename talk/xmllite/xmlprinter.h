// Prints element trees as XML text.
#ifndef TALK_XMLLITE_XMLPRINTER_H_
#define TALK_XMLLITE_XMLPRINTER_H_

#include <ostream>
#include <string>

namespace buzz {

class XmlElement;
class XmlnsStack;

// Prints an element and its descendants with no added whitespace.
// Attribute values are double-quoted with & < > " escaped; text has & < >
// escaped. A namespace declaration is printed only where the element's own
// attributes hold one or where a name's namespace is not yet in scope.
class XmlPrinter {
 public:
  // Prints with an empty starting context.
  static void PrintXml(std::ostream* out, const XmlElement* element);
  // Prints as if inside the declarations of |ns_stack|, which is left as it
  // was found.
  static void PrintXml(std::ostream* out, const XmlElement* element, XmlnsStack* ns_stack);
  // The same, appending to |out|.
  static void PrintXml(std::string* out, const XmlElement* element, XmlnsStack* ns_stack = nullptr);
};

}  // namespace buzz

#endif  // TALK_XMLLITE_XMLPRINTER_H_
