// Builds element trees from parse events.
#include "talk/xmllite/xmlbuilder.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace buzz {
namespace {

// Bounds on what Recycle keeps: nodes of each kind, and the storage of a
// kept text or attribute value. A large stanza's nodes are mostly freed.
constexpr size_t kMaxKeptNodes = 256;
// The limit is on capacity, not length: a value of 10 characters in a 300-byte buffer is freed, so
// one long text cannot pin its storage in the builder.
constexpr size_t kMaxKeptCapacity = 256;

}  // namespace

XmlBuilder::XmlBuilder() = default;

// Only the kept lists need freeing by hand. root_ frees its own tree, and open_ merely points into
// that tree.
XmlBuilder::~XmlBuilder() { FreeKept(); }

// Static, so there are no kept nodes to draw on: the null |spares| makes AddAttributes allocate
// each attribute. On failure the unique_ptr frees the element with whatever attributes it already
// received.
std::unique_ptr<XmlElement> XmlBuilder::BuildElement(XmlParseContext* context, const char* name,
                                                     const char** attributes) {
  QName tag = context->ResolveQName(name, false);
  if (tag.IsEmpty()) return nullptr;
  auto element = std::make_unique<XmlElement>(std::move(tag));
  if (!AddAttributes(context, attributes, element.get(), nullptr)) return nullptr;
  return element;
}

// |attributes| is a flat, null-terminated array of name and value pointers: {"a", "1", "b", "2",
// null} takes two passes, and a null array means no attributes. Attributes are appended before the
// duplicate check, so after false the element is partly filled and the caller must discard it.
bool XmlBuilder::AddAttributes(XmlParseContext* context, const char** attributes,
                               XmlElement* element, XmlBuilder* spares) {
  // expat already refuses repeated raw names; two prefixes of one namespace
  // can still name the same attribute.
  size_t qualified = 0;
  for (const char** a = attributes; a && a[0]; a += 2) {
    QName attr = context->ResolveQName(a[0], true);
    if (attr.IsEmpty()) return false;
    if (!attr.Namespace().empty()) ++qualified;
    element->AppendAttr(spares ? spares->NewAttr(std::move(attr), a[1])
                               : new XmlAttr(std::move(attr), a[1]));
  }
  // A clash needs two names that both have a namespace. With p and q bound to the same URI, p:id
  // and q:id resolve to equal names, which sorting puts side by side for adjacent_find. The common
  // start tag with at most one such name skips the copy and the sort.
  if (qualified > 1) {
    std::vector<QName> names;
    names.reserve(qualified);
    for (const XmlAttr* a = element->FirstAttr(); a; a = a->NextAttr()) {
      if (!a->Name().Namespace().empty()) names.push_back(a->Name());
    }
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) != names.end()) return false;
  }
  return true;
}

void XmlBuilder::StartElement(XmlParseContext* context, const char* name,
                              const char** attributes) {
  QName tag = context->ResolveQName(name, false);
  std::unique_ptr<XmlElement> element;
  if (!tag.IsEmpty()) {
    element.reset(NewElement(std::move(tag)));
    // Passing |this| lets the attributes come from the kept nodes. A failed element is deleted
    // here, before it is linked anywhere, so root_ and open_ still describe the tree as it was
    // before this tag.
    if (!AddAttributes(context, attributes, element.get(), this)) element.reset();
  }
  if (!element) {
    context->RaiseError(XML_ERROR_SYNTAX);
    return;
  }
  // The pointer is taken before ownership moves into root_ or the parent, since |element| is null
  // afterwards.
  XmlElement* raw = element.get();
  if (open_.empty()) {
    // A tree still held from an earlier top-level element is freed by this assignment, so
    // CreateElement has to be called before the next one starts.
    root_ = std::move(element);
  } else {
    open_.back()->AppendChild(element.release());
  }
  open_.push_back(raw);
}

// The end tag's name is not compared with the open element; matching tags is left to the parser.
// The closed element stays in the tree, and the guard covers end events that arrive after Reset or
// CreateElement has emptied open_.
void XmlBuilder::EndElement(XmlParseContext* /*context*/, const char* /*name*/) {
  if (!open_.empty()) open_.pop_back();
}

void XmlBuilder::CharacterData(XmlParseContext* /*context*/, const char* text, int length) {
  // Text outside an open element is dropped, as are empty pieces.
  if (open_.empty() || !text || length <= 0) return;
  XmlElement* element = open_.back();
  const std::string_view piece(text, static_cast<size_t>(length));
  // Adjacent texts are merged, as AddText does.
  if (element->last_child_ && element->last_child_->IsText()) {
    static_cast<XmlText*>(element->last_child_)->AddText(piece);
  } else {
    element->AppendChild(NewText(piece));
  }
}

void XmlBuilder::Error(XmlParseContext* /*context*/, XML_Error /*code*/) { Reset(); }

