// A reader for XML property lists (the format of texture-atlas descriptions).
#ifndef PLATFORM_ENGINE_PROPERTY_LIST_H_
#define PLATFORM_ENGINE_PROPERTY_LIST_H_

#include <string>
#include <string_view>
#include <vector>

namespace vistrel {

// One value of a property list. Scalars keep their text ("true"/"false" for
// booleans); a dictionary keeps its keys and values in document order.
struct PlistValue {
  enum class Type { kString, kInteger, kReal, kBool, kDate, kData, kArray, kDict };

  Type type = Type::kString;
  std::string text;
  std::vector<std::string> keys;     // kDict only, one per value
  std::vector<PlistValue> values;    // kArray and kDict

  bool isDict() const { return type == Type::kDict; }
  // The value of |key| in a dictionary (the first one when it repeats);
  // null when absent or when this is not a dictionary.
  const PlistValue* find(std::string_view key) const;
  // The text of a scalar under |key|; empty when absent or not a scalar.
  std::string stringFor(std::string_view key) const;
  // A boolean under |key|: true only for <true/>.
  bool boolFor(std::string_view key) const;
};

// Parses an XML property list into |root| (the value inside <plist>, or the
// top value of a document without one). False, with a short reason in
// |error|, when the XML is malformed or is not a property list.
bool parsePropertyList(std::string_view xml, PlistValue* root, std::string* error);

}  // namespace vistrel

#endif  // PLATFORM_ENGINE_PROPERTY_LIST_H_
