// Prints element trees as XML text.
#include "talk/xmllite/xmlprinter.h"

#include <string_view>
#include <utility>
#include <vector>

#include "talk/xmllite/xmlconstants.h"
#include "talk/xmllite/xmlelement.h"
#include "talk/xmllite/xmlnsstack.h"

namespace buzz {
namespace {

// Turns an element tree into XML text in one pass, adding the namespace declarations that its
// names need. The PrintXml overloads lead to PrintTree, which walks the tree with its own stack
// and calls PrintStartTag for each element. Scope lives in the XmlnsStack: PrintStartTag pushes a
// frame and PrintTree pops it once the element is closed, so pushes and pops must stay paired.
// Output gathers in one string, which the stream overloads write out at the end.
void AppendEscaped(std::string* out, std::string_view text, bool in_attribute) {
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char* entity = nullptr;
    switch (text[i]) {
      case '&': entity = "&amp;"; break;
      case '<': entity = "&lt;"; break;
      case '>': entity = "&gt;"; break;
      case '"': entity = in_attribute ? "&quot;" : nullptr; break;
      default: break;
    }
    if (!entity) continue;
    // Runs without special characters are copied whole: for "a<b" this appends "a" at index 1, and
    // the append after the loop adds "b".
    out->append(text, start, i - start);
    out->append(entity);
    start = i + 1;
  }
  out->append(text, start, std::string_view::npos);
}

void AppendQName(std::string* out, const std::string& prefix, const std::string& local) {
  if (!prefix.empty()) {
    out->append(prefix);
    out->push_back(':');
  }
  out->append(local);
}

// Writes the start tag of |element| and pushes its frame; returns the prefix
// of its name for the end tag.
std::string PrintStartTag(std::string* out, const XmlElement* element, XmlnsStack* ns) {
  ns->PushFrame();
  // The element's own declarations come into scope before any name is
  // resolved, so that they are never repeated.
  for (const XmlAttr* a = element->FirstAttr(); a; a = a->NextAttr()) {
    if (a->Name() == QN_XMLNS) {
      ns->AddXmlns("", a->Value());
    } else if (a->Name().Namespace() == NS_XMLNS) {
      ns->AddXmlns(a->Name().LocalPart(), a->Value());
    }
  }
  // Declarations made here, printed after the attributes. The URIs are held by pointer, not
  // copied, so the names they come from must stay unchanged until the last loop has run.
  std::vector<std::pair<std::string, const std::string*>> added;
  auto name_prefix = ns->AddNewPrefix(element->Name().Namespace(), false);
  if (name_prefix.second) added.emplace_back(name_prefix.first, &element->Name().Namespace());
  for (const XmlAttr* a = element->FirstAttr(); a; a = a->NextAttr()) {
    // The second argument is true for attributes: in XML an unprefixed attribute is in no
    // namespace, so a default declaration cannot serve it.
    auto p = ns->AddNewPrefix(a->Name().Namespace(), true);
    if (p.second) added.emplace_back(p.first, &a->Name().Namespace());
  }

  out->push_back('<');
  AppendQName(out, name_prefix.first, element->Name().LocalPart());
  for (const XmlAttr* a = element->FirstAttr(); a; a = a->NextAttr()) {
    out->push_back(' ');
    out->append(ns->FormatQName(a->Name(), true));
    out->append("=\"");
    AppendEscaped(out, a->Value(), true);
    out->push_back('"');
  }
  // XML lets a declaration follow the attributes that use it, since it covers the whole start tag.
  for (const auto& [prefix, uri] : added) {
    out->append(prefix.empty() ? " xmlns" : " xmlns:");
    out->append(prefix);
    out->append("=\"");
    AppendEscaped(out, *uri, true);
    out->push_back('"');
  }
  return std::move(name_prefix.first);
}

void PrintTree(std::string* out, const XmlElement* root, XmlnsStack* ns) {
  struct Open {
    const XmlElement* element;
    std::string prefix;
    const XmlChild* next;  // next child to print
  };
  // Open elements, innermost last: the walk is iterative so that any depth
  // prints without exhausting the call stack.
  std::vector<Open> open;
  auto start = [&](const XmlElement* e) {
    std::string prefix = PrintStartTag(out, e, ns);
    // An element without children is closed in place and never enters |open|, so its frame is
    // popped here.
    if (!e->FirstChild()) {
      out->append("/>");
      ns->PopFrame();
      return;
    }
    out->push_back('>');
    open.push_back(Open{e, std::move(prefix), e->FirstChild()});
  };
  start(root);
  while (!open.empty()) {
    Open& top = open.back();
    const XmlChild* child = top.next;
    if (!child) {
      // No child is left. The prefix saved at the start makes the end tag match the start tag.
      out->append("</");
      AppendQName(out, top.prefix, top.element->Name().LocalPart());
      out->push_back('>');
      ns->PopFrame();
      open.pop_back();
      continue;
    }
    // Advance before start() runs: it may push onto |open|, and this element must later resume at
    // the next sibling.
    top.next = child->NextChild();
    if (child->IsText()) {
      AppendEscaped(out, child->AsText()->Text(), false);
    } else {
      start(child->AsElement());  // may reallocate |open|; |top| is not used after
    }
  }
}

}  // namespace

void XmlPrinter::PrintXml(std::ostream* out, const XmlElement* element) {
  XmlnsStack ns;
  PrintXml(out, element, &ns);
}

void XmlPrinter::PrintXml(std::ostream* out, const XmlElement* element, XmlnsStack* ns_stack) {
  std::string text;
  PrintXml(&text, element, ns_stack);
  out->write(text.data(), static_cast<std::streamsize>(text.size()));
}

void XmlPrinter::PrintXml(std::string* out, const XmlElement* element, XmlnsStack* ns_stack) {
  // A null |out| or |element| prints nothing and leaves |ns_stack| untouched.
  if (!out || !element) return;
  if (!ns_stack) {
    XmlnsStack ns;
    PrintTree(out, element, &ns);
    return;
  }
  PrintTree(out, element, ns_stack);
}

}  // namespace buzz
