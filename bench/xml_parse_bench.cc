// Parsing the server stream into stanzas through the engine's stanza parser,
// beside raw expat with empty handlers on the same bytes, and the cost of
// single large stanzas up to the size limit.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <memory>
#include <string>

#include "talk/xmllite/xmlelement.h"
#include "talk/xmllite/xmlprinter.h"
#include "xmpp/xmppstanzaparser.h"

namespace {

constexpr char kStreamHeader[] =
    "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
    "id='4f2a' from='example.net' version='1.0'>";
// The corpus: table pushes as the game service sends them.
constexpr int kPushes = 20000;

// A stream header, |count| table pushes of a few hundred bytes with nested
// elements, and the stream's end tag.
std::string MakeStream(int count) {
  std::string s = kStreamHeader;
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
        s += "<iq type='set' id='push" + n + "' from='tarsu.example.net' to='a1b2c3@example.net/Tarsu'>"
             "<query xmlns='tarsu:iq:broadcast:throwcard'>"
             "<table_id>T" + n + "</table_id><bet>500</bet><seats>4</seats>"
             "<status code='0'>ok</status></query></iq>";
        break;
    }
  }
  return s;  // the stream stays open, as while a session runs
}

const std::string& Stream() {
  static const std::string* const stream = new std::string(MakeStream(kPushes));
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

// Records what the engine's stanza parser delivers.
class CountingHandler : public buzz::XmppStanzaParseHandler {
 public:
  void StartStream(const buzz::XmlElement*) override {}
  void Stanza(const buzz::XmlElement* stanza) override {
    benchmark::DoNotOptimize(stanza);
    ++stanzas;
  }
  void EndStream() override {}
  void XmlError() override { failed = true; }

  int64_t stanzas = 0;
  bool failed = false;
};

// Cutting the stream into stanzas and building each one through the
// engine's own stanza parser, as the engine reads the server stream.
void BM_XmppStanzaParser(benchmark::State& state) {
  const std::string& stream = Stream();
  int64_t stanzas = 0;
  for (auto _ : state) {
    CountingHandler handler;
    buzz::XmppStanzaParser parser(&handler);
    for (size_t at = 0; at < stream.size(); at += kReadSize) {
      const size_t n = std::min(kReadSize, stream.size() - at);
      parser.Parse(stream.data() + at, n);
    }
    if (handler.failed || handler.stanzas != kPushes) state.SkipWithError("parse failed");
    stanzas += handler.stanzas;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
  state.counters["stanzas/s"] = benchmark::Counter(static_cast<double>(stanzas), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_XmppStanzaParser);

// One large stanza, an attribute value or a body text of state.range(0)
// bytes, in reads of 4096 bytes: the cost per byte must not grow with the
// size (compare bytes_per_second at 64 KB and near the 1 MB limit).
void LargeStanza(benchmark::State& state, bool attribute) {
  const size_t size = static_cast<size_t>(state.range(0));
  const std::string payload(size, 'x');
  const std::string stanza = attribute ? "<iq type='set' id='big' data='" + payload + "'/>"
                                       : "<message><body>" + payload + "</body></message>";
  const std::string stream = std::string(kStreamHeader) + stanza;
  for (auto _ : state) {
    CountingHandler handler;
    buzz::XmppStanzaParser parser(&handler);
    for (size_t at = 0; at < stream.size(); at += kReadSize) {
      parser.Parse(stream.data() + at, std::min(kReadSize, stream.size() - at));
    }
    if (handler.failed || handler.stanzas != 1) state.SkipWithError("parse failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
void BM_LargeAttribute(benchmark::State& state) { LargeStanza(state, true); }
void BM_LargeText(benchmark::State& state) { LargeStanza(state, false); }
constexpr int64_t kNearLimit = buzz::XmppStanzaParser::kMaxStanzaBytes - 4096;
BENCHMARK(BM_LargeAttribute)->Arg(64 << 10)->Arg(256 << 10)->Arg(kNearLimit);
BENCHMARK(BM_LargeText)->Arg(64 << 10)->Arg(256 << 10)->Arg(kNearLimit);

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
