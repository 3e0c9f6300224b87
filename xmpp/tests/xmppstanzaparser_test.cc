// Tests of cutting the XML stream into its header, stanzas and end.
#include "xmpp/xmppstanzaparser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "talk/xmllite/xmlelement.h"

namespace buzz {
namespace {

class RecordingParseHandler : public XmppStanzaParseHandler {
 public:
  void StartStream(const XmlElement* stream) override {
    events.push_back("start:" + stream->Name().LocalPart());
  }
  void Stanza(const XmlElement* stanza) override { events.push_back("stanza:" + stanza->Str()); }
  void EndStream() override { events.push_back("end"); }
  void XmlError() override { events.push_back("error"); }
  std::vector<std::string> events;
};

constexpr char kRoot[] =
    "<stream:stream xmlns:stream=\"http://etherx.jabber.org/streams\" xmlns=\"jabber:client\">";

TEST(XmppStanzaParser, SplitReadsDeliverEachStanzaOnce) {
  RecordingParseHandler handler;
  XmppStanzaParser parser(&handler);
  const std::string stanza = "<message id=\"1\"><body>a <b>bold</b> text</body></message>";
  std::string input = std::string(kRoot) + "  \n" + stanza;
  for (char ch : input) parser.Parse(&ch, 1);
  EXPECT_EQ(handler.events,
            std::vector<std::string>(
                {"start:stream",
                 "stanza:<message id=\"1\" xmlns=\"jabber:client\"><body>a <b>bold</b> "
                 "text</body></message>"}));
}

TEST(XmppStanzaParser, SeveralStanzasAndTheEndInOneRead) {
  RecordingParseHandler handler;
  XmppStanzaParser parser(&handler);
  const std::string input =
      std::string(kRoot) + "<iq id=\"a\"/> \n <presence id=\"b\"/></stream:stream>";
  parser.Parse(input.data(), input.size());
  EXPECT_EQ(handler.events, std::vector<std::string>(
                                {"start:stream", "stanza:<iq id=\"a\" xmlns=\"jabber:client\"/>",
                                 "stanza:<presence id=\"b\" xmlns=\"jabber:client\"/>", "end"}));
}

TEST(XmppStanzaParser, ResetStartsANewStreamAndErrorsAreReported) {
  RecordingParseHandler handler;
  XmppStanzaParser parser(&handler);
  std::string input = std::string(kRoot) + "<iq>";
  parser.Parse(input.data(), input.size());
  parser.Reset();
  input = std::string(kRoot) + "<iq/><</";
  parser.Parse(input.data(), input.size());
  EXPECT_EQ(handler.events,
            std::vector<std::string>({"start:stream", "start:stream",
                                      "stanza:<iq xmlns=\"jabber:client\"/>", "error"}));
}


// Feeds |input| in reads of |read| bytes, as the client does.
void FeedInReads(XmppStanzaParser* parser, const std::string& input, size_t read = 4096) {
  for (size_t at = 0; at < input.size(); at += read) {
    parser->Parse(input.data() + at, std::min(read, input.size() - at));
  }
}

std::string Nested(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "<a>";
  for (int i = 0; i < depth; ++i) s += "</a>";
  return s;
}

TEST(XmppStanzaParser, HostileInputEndsTheStreamWithOneError) {
  const size_t limit = XmppStanzaParser::kMaxStanzaBytes;
  struct Case {
    const char* name;
    std::string input;
    bool delivered;  // the last stanza arrives, else one error ends the stream
  } cases[] = {
      {"an attribute just below the limit",
       std::string(kRoot) + "<iq a=\"" + std::string(limit - 100, 'x') + "\"/>", true},
      {"an attribute over the limit",
       std::string(kRoot) + "<iq a=\"" + std::string(limit + 1, 'x') + "\"/>", false},
      {"a 20 MB attribute", std::string(kRoot) + "<iq a=\"" + std::string(20 << 20, 'x'), false},
      {"text over the limit",
       std::string(kRoot) + "<message><body>" + std::string(limit, 't') + "</body></message>",
       false},
      {"a 5 MB attribute in the stream header",
       "<stream:stream xmlns:stream=\"http://etherx.jabber.org/streams\" a=\"" +
           std::string(5 << 20, 'x') + "\">",
       false},
      {"nesting at the limit", std::string(kRoot) + Nested(XmppStanzaParser::kMaxDepth - 1),
       true},
      {"nesting past the limit", std::string(kRoot) + Nested(XmppStanzaParser::kMaxDepth), false},
      {"200,000 levels", std::string(kRoot) + Nested(200000), false},
      {"a second stream header",
       std::string(kRoot) + "<iq/>" + kRoot + "<message/><presence/>", false},
      {"a document type",
       "<!DOCTYPE stream:stream [<!ENTITY a \"aaaaaaaaaa\">]>" + std::string(kRoot) +
           "<message><body>&a;</body></message>",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingParseHandler handler;
    XmppStanzaParser parser(&handler);
    FeedInReads(&parser, c.input);
    ASSERT_FALSE(handler.events.empty());
    if (c.delivered) {
      EXPECT_EQ(handler.events.back().rfind("stanza:", 0), 0u);
      EXPECT_EQ(std::count(handler.events.begin(), handler.events.end(), "error"), 0);
      continue;
    }
    EXPECT_EQ(handler.events.back(), "error");
    EXPECT_EQ(std::count(handler.events.begin(), handler.events.end(), "error"), 1);
    for (const std::string& e : handler.events) EXPECT_NE(e, "stanza:<message xmlns=\"jabber:client\"/>");
    EXPECT_EQ(parser.DeferredBytes(), 0u);
    // Nothing more is taken until the stream starts again.
    const std::string more = "<iq/>";
    EXPECT_FALSE(parser.Parse(more.data(), more.size()));
    parser.Reset();
    const std::string again = std::string(kRoot) + "<iq/>";
    EXPECT_TRUE(parser.Parse(again.data(), again.size()));
    EXPECT_EQ(handler.events.back(), "stanza:<iq xmlns=\"jabber:client\"/>");
  }
}

TEST(XmppStanzaParser, ALargeStanzaIsDeliveredWithTheReadThatEndsIt) {
  // The long attribute waits outside expat, but the read that closes the tag
  // is parsed at once, however small it is.
  RecordingParseHandler handler;
  XmppStanzaParser parser(&handler);
  const std::string head = std::string(kRoot) + "<iq a=\"" + std::string(300000, 'x');
  FeedInReads(&parser, head);
  EXPECT_GT(parser.DeferredBytes(), 0u);
  EXPECT_EQ(handler.events.size(), 1u);
  const std::string tail = "\"/>";
  EXPECT_TRUE(parser.Parse(tail.data(), tail.size()));
  ASSERT_EQ(handler.events.size(), 2u);
  EXPECT_EQ(handler.events[1].size(), std::string("stanza:<iq a=\"\" xmlns=\"jabber:client\"/>").size() + 300000);
  EXPECT_EQ(parser.DeferredBytes(), 0u);
}

}  // namespace
}  // namespace buzz