// The move leaves root_ null, so a second call returns null. Clearing open_ keeps later events
// from writing into a tree the caller now owns.
std::unique_ptr<XmlElement> XmlBuilder::CreateElement() {
  open_.clear();
  return std::move(root_);
}

// The tree is deleted, not recycled; nodes kept earlier stay available.
void XmlBuilder::Reset() {
  open_.clear();
  root_.reset();
}

void XmlBuilder::Recycle(std::unique_ptr<XmlElement> tree) {
#ifdef FENN_XML_NO_POOL
  // Under a sanitizer a reader that keeps a node must still be caught.
  tree.reset();
#else
  // A list of nodes still to take apart, linked through their sibling
  // pointers: each element's children are spliced in at its place, so the
  // walk needs neither recursion nor extra memory.
  XmlChild* pending = tree.release();
  // Ends the work list at the root, so that only this tree is taken apart.
  if (pending) pending->next_child_ = nullptr;
  while (pending) {
    XmlChild* node = pending;
    // The link is read first because the Keep functions either delete the node or reuse the link
    // for their own list.
    pending = node->next_child_;
    if (node->IsText()) {
      KeepText(static_cast<XmlText*>(node));
      continue;
    }
    auto* element = static_cast<XmlElement*>(node);
    // For a root with children a and b the list becomes a, b; if a then has a child x, it becomes
    // x, b. The element's own pointers are cleared because its destructor would otherwise delete
    // children that are now on the list.
    if (element->first_child_) {
      element->last_child_->next_child_ = pending;
      pending = element->first_child_;
      element->first_child_ = element->last_child_ = nullptr;
    }
    for (XmlAttr* a = element->first_attr_; a;) {
      XmlAttr* next = a->next_attr_;
      KeepAttr(a);
      a = next;
    }
    element->first_attr_ = element->last_attr_ = nullptr;
    KeepElement(element);
  }
#endif
}

// A kept element has no children or attributes, so only its link and name need setting. Its old
// name stays referenced until this point.
XmlElement* XmlBuilder::NewElement(QName name) {
  XmlElement* element = kept_elements_;
  if (!element) return new XmlElement(std::move(name));
  kept_elements_ = static_cast<XmlElement*>(element->next_child_);
  --kept_element_count_;
  // AppendChild does not touch the new child's own link, so a stale one would join the tree to the
  // kept list.
  element->next_child_ = nullptr;
  element->name_ = std::move(name);
  return element;
}

XmlAttr* XmlBuilder::NewAttr(QName name, const char* value) {
  XmlAttr* attr = kept_attrs_;
  if (!attr) return new XmlAttr(std::move(name), value);
  kept_attrs_ = attr->next_attr_;
  --kept_attr_count_;
  // As in NewElement, AppendAttr relies on this link being null.
  attr->next_attr_ = nullptr;
  attr->name_ = std::move(name);
  // Clear and append keep the storage and take the short path.
  attr->value_.clear();
  attr->value_.append(value, std::strlen(value));
  return attr;
}

XmlText* XmlBuilder::NewText(std::string_view text) {
  XmlText* node = kept_texts_;
  if (!node) return new XmlText(text);
  kept_texts_ = static_cast<XmlText*>(node->next_child_);
  --kept_text_count_;
  node->next_child_ = nullptr;
  node->text_.clear();
  node->text_.append(text);
  return node;
}

// Expects an element already stripped of children and attributes, as Recycle leaves it. With 256
// kept, the next one is deleted.
void XmlBuilder::KeepElement(XmlElement* element) {
  if (kept_element_count_ >= kMaxKeptNodes) {
    delete element;
    return;
  }
  element->next_child_ = kept_elements_;
  kept_elements_ = element;
  ++kept_element_count_;
}

void XmlBuilder::KeepAttr(XmlAttr* attr) {
  if (kept_attr_count_ >= kMaxKeptNodes || attr->value_.capacity() > kMaxKeptCapacity) {
    delete attr;
    return;
  }
  attr->next_attr_ = kept_attrs_;
  kept_attrs_ = attr;
  ++kept_attr_count_;
}

void XmlBuilder::KeepText(XmlText* text) {
  if (kept_text_count_ >= kMaxKeptNodes || text->text_.capacity() > kMaxKeptCapacity) {
    delete text;
    return;
  }
  text->next_child_ = kept_texts_;
  kept_texts_ = text;
  ++kept_text_count_;
}

// Each link is read before its node is deleted. The lists are separate because every node must be
// deleted as its concrete type.
void XmlBuilder::FreeKept() {
  while (XmlElement* element = kept_elements_) {
    kept_elements_ = static_cast<XmlElement*>(element->next_child_);
    delete element;
  }
  while (XmlAttr* attr = kept_attrs_) {
    kept_attrs_ = attr->next_attr_;
    delete attr;
  }
  while (XmlText* text = kept_texts_) {
    kept_texts_ = static_cast<XmlText*>(text->next_child_);
    delete text;
  }
  kept_element_count_ = kept_attr_count_ = kept_text_count_ = 0;
}

}  // namespace buzz
