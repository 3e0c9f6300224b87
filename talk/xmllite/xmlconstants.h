// Names that XML itself defines: the xml and xmlns namespaces and a few words.
#ifndef TALK_XMLLITE_XMLCONSTANTS_H_
#define TALK_XMLLITE_XMLCONSTANTS_H_

#include "talk/xmllite/qname.h"

namespace buzz {

// Constant-initialised, so any static initialiser may use them.
inline constexpr char STR_EMPTY[] = "";
inline constexpr char NS_XML[] = "http://www.w3.org/XML/1998/namespace";
inline constexpr char NS_XMLNS[] = "http://www.w3.org/2000/xmlns/";
inline constexpr char STR_XMLNS[] = "xmlns";
inline constexpr char STR_XML[] = "xml";
inline constexpr char STR_VERSION[] = "version";
inline constexpr char STR_ENCODING[] = "encoding";

// The default-namespace declaration as an attribute name: "xmlns" in no
// namespace. A prefixed declaration "xmlns:p" is the name (NS_XMLNS, "p").
inline constinit const StaticQName QN_XMLNS{STR_EMPTY, STR_XMLNS};

}  // namespace buzz

#endif  // TALK_XMLLITE_XMLCONSTANTS_H_
