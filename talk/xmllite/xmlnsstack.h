// Namespace declarations in scope, frame by frame, for printing elements.
#ifndef TALK_XMLLITE_XMLNSSTACK_H_
#define TALK_XMLLITE_XMLNSSTACK_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "talk/xmllite/qname.h"

namespace buzz {

// A stack of frames of (prefix, namespace) declarations. The empty prefix is
// the default namespace. The prefixes "xml" and "xmlns" are always bound to
// their fixed namespaces, and the default namespace starts empty.
class XmlnsStack {
 public:
  XmlnsStack();

  void PushFrame();
  void PopFrame();
  // Declares |prefix| as |ns| in the innermost frame.
  void AddXmlns(std::string_view prefix, std::string_view ns);

  // The namespace bound to |prefix|, or null when it is unbound.
  const std::string* NsForPrefix(std::string_view prefix) const;
  // A prefix in scope that resolves to |ns|; .second is false when there is
  // none. Attributes never use the default namespace, so for an attribute
  // only a real prefix counts (and the empty namespace needs none).
  std::pair<std::string, bool> PrefixForNs(std::string_view ns, bool is_attr) const;
  // Makes |ns| usable: returns the prefix to use and whether it is a new
  // declaration (added to the innermost frame) that must be printed.
  std::pair<std::string, bool> AddNewPrefix(std::string_view ns, bool is_attr);
  // |name| as "prefix:local" or "local" under the declarations in scope.
  std::string FormatQName(const QName& name, bool is_attr) const;

 private:
  bool DeclaredInInnermostFrame(std::string_view prefix) const;

  std::vector<std::pair<std::string, std::string>> decls_;
  std::vector<size_t> frames_;  // start index in decls_ of each frame
};

}  // namespace buzz

#endif  // TALK_XMLLITE_XMLNSSTACK_H_
