// Reader of a Graph friends page.
#include "shared/services/friends_page.h"

#include "shared/foundation/json_library.h"

namespace ravlen {
namespace {

// Parses a JSON body into a list of friends plus the cursor of the page after it. parse walks the
// document through two lookups that never throw on an odd shape: member steps down into nested
// objects, and textOf turns a leaf into a string, with an absent or non-string value giving "".
// textOf itself needs an object, so parse checks that before each call.
std::string textOf(const rapidjson::Value& object, const char* name) {
  auto it = object.FindMember(name);
  if (it == object.MemberEnd() || !it->value.IsString()) return "";
  return std::string(it->value.GetString(), it->value.GetStringLength());
}

// Null for a non-object as well as for an absent name, so lookups can be chained. The pointer
// leads into the document and is valid only while that lives.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject()) return nullptr;
  auto it = object.FindMember(name);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

}  // namespace

FriendsPage FriendsPage::parse(const std::string& body, bool withPictures) {
  FriendsPage page;
  rapidjson::Document document;
  document.Parse(body.c_str(), body.size());
  if (document.HasParseError() || !document.IsObject()) return page;
  page.parsed = true;

  const rapidjson::Value* data = member(document, "data");
  if (data && data->IsArray()) {
    for (const rapidjson::Value& element : data->GetArray()) {
      if (!element.IsObject()) continue;
      Entry entry{textOf(element, "name"), textOf(element, "id"), ""};
      if (withPictures) {
        const rapidjson::Value* picture = member(element, "picture");
        const rapidjson::Value* pictureData = picture ? member(*picture, "data") : nullptr;
        if (pictureData && pictureData->IsObject()) entry.picture = textOf(*pictureData, "url");
      }
      page.friends.push_back(std::move(entry));
    }
  }

  const rapidjson::Value* paging = member(document, "paging");
  const rapidjson::Value* cursors = paging ? member(*paging, "cursors") : nullptr;
  const rapidjson::Value* after = cursors ? member(*cursors, "after") : nullptr;
  // "next" may have any type, since only its presence counts. A last page with an "after" cursor
  // but no "next" leaves hasNext false and after empty.
  if (paging && member(*paging, "next") && after && after->IsString()) {
    page.hasNext = true;
    page.after.assign(after->GetString(), after->GetStringLength());
  }
  return page;
}

}  // namespace ravlen
