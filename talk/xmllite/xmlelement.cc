// XML element trees.
#include "talk/xmllite/xmlelement.h"

#include <utility>
#include <vector>

#include "talk/xmllite/xmlbuilder.h"
#include "talk/xmllite/xmlconstants.h"
#include "talk/xmllite/xmlparser.h"
#include "talk/xmllite/xmlprinter.h"

namespace buzz {
namespace {

// One shared string that is never destroyed, so the references handed out by Attr, BodyText and
// TextNamed for a missing value stay valid even during static destruction.
const std::string& EmptyText() {
  static const std::string* const empty = new std::string;
  return *empty;
}

// |e| or the first of its following sibling elements that satisfies |match|.
template <typename Match>
const XmlElement* FirstMatching(const XmlElement* e, Match match) {
  // |e| itself is tested first, so callers pass FirstElement() to search children and
  // NextElement() to search later siblings. A null start gives null.
  for (; e; e = e->NextElement()) {
    if (match(*e)) return e;
  }
  return nullptr;
}

// Uses AddAttr rather than SetAttr: order is preserved and no lookup is made for each attribute.
void CopyAttributes(const XmlElement& from, XmlElement* to) {
  for (const XmlAttr* a = from.FirstAttr(); a; a = a->NextAttr()) to->AddAttr(a->Name(), a->Value());
}

}  // namespace

XmlElement::XmlElement(QName name) : XmlChild(false), name_(std::move(name)) {}

XmlElement::XmlElement(const QName& name, bool use_default_ns) : XmlChild(false), name_(name) {
  // An element in no namespace gets an empty xmlns value, which is still added as an attribute.
  if (use_default_ns) AddAttr(QN_XMLNS, name.Namespace());
}

// The base is built afresh rather than copied, so the copy starts without a sibling even when
// |other| sits in a child list.
XmlElement::XmlElement(const XmlElement& other) : XmlChild(false), name_(other.name_) {
  CopyAttributes(other, this);
  // Each pending pair is a source element whose children still have to be
  // copied into its (already attribute-complete) copy.
  std::vector<std::pair<const XmlElement*, XmlElement*>> pending;
  pending.emplace_back(&other, this);
  while (!pending.empty()) {
    // The pair is copied out, not bound by reference, because pop_back destroys the entry and the
    // loop below may grow the vector.
    auto [from, to] = pending.back();
    pending.pop_back();
    for (const XmlChild* c = from->first_child_; c; c = c->next_child_) {
      if (c->IsText()) {
        to->AppendChild(new XmlText(c->AsText()->Text()));
      } else {
        const XmlElement* source = c->AsElement();
        // Constructs from the name alone; calling the copy constructor here would recurse once per
        // level.
        XmlElement* copy = new XmlElement(source->name_);
        CopyAttributes(*source, copy);
        to->AppendChild(copy);
        // Each copy is already attached at its place, so the order in which pending pairs are
        // taken does not affect the result. Childless elements need no further visit.
        if (source->first_child_) pending.emplace_back(source, copy);
      }
    }
  }
}

XmlElement::~XmlElement() {
  // DeleteChildList empties each element before deleting it: most get here
  // with no children, and leaves with no attributes.
  if (first_attr_) ClearAttributes();
  if (first_child_) DeleteChildList(first_child_);
}

// Frees the nodes only; a caller whose element lives on must reset its own child pointers, as
// ClearChildren does. A null |first| is a no-op.
void XmlElement::DeleteChildList(XmlChild* first) {
  // The children of each element are spliced in right behind it before it is
  // deleted, so every element is childless when its destructor runs and the
  // walk needs neither recursion nor extra memory.
  XmlChild* c = first;
  while (c) {
    if (!c->IsText()) {
      XmlElement* e = static_cast<XmlElement*>(c);
      if (e->first_child_) {
        // With a list a, b where a holds x and y, this relinks it to a, x, y, b. The pointers of a
        // are then cleared so that its destructor does not delete x and y a second time.
        e->last_child_->next_child_ = c->next_child_;
        c->next_child_ = e->first_child_;
        e->first_child_ = e->last_child_ = nullptr;
      }
    }
    // Must follow the splice, or the children just linked in would be skipped, and must precede
    // the delete that frees the link.
    XmlChild* next = c->next_child_;
    // XmlChild has a protected, non-virtual destructor, so the node has to be deleted through its
    // real type, which also gives the pool the right size.
    if (c->IsText()) {
      delete static_cast<XmlText*>(c);
    } else {
      delete static_cast<XmlElement*>(c);
    }
    c = next;
  }
}

// Equal first and last pointers mean exactly one child. An element holding "hi" followed by a
// child element therefore yields the empty text, not "hi".
const std::string& XmlElement::BodyText() const {
  if (first_child_ && first_child_ == last_child_ && first_child_->IsText()) {
    return first_child_->AsText()->Text();
  }
  return EmptyText();
}

void XmlElement::SetBodyText(std::string_view text) {
  // A lone text node is reused with its storage. Empty text takes the other path, where AddText
  // adds nothing and the element ends up childless.
  if (first_child_ && first_child_ == last_child_ && first_child_->IsText() && !text.empty()) {
    first_child_->AsText()->SetText(text);
    return;
  }
  ClearChildren();
  AddText(text);
}

// Linear search by namespace and local part; with repeated names the first one wins, and SetAttr
// and ClearAttr act on that same one.
XmlAttr* XmlElement::FindAttr(const QName& name) const {
  for (XmlAttr* a = first_attr_; a; a = a->next_attr_) {
    if (a->name_ == name) return a;
  }
  return nullptr;
}

// An absent attribute and one with an empty value look the same here; HasAttr tells them apart.
const std::string& XmlElement::Attr(const QName& name) const {
  const XmlAttr* a = FindAttr(name);
  return a ? a->value_ : EmptyText();
}

bool XmlElement::HasAttr(const QName& name) const { return FindAttr(name) != nullptr; }

void XmlElement::SetAttr(const QName& name, std::string_view value) {
  if (XmlAttr* a = FindAttr(name)) {
    a->value_.assign(value);
  } else {
    AddAttr(name, value);
  }
}

// Nothing checks for an existing |name|, so the caller must know it is new; SetAttr is the form
// that looks first.
void XmlElement::AddAttr(QName name, std::string_view value) {
  AppendAttr(new XmlAttr(std::move(name), value));
}

// Takes ownership of |attr|, whose next_attr_ must be null because it becomes the end of the list.
void XmlElement::AppendAttr(XmlAttr* attr) {
  if (last_attr_) {
    last_attr_->next_attr_ = attr;
  } else {
    first_attr_ = attr;
  }
  last_attr_ = attr;
}

void XmlElement::ClearAttr(const QName& name) {
  XmlAttr* previous = nullptr;
  for (XmlAttr* a = first_attr_; a; previous = a, a = a->next_attr_) {
    if (a->name_ != name) continue;
    (previous ? previous->next_attr_ : first_attr_) = a->next_attr_;
    // Removing the last attribute moves the tail back to its predecessor, or to null when it was
    // the only one. Otherwise the next AppendAttr would write through a deleted node.
    if (last_attr_ == a) last_attr_ = previous;
    delete a;
    // Returning at once also keeps the loop step from reading the deleted attribute.
    return;
  }
}

void XmlElement::ClearAttributes() {
  XmlAttr* a = first_attr_;
  while (a) {
    XmlAttr* next = a->next_attr_;
    delete a;
    a = next;
  }
  first_attr_ = last_attr_ = nullptr;
}

XmlElement* XmlElement::FirstElement() {
  // as_const selects the const overload; without it this method would call itself. Casting the
  // const away is valid because the call began on a non-const element. The other non-const finders
  // work the same way.
  return const_cast<XmlElement*>(std::as_const(*this).FirstElement());
}

const XmlElement* XmlElement::FirstElement() const {
  for (const XmlChild* c = first_child_; c; c = c->next_child_) {
    if (!c->IsText()) return c->AsElement();
  }
  return nullptr;
}

XmlElement* XmlElement::NextElement() {
  return const_cast<XmlElement*>(std::as_const(*this).NextElement());
}

const XmlElement* XmlElement::NextElement() const {
  // Starts behind this element, so it never returns itself, and steps over texts between elements.
  for (const XmlChild* c = NextChild(); c; c = c->next_child_) {
    if (!c->IsText()) return c->AsElement();
  }
  return nullptr;
}

XmlElement* XmlElement::FirstNamed(const QName& name) {
  return const_cast<XmlElement*>(std::as_const(*this).FirstNamed(name));
}

// Looks at direct children only. Together with NextNamed it forms a loop: start with
// FirstNamed(name) on the parent, then call NextNamed(name) on each result until null.
const XmlElement* XmlElement::FirstNamed(const QName& name) const {
  return FirstMatching(FirstElement(), [&](const XmlElement& e) { return e.name_ == name; });
}

XmlElement* XmlElement::NextNamed(const QName& name) {
  return const_cast<XmlElement*>(std::as_const(*this).NextNamed(name));
}

const XmlElement* XmlElement::NextNamed(const QName& name) const {
  return FirstMatching(NextElement(), [&](const XmlElement& e) { return e.name_ == name; });
}

XmlElement* XmlElement::FirstWithNamespace(std::string_view ns) {
  return const_cast<XmlElement*>(std::as_const(*this).FirstWithNamespace(ns));
}

// Only the namespace is compared, whatever the local name; an empty |ns| matches elements in no
// namespace.
const XmlElement* XmlElement::FirstWithNamespace(std::string_view ns) const {
  return FirstMatching(FirstElement(), [&](const XmlElement& e) { return e.name_.Namespace() == ns; });
}

XmlElement* XmlElement::NextWithNamespace(std::string_view ns) {
  return const_cast<XmlElement*>(std::as_const(*this).NextWithNamespace(ns));
}

const XmlElement* XmlElement::NextWithNamespace(std::string_view ns) const {
  return FirstMatching(NextElement(), [&](const XmlElement& e) { return e.name_.Namespace() == ns; });
}

// Only the first match is consulted: if its content is not a single text the result is empty, even
// when a later sibling of that name has text.
const std::string& XmlElement::TextNamed(const QName& name) const {
  const XmlElement* child = FirstNamed(name);
  return child ? child->BodyText() : EmptyText();
}

// |child| must not be in any list and its next_child_ must be null, since it becomes the tail.
// Texts are not merged here, so callers appending a text must first make sure the last child is
// not one.
void XmlElement::AppendChild(XmlChild* child) {
  if (last_child_) {
    last_child_->next_child_ = child;
  } else {
    first_child_ = child;
  }
  last_child_ = child;
}

void XmlElement::AddElement(XmlElement* child) {
  if (child) AppendChild(child);
}

void XmlElement::AddElement(std::unique_ptr<XmlElement> child) { AddElement(child.release()); }

// Adding "ab" and then "cd" leaves a single text "abcd"; with an element added in between there
// are two texts.
void XmlElement::AddText(std::string_view text) {
  if (text.empty()) return;
  if (!last_child_) {
    first_child_ = last_child_ = new XmlText(text);
  } else if (last_child_->IsText()) {
    static_cast<XmlText*>(last_child_)->AddText(text);
  } else {
    AppendChild(new XmlText(text));
  }
}

void XmlElement::AddParsedText(const char* text, int length) {
  if (text && length > 0) AddText(std::string_view(text, static_cast<size_t>(length)));
}

void XmlElement::ClearChildren() {
  DeleteChildList(first_child_);
  // DeleteChildList leaves these pointers dangling, so they are reset before anything can be
  // appended.
  first_child_ = last_child_ = nullptr;
}

std::string XmlElement::Str() const {
  std::string out;
  XmlPrinter::PrintXml(&out, this);
  return out;
}

std::unique_ptr<XmlElement> XmlElement::ForStr(std::string_view text) {
  XmlBuilder builder;
  // The parser is declared after the builder it reports to, so it is destroyed first. On failure
  // the builder's destructor frees any partial tree; on success CreateElement moves the tree out
  // before the builder goes away.
  XmlParser parser(&builder);
  if (!parser.Parse(text.data(), text.size(), true)) return nullptr;
  return builder.CreateElement();
}

}  // namespace buzz
