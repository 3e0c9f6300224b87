// Tests of cutting the XML stream into its header, stanzas and end.
#include "xmpp/xmppstanzaparser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "talk/xmllite/xmlelement.h"

namespace buzz {
namespace {

// Feeds XML text to XmppStanzaParser in reads of various sizes and checks which callbacks come
// back, and in what order. RecordingParseHandler turns each callback into one string, such as
// "start:stream" or "end", so a whole run can be compared with a list. DumpingParseHandler
// replaces the stanza's text with the fuller form from Dump, which shows resolved namespaces. The
// parser is given a pointer to its handler, so the tests declare the handler first and it outlives
// the parser.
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

// The root is left open so that stanzas can follow it. Its default namespace is why the expected
// stanzas carry xmlns="jabber:client" although the input does not write it.
constexpr char kRoot[] =
    "<stream:stream xmlns:stream=\"http://etherx.jabber.org/streams\" xmlns=\"jabber:client\">";

// Reads of one byte split the tags, names and text at every possible place. The blanks and the
// newline between the root and the stanza must produce no event.
TEST(XmppStanzaParser, SplitReadsDeliverEachStanzaOnce) {
  RecordingParseHandler handler;
  XmppStanzaParser parser(&handler);
  const std::string stanza = "<message id=\"1\"><body>a <b>bold</b> text</body></message>";
  std::string input = std::string(kRoot) + "  \n" + stanza;
  // ch is a copy that lasts for one turn of the loop, so the parser has to take the byte during
  // the call and cannot keep the pointer.
  for (char ch : input) parser.Parse(&ch, 1);
  EXPECT_EQ(handler.events,
            std::vector<std::string>(
                {"start:stream",
                 "stanza:<message id=\"1\" xmlns=\"jabber:client\"><body>a <b>bold</b> "
                 "text</body></message>"}));
}

// Here one read holds several events, and they must come in document order. The white space
// between the two stanzas is dropped.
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

// The first input stops inside an open iq, so it yields the start event and nothing else. Reset
// throws the half-read stanza away and allows a second root. In the second input the complete iq
// is delivered before the malformed text after it raises the error.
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
  // The last read takes what is left: 10,000 bytes go in as 4096, 4096 and 1808. The result of
  // Parse is ignored on purpose of the callers' checks, since feeding on after a failure is what
  // shows that no second error is reported.
  for (size_t at = 0; at < input.size(); at += read) {
    parser->Parse(input.data() + at, std::min(read, input.size() - at));
  }
}

// Nested(2) gives two opening tags followed by two closing ones. With the root around it the total
// depth is one more than the argument.
std::string Nested(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "<a>";
  for (int i = 0; i < depth; ++i) s += "</a>";
  return s;
}

// The rows sit close to both limits. The stream element counts as a level, so kMaxDepth - 1 nested
// elements still pass and kMaxDepth do not. Markup counts towards the size: a body of exactly
// kMaxStanzaBytes characters is already too large once its tags are added, while the attribute of
// the first row leaves 100 bytes for the rest of its tag.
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
  // A new handler and parser for each row keep one row's failure from affecting the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingParseHandler handler;
    XmppStanzaParser parser(&handler);
    FeedInReads(&parser, c.input);
    ASSERT_FALSE(handler.events.empty());
    if (c.delivered) {
      // rfind with position 0 looks for a match at the start alone, so this is a prefix test.
      EXPECT_EQ(handler.events.back().rfind("stanza:", 0), 0u);
      EXPECT_EQ(std::count(handler.events.begin(), handler.events.end(), "error"), 0);
      continue;
    }
    EXPECT_EQ(handler.events.back(), "error");
    // For the 20 MB attribute, FeedInReads makes more than 5,000 calls, and those after the
    // failure must stay silent. The error is therefore both the last event and the single one of
    // its kind.
    EXPECT_EQ(std::count(handler.events.begin(), handler.events.end(), "error"), 1);
    // Matters for the row with a second stream header: the message behind that header must not be
    // delivered.
    for (const std::string& e : handler.events) EXPECT_NE(e, "stanza:<message xmlns=\"jabber:client\"/>");
    // The error also lets go of the bytes that were held back, so a refused stanza does not go on
    // using memory.
    EXPECT_EQ(parser.DeferredBytes(), 0u);
    // Nothing more is taken until the stream starts again.
    const std::string more = "<iq/>";
    EXPECT_FALSE(parser.Parse(more.data(), more.size()));
    // Reset is the way out of the failed state. The same parser then takes a new root and delivers
    // a stanza as if nothing had happened.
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
  // The one event is the start of the stream; the unfinished iq has not been reported.
  EXPECT_EQ(handler.events.size(), 1u);
  const std::string tail = "\"/>";
  EXPECT_TRUE(parser.Parse(tail.data(), tail.size()));
  ASSERT_EQ(handler.events.size(), 2u);
  // The attribute value adds exactly its own length to the text. The form with an empty value has
  // 39 characters including the "stanza:" prefix, so the event must have 300,039.
  EXPECT_EQ(handler.events[1].size(), std::string("stanza:<iq a=\"\" xmlns=\"jabber:client\"/>").size() + 300000);
  EXPECT_EQ(parser.DeferredBytes(), 0u);
}

