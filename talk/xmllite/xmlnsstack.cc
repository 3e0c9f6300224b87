// Namespace declarations in scope.
#include "talk/xmllite/xmlnsstack.h"

#include "talk/xmllite/xmlconstants.h"

namespace buzz {

// The three seed entries sit in the first frame, so an empty-prefix lookup finds at least the
// empty namespace. Until PushFrame is called, that frame also counts as declaring the default, so
// AddNewPrefix gives an element in a new namespace "ns1".
XmlnsStack::XmlnsStack() {
  decls_.emplace_back(STR_XML, NS_XML);
  decls_.emplace_back(STR_XMLNS, NS_XMLNS);
  decls_.emplace_back("", "");
  frames_.push_back(0);
}

void XmlnsStack::PushFrame() { frames_.push_back(decls_.size()); }

void XmlnsStack::PopFrame() {
  // The first frame holds the fixed bindings and is never popped.
  if (frames_.size() <= 1) return;
  // Cuts back to where the frame began, dropping its declarations and uncovering the outer ones
  // they shadowed.
  decls_.resize(frames_.back());
  frames_.pop_back();
}

void XmlnsStack::AddXmlns(std::string_view prefix, std::string_view ns) {
  decls_.emplace_back(prefix, ns);
}

// Searches from the newest entry, so the innermost declaration wins. The result points into
// decls_: a later AddXmlns or PopFrame can invalidate it.
const std::string* XmlnsStack::NsForPrefix(std::string_view prefix) const {
  for (size_t i = decls_.size(); i-- > 0;) {
    if (decls_[i].first == prefix) return &decls_[i].second;
  }
  return nullptr;
}

bool XmlnsStack::DeclaredInInnermostFrame(std::string_view prefix) const {
  for (size_t i = frames_.back(); i < decls_.size(); ++i) {
    if (decls_[i].first == prefix) return true;
  }
  return false;
}

std::pair<std::string, bool> XmlnsStack::PrefixForNs(std::string_view ns, bool is_attr) const {
  if (is_attr) {
    if (ns.empty()) return {std::string(), true};
  } else {
    const std::string* def = NsForPrefix("");
    if (def && *def == ns) return {std::string(), true};
  }
  // A binding counts only while no inner declaration shadows its prefix.
  for (size_t i = decls_.size(); i-- > 0;) {
    const auto& [prefix, bound] = decls_[i];
    if (prefix.empty() || bound != ns) continue;
    // With a bound to X outside and to Y inside, a search for X reaches the outer entry, but a now
    // resolves to Y, so it is skipped.
    const std::string* current = NsForPrefix(prefix);
    if (current && *current == ns) return {prefix, true};
  }
  return {std::string(), false};
}

std::pair<std::string, bool> XmlnsStack::AddNewPrefix(std::string_view ns, bool is_attr) {
  auto found = PrefixForNs(ns, is_attr);
  if (found.second) return {found.first, false};
  // Elements take the default namespace unless this frame already declares
  // it; a prefix can never name the empty namespace.
  if (!is_attr && (!DeclaredInInnermostFrame("") || ns.empty())) {
    if (!DeclaredInInnermostFrame("")) {
      AddXmlns("", ns);
      return {std::string(), true};
    }
    return {std::string(), false};
  }
  std::string prefix;
  // Tests all frames, not just the innermost, so a generated prefix shadows nothing: with ns1 in
  // scope the result is ns2.
  for (int n = 1; prefix.empty() || NsForPrefix(prefix) != nullptr; ++n) {
    prefix = "ns" + std::to_string(n);
  }
  AddXmlns(prefix, ns);
  return {prefix, true};
}

// Declares nothing itself, so a new namespace has to go through AddNewPrefix first.
std::string XmlnsStack::FormatQName(const QName& name, bool is_attr) const {
  auto prefix = PrefixForNs(name.Namespace(), is_attr);
  if (!prefix.second || prefix.first.empty()) return name.LocalPart();
  return prefix.first + ':' + name.LocalPart();
}

}  // namespace buzz
