// A reader for XML property lists, over expat.
#include "platform/engine/property_list.h"

#include <cstring>
#include <utility>

#include "talk/xmllite/xmlparser.h"

namespace vistrel {

namespace {

// Deeper nesting is refused, so a hostile file cannot exhaust the stack
// when the value tree is destroyed.
constexpr size_t kMaxDepth = 64;

// Turns XML property list text into a tree of PlistValue and looks values up in it. The parser's
// events drive a builder: a start tag opens a container or begins capturing text, and an end tag
// completes a value and hands it to attach(), which puts it in the innermost open container or
// makes it the root. The first error is kept, and finish() returns either that or the tree.
// Scalars stay as text with a type.
struct ScalarName {
  const char* name;
  PlistValue::Type type;
};

constexpr ScalarName kScalars[] = {
    {"string", PlistValue::Type::kString}, {"integer", PlistValue::Type::kInteger},
    {"real", PlistValue::Type::kReal},     {"date", PlistValue::Type::kDate},
    {"data", PlistValue::Type::kData},     {"true", PlistValue::Type::kBool},
    {"false", PlistValue::Type::kBool},
};

// Builds the value tree from the parse events. Open containers sit on
// |open_|; a dictionary's key waits in |pending_| until its value ends.
class PlistBuilder : public buzz::XmlParseHandler {
 public:
  void StartElement(buzz::XmlParseContext* context, const char* name, const char** /*attributes*/) override {
    if (capturing_) return fail(context, "element inside a scalar");
    if (std::strcmp(name, "plist") == 0) {
      // The flag is not reset at the end tag, so a second <plist> is refused too. The wrapper
      // itself is optional: a bare <dict> is accepted as the root.
      if (in_plist_ || !open_.empty() || have_root_) return fail(context, "misplaced <plist>");
      in_plist_ = true;
      return;
    }
    const bool dict = std::strcmp(name, "dict") == 0;
    if (dict || std::strcmp(name, "array") == 0) {
      // With 64 containers open, the 65th is refused.
      if (open_.size() >= kMaxDepth) return fail(context, "nested too deeply");
      PlistValue value;
      value.type = dict ? PlistValue::Type::kDict : PlistValue::Type::kArray;
      open_.push_back(std::move(value));
      // The three stacks grow and shrink together, so back() on each of them speaks of the same
      // innermost container.
      pending_.emplace_back();
      has_pending_.push_back(false);
      return;
    }
    if (std::strcmp(name, "key") == 0) {
      // The test for an empty stack comes first because back() needs an element. A key that still
      // waits for its value makes a second key an error.
      if (open_.empty() || !open_.back().isDict() || has_pending_.back()) {
        return fail(context, "misplaced <key>");
      }
      capturing_ = true;
      capturing_key_ = true;
      text_.clear();
      return;
    }
    for (const ScalarName& scalar : kScalars) {
      if (std::strcmp(name, scalar.name) != 0) continue;
      capturing_ = true;
      capturing_key_ = false;
      scalar_type_ = scalar.type;
      // A boolean has its value in the tag, so the element name becomes the text that boolFor()
      // compares.
      text_ = scalar.type == PlistValue::Type::kBool ? name : "";
      return;
    }
    fail(context, "unknown element");
  }

  void EndElement(buzz::XmlParseContext* context, const char* name) override {
    if (capturing_) {
      capturing_ = false;
      if (capturing_key_) {
        pending_.back() = std::move(text_);
        has_pending_.back() = true;
        return;
      }
      PlistValue value;
      value.type = scalar_type_;
      value.text = std::move(text_);
      return attach(context, std::move(value));
    }
    if (std::strcmp(name, "plist") == 0) return;
    // Only a dict or an array can end here: anything else was refused.
    if (has_pending_.back()) return fail(context, "key without a value");
    // The container is taken off all the stacks before attach() runs, so that back() there means
    // its parent, whose own key is still pending.
    PlistValue value = std::move(open_.back());
    open_.pop_back();
    pending_.pop_back();
    has_pending_.pop_back();
    attach(context, std::move(value));
  }

  void CharacterData(buzz::XmlParseContext* /*context*/, const char* text, int length) override {
    // Expat may deliver one run of text in several pieces, hence the append. Text inside <true> or
    // <false> is dropped.
    if (capturing_ && (capturing_key_ || scalar_type_ != PlistValue::Type::kBool)) text_.append(text, static_cast<size_t>(length));
  }

  void Error(buzz::XmlParseContext* /*context*/, XML_Error code) override {
    // fail() records its reason before raising the error, so a report arriving here afterwards
    // does not replace it.
    if (error_.empty()) error_ = XML_ErrorString(code);
  }

  // |root| is written only on success; |error| may be null.
  bool finish(PlistValue* root, std::string* error) {
    if (error_.empty() && !have_root_) error_ = "no value";
    if (!error_.empty()) {
      if (error != nullptr) *error = error_;
      return false;
    }
    *root = std::move(root_);
    return true;
  }

 private:
  void attach(buzz::XmlParseContext* context, PlistValue value) {
    if (open_.empty()) {
      if (have_root_) return fail(context, "more than one top value");
      root_ = std::move(value);
      have_root_ = true;
      return;
    }
    PlistValue& parent = open_.back();
    if (parent.isDict()) {
      if (!has_pending_.back()) return fail(context, "value without a key");
      // A key is stored only together with its value, so keys[i] belongs to values[i]. For
      // <key>a</key><integer>5</integer>, "a" waits until the integer ends, then both are
      // appended. An array leaves keys empty.
      parent.keys.push_back(std::move(pending_.back()));
      has_pending_.back() = false;
    }
    parent.values.push_back(std::move(value));
  }

  void fail(buzz::XmlParseContext* context, const char* reason) {
    if (error_.empty()) error_ = reason;
    context->RaiseError(XML_ERROR_SYNTAX);
  }

  std::vector<PlistValue> open_;
  std::vector<std::string> pending_;
  std::vector<bool> has_pending_;
  bool in_plist_ = false;
  bool capturing_ = false;
  bool capturing_key_ = false;
  PlistValue::Type scalar_type_ = PlistValue::Type::kString;
  std::string text_;
  PlistValue root_;
  bool have_root_ = false;
  std::string error_;
};

}  // namespace

// A linear search: of duplicate keys the first wins. The pointer leads into this value's own
// storage, so it must not outlive it or a change to |values|.
const PlistValue* PlistValue::find(std::string_view key) const {
  if (!isDict()) return nullptr;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == key) return &values[i];
  }
  return nullptr;
}

std::string PlistValue::stringFor(std::string_view key) const {
  const PlistValue* value = find(key);
  // A missing key, a container and an empty scalar all give an empty string; numbers and booleans
  // come back as their text.
  if (value == nullptr || value->type == Type::kArray || value->type == Type::kDict) return std::string();
  return value->text;
}

bool PlistValue::boolFor(std::string_view key) const {
  const PlistValue* value = find(key);
  // A <string> holding "true" counts as false, because the type must match as well.
  return value != nullptr && value->type == Type::kBool && value->text == "true";
}

bool parsePropertyList(std::string_view xml, PlistValue* root, std::string* error) {
  // A fresh builder for each parse, since its flags and stacks are never reset.
  PlistBuilder builder;
  buzz::XmlParser::ParseXml(&builder, xml);
  return builder.finish(root, error);
}

}  // namespace vistrel
