// XML element trees: elements with ordered attributes, child elements and text.
#ifndef TALK_XMLLITE_XMLELEMENT_H_
#define TALK_XMLLITE_XMLELEMENT_H_

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlnodepool.h"

namespace buzz {

class XmlElement;
class XmlText;

// A node in an element's child list: either an element or a text.
class XmlChild {
 public:
  XmlChild(const XmlChild&) = delete;
  XmlChild& operator=(const XmlChild&) = delete;

  // The next sibling, or null.
  XmlChild* NextChild() { return next_child_; }
  const XmlChild* NextChild() const { return next_child_; }

  bool IsText() const { return is_text_; }
  XmlElement* AsElement();
  const XmlElement* AsElement() const;
  XmlText* AsText();
  const XmlText* AsText() const;

 protected:
  explicit XmlChild(bool is_text) : is_text_(is_text) {}
  ~XmlChild() = default;

 private:
  friend class XmlBuilder;
  friend class XmlElement;

  XmlChild* next_child_ = nullptr;
  const bool is_text_;
};

// A run of character data. Adjacent texts are always merged, so an element
// never holds two texts side by side.
class XmlText : public XmlChild {
 public:
  explicit XmlText(std::string_view text) : XmlChild(true), text_(text) {}

  static void* operator new(size_t size) { return XmlNodePool::Allocate(size); }
  static void operator delete(void* node, size_t size) { XmlNodePool::Release(node, size); }

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text) { text_.assign(text); }
  void AddText(std::string_view text) { text_.append(text); }

 private:
  friend class XmlBuilder;

  std::string text_;
};

// One attribute; the attributes of an element form a list in insertion order.
class XmlAttr {
 public:
  XmlAttr(QName name, std::string_view value) : name_(std::move(name)), value_(value) {}

  static void* operator new(size_t size) { return XmlNodePool::Allocate(size); }
  static void operator delete(void* node, size_t size) { XmlNodePool::Release(node, size); }
  XmlAttr(const XmlAttr&) = delete;
  XmlAttr& operator=(const XmlAttr&) = delete;

  const QName& Name() const { return name_; }
  const std::string& Value() const { return value_; }
  void SetValue(std::string_view value) { value_.assign(value); }
  // The next attribute of the same element, or null.
  XmlAttr* NextAttr() { return next_attr_; }
  const XmlAttr* NextAttr() const { return next_attr_; }

 private:
  friend class XmlBuilder;
  friend class XmlElement;

  QName name_;
  std::string value_;
  XmlAttr* next_attr_ = nullptr;
};

// An element. It owns its attributes and children; deep copies are made with
// the copy constructor. No operation recurses, so trees of any depth are safe
// to copy, print and destroy.
class XmlElement : public XmlChild {
 public:
  explicit XmlElement(QName name);
  // With |use_default_ns| the element carries its own default-namespace
  // declaration (an "xmlns" attribute holding its namespace) as its first
  // attribute, so it declares its namespace wherever it is printed.
  XmlElement(const QName& name, bool use_default_ns);
  // Deep copy: attributes in order and every descendant.
  XmlElement(const XmlElement& other);
  XmlElement& operator=(const XmlElement&) = delete;
  ~XmlElement();

  static void* operator new(size_t size) { return XmlNodePool::Allocate(size); }
  static void operator delete(void* node, size_t size) { XmlNodePool::Release(node, size); }

  const QName& Name() const { return name_; }
  void SetName(const QName& name) { name_ = name; }

  // The text of an element whose only child is a text; empty otherwise.
  const std::string& BodyText() const;
  // Replaces every child by |text| (no child at all when |text| is empty).
  void SetBodyText(std::string_view text);

  XmlAttr* FirstAttr() { return first_attr_; }
  const XmlAttr* FirstAttr() const { return first_attr_; }
  // The value of the attribute |name|, or the empty text when it is absent.
  const std::string& Attr(const QName& name) const;
  bool HasAttr(const QName& name) const;
  // Replaces the value in place when the attribute exists, else appends it.
  void SetAttr(const QName& name, std::string_view value);
  // Appends an attribute without looking for an existing one.
  void AddAttr(QName name, std::string_view value);
  // Removes the first attribute named |name|, if any.
  void ClearAttr(const QName& name);
  void ClearAttributes();

  XmlChild* FirstChild() { return first_child_; }
  const XmlChild* FirstChild() const { return first_child_; }
  XmlElement* FirstElement();
  const XmlElement* FirstElement() const;
  // The next sibling that is an element.
  XmlElement* NextElement();
  const XmlElement* NextElement() const;
  // The first child element called |name|.
  XmlElement* FirstNamed(const QName& name);
  const XmlElement* FirstNamed(const QName& name) const;
  // The next sibling element called |name|.
  XmlElement* NextNamed(const QName& name);
  const XmlElement* NextNamed(const QName& name) const;
  // The first child element, and the next sibling element, in namespace |ns|.
  XmlElement* FirstWithNamespace(std::string_view ns);
  const XmlElement* FirstWithNamespace(std::string_view ns) const;
  XmlElement* NextWithNamespace(std::string_view ns);
  const XmlElement* NextWithNamespace(std::string_view ns) const;
  // BodyText() of the first child element called |name|; empty when absent.
  const std::string& TextNamed(const QName& name) const;

  // Appends |child|, which the element then owns.
  void AddElement(XmlElement* child);
  void AddElement(std::unique_ptr<XmlElement> child);
  // Appends text, merged into a text that ends the child list. Empty text
  // adds nothing.
  void AddText(std::string_view text);
  void AddParsedText(const char* text, int length);
  // Removes and deletes every child.
  void ClearChildren();

  // The element printed with no starting namespace context.
  std::string Str() const;
  // Parses |text| into an element; null when it is not one well-formed
  // element.
  static std::unique_ptr<XmlElement> ForStr(std::string_view text);

 private:
  friend class XmlBuilder;

  void AppendChild(XmlChild* child);
  void AppendAttr(XmlAttr* attr);
  XmlAttr* FindAttr(const QName& name) const;
  static void DeleteChildList(XmlChild* first);

  QName name_;
  XmlAttr* first_attr_ = nullptr;
  XmlAttr* last_attr_ = nullptr;
  XmlChild* first_child_ = nullptr;
  XmlChild* last_child_ = nullptr;
};

inline XmlElement* XmlChild::AsElement() {
  return is_text_ ? nullptr : static_cast<XmlElement*>(this);
}
inline const XmlElement* XmlChild::AsElement() const {
  return is_text_ ? nullptr : static_cast<const XmlElement*>(this);
}
inline XmlText* XmlChild::AsText() { return is_text_ ? static_cast<XmlText*>(this) : nullptr; }
inline const XmlText* XmlChild::AsText() const {
  return is_text_ ? static_cast<const XmlText*>(this) : nullptr;
}

}  // namespace buzz

#endif  // TALK_XMLLITE_XMLELEMENT_H_
