// Builds element trees from parse events.
#include "talk/xmllite/xmlbuilder.h"

#include <algorithm>
#include <utility>

namespace buzz {

XmlBuilder::XmlBuilder() = default;
XmlBuilder::~XmlBuilder() = default;

std::unique_ptr<XmlElement> XmlBuilder::BuildElement(XmlParseContext* context, const char* name,
                                                     const char** attributes) {
  QName tag = context->ResolveQName(name, false);
  if (tag.IsEmpty()) return nullptr;
  auto element = std::make_unique<XmlElement>(std::move(tag));
  // expat already refuses repeated raw names; two prefixes of one namespace
  // can still name the same attribute.
  std::vector<QName> qualified;
  for (const char** a = attributes; a && a[0]; a += 2) {
    QName attr = context->ResolveQName(a[0], true);
    if (attr.IsEmpty()) return nullptr;
    if (!attr.Namespace().empty()) qualified.push_back(attr);
    element->AddAttr(std::move(attr), a[1]);
  }
  if (qualified.size() > 1) {
    std::sort(qualified.begin(), qualified.end());
    if (std::adjacent_find(qualified.begin(), qualified.end()) != qualified.end()) return nullptr;
  }
  return element;
}

void XmlBuilder::StartElement(XmlParseContext* context, const char* name,
                              const char** attributes) {
  std::unique_ptr<XmlElement> element = BuildElement(context, name, attributes);
  if (!element) {
    context->RaiseError(XML_ERROR_SYNTAX);
    return;
  }
  XmlElement* raw = element.get();
  if (open_.empty()) {
    root_ = std::move(element);
  } else {
    open_.back()->AddElement(std::move(element));
  }
  open_.push_back(raw);
}

void XmlBuilder::EndElement(XmlParseContext* /*context*/, const char* /*name*/) {
  if (!open_.empty()) open_.pop_back();
}

void XmlBuilder::CharacterData(XmlParseContext* /*context*/, const char* text, int length) {
  if (!open_.empty()) open_.back()->AddParsedText(text, length);
}

void XmlBuilder::Error(XmlParseContext* /*context*/, XML_Error /*code*/) { Reset(); }

std::unique_ptr<XmlElement> XmlBuilder::CreateElement() {
  open_.clear();
  return std::move(root_);
}

void XmlBuilder::Reset() {
  open_.clear();
  root_.reset();
}

}  // namespace buzz