// Every name with its namespace, every attribute and text, in order.
std::string Dump(const XmlElement* e) {
  // Gives "{namespace}name[attributes](children)". A b element without attributes or children in
  // jabber:client becomes "{jabber:client}b[]()".
  std::string out = "{" + e->Name().Namespace() + "}" + e->Name().LocalPart() + "[";
  for (const XmlAttr* a = e->FirstAttr(); a; a = a->NextAttr()) {
    out += "{" + a->Name().Namespace() + "}" + a->Name().LocalPart() + "=" + a->Value() + ";";
  }
  out += "](";
  for (const XmlChild* c = e->FirstChild(); c; c = c->NextChild()) {
    // Quotes mark text, so it cannot be mistaken for an element, and text split over two nodes
    // would show as two quoted parts.
    out += c->IsText() ? "'" + c->AsText()->Text() + "'" : Dump(c->AsElement());
  }
  return out + ")";
}

class DumpingParseHandler : public RecordingParseHandler {
 public:
  void Stanza(const XmlElement* stanza) override { events.push_back(Dump(stanza)); }
};

// One parser builds each stanza from the nodes of the ones before it; a
// fresh parser per stanza shows what each must be. The stanzas change names
// at the same depth (one a prefix of another), namespaces, attribute counts,
// value and text lengths, and text next to elements.
TEST(XmppStanzaParser, StanzasBuiltFromEarlierNodesKeepNothingOfThem) {
  // 300 items with different attribute names, a0 to a299, make one stanza far wider than its
  // neighbours, so many nodes are there to be reused afterwards.
  std::string many;
  for (int i = 0; i < 300; ++i) many += "<item a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"/>";
  const std::vector<std::string> stanzas = {
      "<iq type=\"result\" id=\"a-rather-long-identifier\" to=\"someone@example.net/resource\">"
      "<query xmlns=\"urn:one\"><item name=\"a name long enough for the heap\">a text long "
      "enough to leave the short form</item><item name=\"x\"/></query></iq>",
      "<iq id=\"b\"><query xmlns=\"urn:two\"><item>t</item></query></iq>",
      "<message><body>a<b/>c &amp; d</body></message>",
      "<iq id=\"b\"><query xmlns=\"urn:one\"><items/><item/><ite/></query></iq>",
      "<iq xmlns:p=\"urn:p\" p:id=\"c\"><quer xmlns=\"urn:one\"><p:item id=\"d\"/></quer></iq>",
      "<iq><query xmlns=\"urn:one\">" + many + "</query></iq>",
      "<message><body>" + std::string(5000, 'x') + "</body><subject>s</subject></message>",
      "<iq type=\"set\"><query xmlns=\"urn:one\"><item name=\"n\">y</item></query></iq>",
  };
  // The start event takes index 0, so stanzas[i] has its expected form at expected[i + 1].
  std::vector<std::string> expected = {"start:stream"};
  for (const std::string& stanza : stanzas) {
    DumpingParseHandler fresh;
    XmppStanzaParser parser(&fresh);
    const std::string input = kRoot + stanza;
    parser.Parse(input.data(), input.size());
    ASSERT_EQ(fresh.events.size(), 2u) << stanza;
    expected.push_back(fresh.events[1]);
  }
  DumpingParseHandler handler;
  XmppStanzaParser parser(&handler);
  std::string input = kRoot;
  // Three rounds also put the first stanza after the last one, a succession that a single pass
  // would not try.
  for (int round = 0; round < 3; ++round) {
    for (const std::string& stanza : stanzas) input += stanza;
  }
  // Reads of 100 bytes cut names, values and text in the middle, so nodes are also reused while
  // their content is still arriving.
  FeedInReads(&parser, input, 100);
  ASSERT_EQ(handler.events.size(), 1 + 3 * stanzas.size());
  for (size_t i = 1; i < handler.events.size(); ++i) {
    // Eight stanzas in three rounds give 25 events with the start. Event 9, for example, maps to 1
    // + 8 % 8 = 1, the first stanza again.
    EXPECT_EQ(handler.events[i], expected[1 + (i - 1) % stanzas.size()]) << i;
  }
  // The loop compares the parser with itself, so a mistake made by both runs would pass it. These
  // two literals pin the result down: xmlns stays in the attribute list, and text around an entity
  // arrives as one node.
  EXPECT_EQ(expected[2], "{jabber:client}iq[{}id=b;]({urn:two}query[{}xmlns=urn:two;]({urn:two}item[]('t')))");
  EXPECT_EQ(expected[3], "{jabber:client}message[]({jabber:client}body[]('a'{jabber:client}b[]()'c & d'))");
}

}  // namespace
}  // namespace buzz
