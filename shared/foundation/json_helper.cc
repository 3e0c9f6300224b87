// Typed members for RapidJSON documents and compact printing.
#include "shared/foundation/json_helper.h"

#include "shared/foundation/json_library.h"

namespace ravlen {
namespace {

// Moves |source| into a value owned by |allocator|. The source may belong to
// another document, so its contents are copied before it is left null.
rapidjson::Value TakeValue(rapidjson::Value& source, rapidjson::Document::AllocatorType& allocator) {
  rapidjson::Value taken(source, allocator);
  source.SetNull();
  return taken;
}

}  // namespace

JsonHelper* JsonHelper::getInstance() {
  static JsonHelper* instance = new JsonHelper();
  return instance;
}

void JsonHelper::addParamToJson(JsonParam param) {
  rapidjson::Document& doc = param.document;
  if (doc.IsNull()) doc.SetObject();
  if (!doc.IsObject()) return;
  auto& allocator = doc.GetAllocator();

  rapidjson::Value member;
  switch (param.type) {
    case JsonParam::KIND_STRING:
      member.SetString(param.stringValue.data(),
                       static_cast<rapidjson::SizeType>(param.stringValue.size()), allocator);
      break;
    case JsonParam::KIND_INTEGER:
      member.SetInt64(param.integerValue);
      break;
    case JsonParam::KIND_STRINGS:
      member.SetArray();
      for (const std::string& s : param.stringValues) {
        member.PushBack(
            rapidjson::Value(s.data(), static_cast<rapidjson::SizeType>(s.size()), allocator),
            allocator);
      }
      break;
    case JsonParam::KIND_VALUES:
      member.SetArray();
      for (rapidjson::Value* v : param.values) {
        if (v != nullptr) member.PushBack(TakeValue(*v, allocator), allocator);
      }
      break;
    case JsonParam::KIND_VALUE:
      if (param.value == nullptr) return;
      member = TakeValue(*param.value, allocator);
      break;
    default:
      return;
  }
  rapidjson::Value name(param.name.data(), static_cast<rapidjson::SizeType>(param.name.size()),
                        allocator);
  doc.AddMember(name, member, allocator);
}

std::string JsonHelper::getJsonString(const rapidjson::Value& document) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  document.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::string wstring_to_string(const std::wstring& /*text*/) { return std::string(); }

std::wstring string_to_wstring(const std::string& /*text*/) { return std::wstring(); }

}  // namespace ravlen
