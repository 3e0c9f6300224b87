// Typed members for RapidJSON documents and compact printing.
#ifndef SHARED_FOUNDATION_JSON_HELPER_H_
#define SHARED_FOUNDATION_JSON_HELPER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "shared/foundation/json_library.h"

namespace ravlen {

// One member to add to a document. Only the value field matching |type| is
// read: 0 string, 1 integer, 2 list of strings, 3 list of values, 4 one value.
struct JsonParam {
  enum Kind { KIND_STRING = 0, KIND_INTEGER = 1, KIND_STRINGS = 2, KIND_VALUES = 3, KIND_VALUE = 4 };

  JsonParam(rapidjson::Document& document, std::string name)
      : document(document), name(std::move(name)) {}

  rapidjson::Document& document;  // outlives the parameter
  std::string name;
  std::string stringValue;
  int64_t integerValue = 0;
  std::vector<std::string> stringValues;
  std::vector<rapidjson::Value*> values;  // taken, each left null
  int type = KIND_STRING;
  rapidjson::Value* value = nullptr;      // taken, left null
};

class JsonHelper {
 public:
  // The instance, created on first use.
  static JsonHelper* getInstance();

  // Adds the parameter's member to its document. A null document becomes an
  // object first; a document of another non-object type gets nothing, nor
  // does an unknown kind.
  void addParamToJson(JsonParam param);
  // |document| as compact JSON text.
  std::string getJsonString(const rapidjson::Value& document);

 private:
  JsonHelper() = default;
};

// Placeholders kept for callers; both return an empty text.
std::string wstring_to_string(const std::wstring& text);
std::wstring string_to_wstring(const std::string& text);

}  // namespace ravlen

#endif  // SHARED_FOUNDATION_JSON_HELPER_H_
