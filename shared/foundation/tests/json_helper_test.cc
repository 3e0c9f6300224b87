// Typed members and compact printing of the JSON helper.
#include <string>

#include <gtest/gtest.h>

#include "shared/foundation/json_helper.h"

namespace ravlen {
namespace {

// Checks that each kind of JsonParam appends its member to the target document and that compact
// printing shows them in the order added. Values from other documents are moved in, so their
// sources end up null and may go away before printing.
TEST(JsonHelperTest, EveryKindAddsItsMember) {
  JsonHelper* helper = JsonHelper::getInstance();
  rapidjson::Document doc;  // null: becomes an object
  {
    JsonParam p(doc, "name");
    p.stringValue = "a \"quoted\" text";
    helper->addParamToJson(p);
  }
  {
    JsonParam p(doc, "big");
    p.type = JsonParam::KIND_INTEGER;
    // The magnitude is 2^53 + 1, which a double cannot hold, so the number must stay a 64-bit
    // integer throughout.
    p.integerValue = -9007199254740993LL;
    helper->addParamToJson(p);
  }
  {
    JsonParam p(doc, "list");
    p.type = JsonParam::KIND_STRINGS;
    p.stringValues = {"x", "y"};
    helper->addParamToJson(p);
  }

  rapidjson::Document other;  // values from another document, gone before printing
  other.Parse("[{\"k\":\"v\"},7]");
  rapidjson::Value& first = other[0];
  rapidjson::Value& second = other[1];
  {
    JsonParam p(doc, "values");
    p.type = JsonParam::KIND_VALUES;
    p.values = {&first, &second};
    helper->addParamToJson(p);
  }
  EXPECT_TRUE(first.IsNull());
  EXPECT_TRUE(second.IsNull());
  {
    rapidjson::Document single;
    single.Parse("{\"deep\":[1,2]}");
    JsonParam p(doc, "one");
    p.type = JsonParam::KIND_VALUE;
    p.value = &single;
    helper->addParamToJson(p);
    EXPECT_TRUE(single.IsNull());
  }
  // Frees the source's memory before printing; a member still pointing into it would show up here.
  other.SetNull();
  other.GetAllocator().Clear();
  {
    JsonParam p(doc, "ignored");
    // An unknown kind adds nothing: "ignored" is absent from the expected text.
    p.type = 9;
    helper->addParamToJson(p);
  }

  EXPECT_EQ(helper->getJsonString(doc),
            "{\"name\":\"a \\\"quoted\\\" text\",\"big\":-9007199254740993,\"list\":[\"x\",\"y\"],"
            "\"values\":[{\"k\":\"v\"},7],\"one\":{\"deep\":[1,2]}}");
}

TEST(JsonHelperTest, NonObjectDocumentGetsNothing) {
  rapidjson::Document doc;
  // An array cannot take members, so the call leaves it as "[]".
  doc.SetArray();
  JsonParam p(doc, "name");
  JsonHelper::getInstance()->addParamToJson(p);
  EXPECT_EQ(JsonHelper::getInstance()->getJsonString(doc), "[]");
  EXPECT_EQ(wstring_to_string(L"text"), "");
  EXPECT_EQ(string_to_wstring("text"), L"");
}

}  // namespace
}  // namespace ravlen
