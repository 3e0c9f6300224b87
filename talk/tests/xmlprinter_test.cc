#include "talk/xmllite/xmlprinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "talk/xmllite/xmlconstants.h"
#include "talk/xmllite/xmlelement.h"
#include "talk/xmllite/xmlnsstack.h"

namespace buzz {
namespace {

constexpr char kClient[] = "jabber:client";
constexpr char kStream[] = "http://etherx.jabber.org/streams";
constexpr char kSasl[] = "urn:ietf:params:xml:ns:xmpp-sasl";

// The context of a client stream header: "stream" and the default namespace.
class StreamContext : public ::testing::Test {
 protected:
  StreamContext() {
    ns_.AddXmlns("stream", kStream);
    ns_.AddXmlns("", kClient);
  }

  std::string Print(const XmlElement& e) {
    std::string out;
    XmlPrinter::PrintXml(&out, &e, &ns_);
    return out;
  }

  XmlnsStack ns_;
};

TEST_F(StreamContext, StanzaInTheStreamNamespaceHasNoXmlns) {
  XmlElement iq(QName(kClient, "iq"));
  iq.AddAttr(QName("", "type"), "set");
  iq.AddAttr(QName("", "id"), "N11talk_common19CheckActiveGameTaskE0");
  auto* query = new XmlElement(QName("tarsu:iq:bidvalue", "query"));
  auto* bid = new XmlElement(QName("tarsu:iq:bidvalue", "bid"));
  bid->SetBodyText("3");
  query->AddElement(bid);
  query->AddElement(new XmlElement(QName(kClient, "back")));
  iq.AddElement(query);
  EXPECT_EQ(Print(iq),
            "<iq type=\"set\" id=\"N11talk_common19CheckActiveGameTaskE0\">"
            "<query xmlns=\"tarsu:iq:bidvalue\"><bid>3</bid>"
            "<back xmlns=\"jabber:client\"/></query></iq>");
  // The context is left as it was found.
  EXPECT_EQ(Print(iq).substr(0, 4), "<iq ");
  EXPECT_EQ(*ns_.NsForPrefix(""), kClient);
}

TEST_F(StreamContext, OwnXmlnsFlagRepeatsTheDeclaration) {
  XmlElement root(QName(kSasl, "ravlenauth"), true);
  root.AddElement(new XmlElement(QName(kSasl, "deviceid"), true));
  auto* auth = new XmlElement(QName(kSasl, "auth"), true);
  auth->AddAttr(QName("", "mechanism"), "PLAIN");
  auth->SetBodyText("AHUAcA==");
  root.AddElement(auth);
  auto* version = new XmlElement(QName(kSasl, "version"), true);
  version->SetBodyText("1.0");
  root.AddElement(version);
  EXPECT_EQ(Print(root),
            "<ravlenauth xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\">"
            "<deviceid xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\"/>"
            "<auth xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\" mechanism=\"PLAIN\">AHUAcA==</auth>"
            "<version xmlns=\"urn:ietf:params:xml:ns:xmpp-sasl\">1.0</version></ravlenauth>");
}

TEST_F(StreamContext, BoundPrefixIsUsed) {
  XmlElement error(QName(kStream, "error"));
  error.AddElement(new XmlElement(QName("urn:ietf:params:xml:ns:xmpp-streams", "conflict"), true));
  EXPECT_EQ(Print(error),
            "<stream:error><conflict xmlns=\"urn:ietf:params:xml:ns:xmpp-streams\"/></stream:error>");
}

TEST(XmlPrinter, Escaping) {
  XmlElement e(QName("", "m"));
  e.AddAttr(QName("", "a"), "1&2<3>4\"5'6");
  e.SetBodyText("x&y<z>\"'");
  EXPECT_EQ(e.Str(), "<m a=\"1&amp;2&lt;3&gt;4&quot;5'6\">x&amp;y&lt;z&gt;\"'</m>");
}

TEST(XmlPrinter, NamespaceDeclarations) {
  struct Case {
    const char* input;
    const char* printed;
  } cases[] = {
      // An empty context declares the element's namespace.
      {"<iq xmlns='jabber:client'/>", "<iq xmlns=\"jabber:client\"/>"},
      // A child in no namespace under a default one undeclares it.
      {"<a xmlns='urn:a'><b xmlns=''/></a>", "<a xmlns=\"urn:a\"><b xmlns=\"\"/></a>"},
      // Prefixed names keep their own prefixes; xml:lang needs no declaration.
      {"<p:a xmlns:p='urn:p' p:x='1' xml:lang='en'><p:b/></p:a>",
       "<p:a xmlns:p=\"urn:p\" p:x=\"1\" xml:lang=\"en\"><p:b/></p:a>"},
      // A redundant declaration the element itself holds is kept as written.
      {"<a xmlns='urn:a'><b xmlns='urn:a'/></a>", "<a xmlns=\"urn:a\"><b xmlns=\"urn:a\"/></a>"},
  };
  for (const auto& c : cases) {
    auto e = XmlElement::ForStr(c.input);
    ASSERT_NE(e, nullptr) << c.input;
    EXPECT_EQ(e->Str(), c.printed) << c.input;
  }
}

TEST(XmlPrinter, GeneratesPrefixesWhereNeeded) {
  XmlElement e(QName("urn:a", "x"));
  e.AddAttr(QName("urn:b", "attr"), "1");
  e.AddAttr(QName("urn:a", "own"), "2");
  EXPECT_EQ(e.Str(), "<x ns1:attr=\"1\" ns2:own=\"2\" xmlns=\"urn:a\" xmlns:ns1=\"urn:b\" xmlns:ns2=\"urn:a\"/>");

  // The element's own default declaration names another namespace.
  XmlElement clash(QName("urn:a", "y"));
  clash.AddAttr(QN_XMLNS, "urn:b");
  EXPECT_EQ(clash.Str(), "<ns1:y xmlns=\"urn:b\" xmlns:ns1=\"urn:a\"/>");
  EXPECT_EQ(XmlElement::ForStr(clash.Str())->Name(), clash.Name());
}

TEST(XmlPrinter, StreamOverload) {
  XmlElement e(QName("", "a"));
  e.SetBodyText("t");
  std::ostringstream out;
  XmlPrinter::PrintXml(&out, &e);
  EXPECT_EQ(out.str(), "<a>t</a>");
}

}  // namespace
}  // namespace buzz
