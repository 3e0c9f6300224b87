// Fuzz target: arbitrary bytes through the engine's stanza parser, whole and in random reads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "talk/xmllite/xmlelement.h"
#include "xmpp/xmppstanzaparser.h"

namespace {

// Every event as text, in order.
class EventLog : public buzz::XmppStanzaParseHandler {
 public:
  void StartStream(const buzz::XmlElement* stream) override { events.push_back("S" + stream->Str()); }
  void Stanza(const buzz::XmlElement* stanza) override { events.push_back("s" + stanza->Str()); }
  void EndStream() override { events.push_back("E"); }
  void XmlError() override { events.push_back("X"); }
  std::vector<std::string> events;
};

template <typename Next>
std::vector<std::string> Run(buzz::XmppStanzaParser* parser, EventLog* log, std::string_view text,
                             Next next) {
  log->events.clear();
  for (size_t at = 0; at < text.size();) {
    const size_t n = std::min(next(), text.size() - at);
    parser->Parse(text.data() + at, n);
    at += n;
  }
  return log->events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::minstd_rand random(static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8));
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  EventLog log;
  buzz::XmppStanzaParser parser(&log);
  const std::vector<std::string> whole = Run(&parser, &log, text, [&] { return text.size(); });
  // At most one error, and nothing after it.
  for (size_t i = 0; i < whole.size(); ++i) {
    if (whole[i] == "X" && i + 1 != whole.size()) std::abort();
  }
  // Reads of any size give the same events, also after a Reset.
  parser.Reset();
  const std::vector<std::string> split =
      Run(&parser, &log, text, [&] { return static_cast<size_t>(random() % 64) + 1; });
  // The same events either way, up to where one run stopped: at an error
  // (expat may find one sooner in short reads, where it guesses the
  // encoding from the first bytes) or at input that is not complete yet
  // (the stream never ends, so expat or the parser may still hold some).
  const size_t common = std::min(split.size(), whole.size());
  for (size_t i = 0; i < common; ++i) {
    if (split[i] != whole[i] && split[i] != "X" && whole[i] != "X") std::abort();
  }
  return 0;
}
