// Parsing a stream of typical stanzas into element trees, beside raw expat.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <memory>
#include <string>

#include "talk/xmllite/xmlbuilder.h"
#include "talk/xmllite/xmlelement.h"
#include "talk/xmllite/xmlparser.h"
#include "talk/xmllite/xmlprinter.h"

namespace {

// A stream header, |count| IQ pushes of a few hundred bytes with nested
// elements, and the stream's end tag.
std::string MakeStream(int count) {
  std::string s =
      "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
      "id='4f2a' from='example.net' version='1.0'>";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 3) {
      case 0:
        s += "<iq type='set' id='push" + n + "' from='tarsu.example.net' to='a1b2c3@example.net/Tarsu'>"
             "<query xmlns='tarsu:iq:broadcast:turn'><table_id>T" + n + "</table_id>"
             "<seat>2</seat><timer>15000</timer><round>3</round>"
             "<cards><card>12</card><card>25</card><card>38</card><card>51</card></cards>"
             "</query></iq>";
        break;
      case 1:
        s += "<iq type='set' id='push" + n + "' from='tarsu.example.net' to='a1b2c3@example.net/Tarsu'>"
             "<query xmlns='tarsu:iq:updateseat'><seat index='1'><player>p" + n + "@example.net</player>"
             "<name>Player &amp; Co</name><level>12</level><money>150000</money>"
             "<state>play</state><vcard>https://img.example.net/p/" + n + ".png</vcard>"
             "<last5win>W</last5win><last5win>L</last5win></seat></query></iq>";
        break;
      default:
        s += "<iq type='result' id='N12Tarsu_Jabber19JoinPublicTableTaskE" + n + "' "
             "from='tarsu.example.net'><query xmlns='tarsu:iq:jointable'>"
             "<table_id>T" + n + "</table_id><bet>500</bet><seats>4</seats>"
             "<status code='0'>ok</status></query></iq>";
        break;
    }
  }
  return s + "</stream:stream>";
}

const std::string& Stream() {
  static const std::string* const stream = new std::string(MakeStream(300));
  return *stream;
}

// Bytes arrive in reads of this size, as from a socket.
constexpr size_t kReadSize = 4096;

void EmptyStart(void*, const char*, const char**) {}
void EmptyEnd(void*, const char*) {}
void EmptyText(void*, const char*, int) {}

void BM_RawExpat(benchmark::State& state) {
  const std::string& stream = Stream();
  for (auto _ : state) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, EmptyStart, EmptyEnd);
    XML_SetCharacterDataHandler(parser, EmptyText);
    for (size_t at = 0; at < stream.size(); at += kReadSize) {
      const size_t n = std::min(kReadSize, stream.size() - at);
      if (XML_Parse(parser, stream.data() + at, static_cast<int>(n), XML_FALSE) != XML_STATUS_OK) {
        state.SkipWithError("expat failed");
      }
    }
    XML_ParserFree(parser);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_RawExpat);

// Splits a stream into stanzas and builds each one, as a client does.
class StanzaTrees : public buzz::XmlParseHandler {
 public:
  void StartElement(buzz::XmlParseContext* context, const char* name, const char** atts) override {
    if (depth_++ == 0) {
      root_ = buzz::XmlBuilder::BuildElement(context, name, atts);
      return;
    }
    builder_.StartElement(context, name, atts);
  }
  void EndElement(buzz::XmlParseContext* context, const char* name) override {
    if (--depth_ == 0) return;
    builder_.EndElement(context, name);
    if (depth_ == 1) {
      std::unique_ptr<buzz::XmlElement> stanza = builder_.CreateElement();
      benchmark::DoNotOptimize(stanza.get());
      ++stanzas_;
    }
  }
  void CharacterData(buzz::XmlParseContext* context, const char* text, int length) override {
    if (depth_ > 1) builder_.CharacterData(context, text, length);
  }
  void Error(buzz::XmlParseContext*, XML_Error) override { failed_ = true; }

  int stanzas_ = 0;
  bool failed_ = false;

 private:
  int depth_ = 0;
  buzz::XmlBuilder builder_;
  std::unique_ptr<buzz::XmlElement> root_;
};

void BM_ParseIntoTrees(benchmark::State& state) {
  const std::string& stream = Stream();
  int64_t stanzas = 0;
  for (auto _ : state) {
    StanzaTrees trees;
    buzz::XmlParser parser(&trees);
    for (size_t at = 0; at < stream.size(); at += kReadSize) {
      const size_t n = std::min(kReadSize, stream.size() - at);
      parser.Parse(stream.data() + at, n, false);
    }
    if (trees.failed_) state.SkipWithError("parse failed");
    stanzas += trees.stanzas_;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
  state.counters["stanzas/s"] = benchmark::Counter(static_cast<double>(stanzas), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseIntoTrees);

// Printing the same stanzas back, for comparison.
void BM_PrintTrees(benchmark::State& state) {
  auto stanza = buzz::XmlElement::ForStr(
      "<iq xmlns='jabber:client' type='set' id='push1' from='tarsu.example.net'>"
      "<query xmlns='tarsu:iq:updateseat'><seat index='1'><player>p1@example.net</player>"
      "<name>Player &amp; Co</name><level>12</level><money>150000</money></seat></query></iq>");
  const size_t size = stanza->Str().size();
  for (auto _ : state) {
    std::string out;
    buzz::XmlPrinter::PrintXml(&out, stanza.get());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_PrintTrees);

}  // namespace
