// Feeds arbitrary bytes to the XML parser and builder in random chunks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "talk/xmllite/xmlbuilder.h"
#include "talk/xmllite/xmlelement.h"
#include "talk/xmllite/xmlparser.h"

namespace {

struct Outcome {
  bool ok = false;
  std::string printed;
};

// Parses |text| as one document in chunks whose sizes |next| picks.
template <typename Next>
Outcome ParseDocument(std::string_view text, Next next) {
  buzz::XmlBuilder builder;
  buzz::XmlParser parser(&builder);
  Outcome outcome;
  size_t at = 0;
  while (at < text.size()) {
    const size_t n = std::min(next(), text.size() - at);
    if (!parser.Parse(text.data() + at, n, false)) return outcome;
    at += n;
  }
  if (!parser.Parse(nullptr, 0, true)) return outcome;
  std::unique_ptr<buzz::XmlElement> root = builder.CreateElement();
  if (!root) std::abort();  // a document that parsed has its element
  outcome.ok = true;
  outcome.printed = root->Str();
  buzz::XmlElement copy(*root);
  if (copy.Str() != outcome.printed) std::abort();
  return outcome;
}

// The way a stream client uses the parser: the root alone, then each child
// of the root built on its own, input never final.
class StreamHandler : public buzz::XmlParseHandler {
 public:
  void StartElement(buzz::XmlParseContext* context, const char* name, const char** atts) override {
    if (depth_++ == 0) {
      if (!buzz::XmlBuilder::BuildElement(context, name, atts)) context->RaiseError(XML_ERROR_SYNTAX);
      return;
    }
    builder_.StartElement(context, name, atts);
  }
  void EndElement(buzz::XmlParseContext* context, const char* name) override {
    if (--depth_ == 0) return;
    builder_.EndElement(context, name);
    if (depth_ == 1) {
      std::unique_ptr<buzz::XmlElement> stanza = builder_.CreateElement();
      if (stanza) printed_ += stanza->Str();
    }
  }
  void CharacterData(buzz::XmlParseContext* context, const char* text, int length) override {
    if (depth_ > 1) builder_.CharacterData(context, text, length);
  }
  void Error(buzz::XmlParseContext*, XML_Error) override {}

  std::string printed_;

 private:
  int depth_ = 0;
  buzz::XmlBuilder builder_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::minstd_rand random(static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8));
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  auto random_chunk = [&random] { return static_cast<size_t>(random() % 64) + 1; };

  // Chunking never changes the outcome, and what parses prints as XML.
  const Outcome whole = ParseDocument(text, [&] { return text.size(); });
  const Outcome split = ParseDocument(text, random_chunk);
  if (whole.ok != split.ok || whole.printed != split.printed) std::abort();
  if (whole.ok && !buzz::XmlElement::ForStr(whole.printed)) std::abort();

  StreamHandler stream;
  buzz::XmlParser parser(&stream);
  for (size_t at = 0; at < text.size();) {
    const size_t n = std::min(random_chunk(), text.size() - at);
    if (!parser.Parse(text.data() + at, n, false)) break;
    at += n;
  }
  parser.Reset();
  parser.Parse(text.data(), text.size(), false);
  return 0;
}
