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

  // A parser that is reset after input that was never final starts clean:
  // the same document then gives the same outcome.
  {
    buzz::XmlBuilder builder;
    buzz::XmlParser parser(&builder);
    for (size_t at = 0; at < text.size();) {
      const size_t n = std::min(random_chunk(), text.size() - at);
      if (!parser.Parse(text.data() + at, n, false)) break;
      at += n;
    }
    parser.Reset();
    builder.Reset();
    const bool ok = parser.Parse(text.data(), text.size(), true);
    std::unique_ptr<buzz::XmlElement> root = builder.CreateElement();
    if (ok != whole.ok || (ok && (!root || root->Str() != whole.printed))) std::abort();
  }
  return 0;
}
