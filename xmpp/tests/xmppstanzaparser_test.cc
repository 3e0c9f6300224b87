// Tests of cutting the XML stream into its header, stanzas and end.
#include "xmpp/xmppstanzaparser.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace buzz
