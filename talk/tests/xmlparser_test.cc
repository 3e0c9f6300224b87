#include "talk/xmllite/xmlparser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "talk/xmllite/xmlbuilder.h"
#include "talk/xmllite/xmlconstants.h"
#include "talk/xmllite/xmlelement.h"

namespace buzz {
namespace {

// Structure of a tree with every name qualified and every text node shown
// on its own, so that split or merged texts show up.
std::string Dump(const XmlElement& e) {
  std::string out = "{" + e.Name().Namespace() + "}" + e.Name().LocalPart() + "[";
  for (const XmlAttr* a = e.FirstAttr(); a; a = a->NextAttr()) {
    out += "{" + a->Name().Namespace() + "}" + a->Name().LocalPart() + "=" + a->Value() + ";";
  }
  out += "](";
  for (const XmlChild* c = e.FirstChild(); c; c = c->NextChild()) {
    out += c->IsText() ? "'" + c->AsText()->Text() + "'" : Dump(*c->AsElement());
  }
  return out + ")";
}

// Collects every top-level child of a document's root, as a stream parser does.
class StanzaCollector : public XmlParseHandler {
 public:
  void StartElement(XmlParseContext* context, const char* name, const char** atts) override {
    if (depth_++ == 0) {
      auto root = XmlBuilder::BuildElement(context, name, atts);
      if (!root) {
        context->RaiseError(XML_ERROR_SYNTAX);
        return;
      }
      dump_ += "root:" + Dump(*root) + "\n";
      return;
    }
    builder_.StartElement(context, name, atts);
  }
  void EndElement(XmlParseContext* context, const char* name) override {
    if (--depth_ == 0) {
      dump_ += "end\n";
      return;
    }
    builder_.EndElement(context, name);
    if (depth_ == 1) dump_ += Dump(*builder_.CreateElement()) + "\n";
  }
  void CharacterData(XmlParseContext* context, const char* text, int length) override {
    if (depth_ > 1) builder_.CharacterData(context, text, length);
  }
  void Error(XmlParseContext*, XML_Error code) override {
    ++errors_;
    last_error_ = code;
  }

  std::string dump_;
  int errors_ = 0;
  XML_Error last_error_ = XML_ERROR_NONE;

 private:
  int depth_ = 0;
  XmlBuilder builder_;
};

const char kStream[] =
    "<?xml version='1.0' encoding='UTF-8'?>"
    "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
    "id='s1' version='1.0'>\n"
    "<iq type='set' id='push1' from='tarsu.example.net'>"
    "<query xmlns='tarsu:iq:broadcast:turn'><table_id>42</table_id>"
    "<seat index='2'><name>J&amp;K &lt;&#x263A;&gt; \xC3\xA9t\xC3\xA9</name>"
    "<cards><card>12</card><card>25</card></cards></seat>"
    "<note><![CDATA[a<b]]>&amp;tail</note></query></iq>\n  "
    "<message to='u@example.net'><x:y xmlns:x='urn:x' x:attr='v' plain='p'/>"
    "<body xml:lang='en'>hi\r\nthere</body></message>"
    "</stream:stream>";

TEST(XmlParser, ChunksOfEverySizeGiveTheSameTrees) {
  StanzaCollector whole;
  XmlParser parser(&whole);
  ASSERT_TRUE(parser.Parse(kStream, sizeof(kStream) - 1, true));
  EXPECT_EQ(whole.errors_, 0);
  EXPECT_EQ(whole.dump_,
            "root:{http://etherx.jabber.org/streams}stream[{}xmlns=jabber:client;"
            "{http://www.w3.org/2000/xmlns/}stream=http://etherx.jabber.org/streams;"
            "{}id=s1;{}version=1.0;]()\n"
            "{jabber:client}iq[{}type=set;{}id=push1;{}from=tarsu.example.net;]("
            "{tarsu:iq:broadcast:turn}query[{}xmlns=tarsu:iq:broadcast:turn;]("
            "{tarsu:iq:broadcast:turn}table_id[]('42')"
            "{tarsu:iq:broadcast:turn}seat[{}index=2;]("
            "{tarsu:iq:broadcast:turn}name[]('J&K <\xE2\x98\xBA> \xC3\xA9t\xC3\xA9')"
            "{tarsu:iq:broadcast:turn}cards[]("
            "{tarsu:iq:broadcast:turn}card[]('12'){tarsu:iq:broadcast:turn}card[]('25')))"
            "{tarsu:iq:broadcast:turn}note[]('a<b&tail')))\n"
            "{jabber:client}message[{}to=u@example.net;]("
            "{urn:x}y[{http://www.w3.org/2000/xmlns/}x=urn:x;{urn:x}attr=v;{}plain=p;]()"
            "{jabber:client}body[{http://www.w3.org/XML/1998/namespace}lang=en;]('hi\nthere'))\n"
            "end\n");

  const size_t length = sizeof(kStream) - 1;
  for (size_t chunk = 1; chunk < length; ++chunk) {
    StanzaCollector split;
    XmlParser p(&split);
    for (size_t at = 0; at < length; at += chunk) {
      const size_t n = std::min(chunk, length - at);
      ASSERT_TRUE(p.Parse(kStream + at, n, false)) << "chunk " << chunk;
    }
    ASSERT_TRUE(p.Parse(nullptr, 0, true));
    ASSERT_EQ(split.dump_, whole.dump_) << "chunk " << chunk;
  }
}

TEST(XmlParser, MalformedInputIsAnError) {
  struct Case {
    const char* text;
    XML_Error code;  // XML_ERROR_NONE: any code
  } cases[] = {
      {"", XML_ERROR_NONE},
      {"<a>", XML_ERROR_NONE},
      {"<a></b>", XML_ERROR_TAG_MISMATCH},
      {"<a b='1' b='2'/>", XML_ERROR_DUPLICATE_ATTRIBUTE},
      {"<a/><b/>", XML_ERROR_JUNK_AFTER_DOC_ELEMENT},
      {"<a>&bogus;</a>", XML_ERROR_UNDEFINED_ENTITY},
      {"<a>\xFF\xFE</a>", XML_ERROR_INVALID_TOKEN},
      {"<a x='<'/>", XML_ERROR_INVALID_TOKEN},
      {"<?xml version='1.1'?><a/>", XML_ERROR_SYNTAX},
      {"<p:a/>", XML_ERROR_SYNTAX},                       // unbound prefix
      {"<a p:x='1'/>", XML_ERROR_SYNTAX},                 // unbound attribute prefix
      {"<a><b:c:d xmlns:b='urn:b'/></a>", XML_ERROR_SYNTAX},
      {"<xmlns:a/>", XML_ERROR_SYNTAX},
      {"<a xmlns:p='urn:x' xmlns:q='urn:x' p:c='1' q:c='2'/>", XML_ERROR_SYNTAX},
      {"<a xmlns:p=''/>", XML_ERROR_UNDECLARING_PREFIX},
      {"<a xmlns:xmlns='urn:x'/>", XML_ERROR_RESERVED_PREFIX_XMLNS},
      {"<a xmlns:xml='urn:x'/>", XML_ERROR_RESERVED_PREFIX_XML},
      {"<a xmlns='http://www.w3.org/2000/xmlns/'/>", XML_ERROR_RESERVED_NAMESPACE_URI},
  };
  for (const auto& c : cases) {
    XmlBuilder builder;
    struct Counting : XmlParseHandler {
      explicit Counting(XmlBuilder* b) : builder(b) {}
      void StartElement(XmlParseContext* x, const char* n, const char** a) override { builder->StartElement(x, n, a); }
      void EndElement(XmlParseContext* x, const char* n) override { builder->EndElement(x, n); }
      void CharacterData(XmlParseContext* x, const char* t, int l) override { builder->CharacterData(x, t, l); }
      void Error(XmlParseContext* x, XML_Error e) override {
        ++errors;
        code = e;
        builder->Error(x, e);
      }
      XmlBuilder* builder;
      int errors = 0;
      XML_Error code = XML_ERROR_NONE;
    } handler(&builder);
    XmlParser parser(&handler);
    EXPECT_FALSE(parser.Parse(c.text, std::strlen(c.text), true)) << c.text;
    // Sticky until Reset, reported once.
    EXPECT_FALSE(parser.Parse("<z/>", 4, true)) << c.text;
    EXPECT_EQ(handler.errors, 1) << c.text;
    if (c.code != XML_ERROR_NONE) {
      EXPECT_EQ(handler.code, c.code) << c.text;
    }
    EXPECT_EQ(builder.BuiltElement(), nullptr) << c.text;

    parser.Reset();
    EXPECT_TRUE(parser.Parse("<z/>", 4, true)) << c.text;
    ASSERT_NE(builder.BuiltElement(), nullptr) << c.text;
    EXPECT_EQ(builder.BuiltElement()->Name(), QName("", "z"));
  }
}

TEST(XmlParser, ResetStartsANewDocument) {
  XmlBuilder builder;
  XmlParser parser(&builder);
  ASSERT_TRUE(parser.Parse("<a xmlns='urn:a'><b>", 20, false));
  builder.Reset();
  parser.Reset();
  ASSERT_TRUE(parser.Parse("<?xml version='1.0'?><c/>", 25, true));
  EXPECT_EQ(builder.CreateElement()->Name(), QName("", "c"));  // urn:a is gone
}

// One parser resolves names across many stanzas: more namespaces than it
// keeps keys or cached names for, declared as default and as prefix, in
// turns that bring back ones seen long before.
TEST(XmlParser, NamesStayRightAcrossManyNamespaces) {
  StanzaCollector collector;
  XmlParser parser(&collector);
  std::string text = "<r xmlns='urn:root'>";
  std::string expected = "root:{urn:root}r[{}xmlns=urn:root;]()\n";
  for (int i = 0; i < 3000; ++i) {
    const std::string ns = "urn:n" + std::to_string(i % 3 == 0 ? i / 3 : i);
    const std::string other = "urn:o" + std::to_string(i % 11);
    text += "<s xmlns='" + ns + "' xmlns:p='" + other + "'><a p:b='1' c='2'/><p:d/></s>";
    expected += "{" + ns + "}s[{}xmlns=" + ns + ";{http://www.w3.org/2000/xmlns/}p=" + other + ";](" +
                "{" + ns + "}a[{" + other + "}b=1;{}c=2;](){" + other + "}d[]())\n";
  }
  text += "<s/></r>";
  expected += "{urn:root}s[]()\nend\n";
  ASSERT_TRUE(parser.Parse(text.data(), text.size(), true));
  EXPECT_EQ(collector.errors_, 0);
  EXPECT_EQ(collector.dump_, expected);
}

// A handler that stops the parse at the second start tag.
class StopAtSecond : public XmlParseHandler {
 public:
  void StartElement(XmlParseContext* context, const char* name, const char**) override {
    events_ += std::string("<") + name;
    unsigned long line = 0, column = 0, byte = 0;
    context->GetPosition(&line, &column, &byte);
    events_ += "@" + std::to_string(line) + ":" + std::to_string(column) + ":" + std::to_string(byte);
    if (++starts_ == 2) context->RaiseError(XML_ERROR_SYNTAX);
  }
  void EndElement(XmlParseContext*, const char* name) override { events_ += std::string("</") + name; }
  void CharacterData(XmlParseContext*, const char*, int) override { events_ += "#"; }
  void Error(XmlParseContext*, XML_Error code) override { events_ += "!" + std::to_string(code); }

  std::string events_;
  int starts_ = 0;
};

TEST(XmlParser, RaisedErrorStopsEveryLaterEvent) {
  StopAtSecond handler;
  XmlParser parser(&handler);
  const std::string text = "<a>\n <b>text</b><c/></a>";
  EXPECT_FALSE(parser.Parse(text.data(), text.size(), false));
  // The text before <b> arrives as two runs; nothing follows the stop.
  EXPECT_EQ(handler.events_, "<a@1:0:0##<b@2:1:5!" + std::to_string(XML_ERROR_SYNTAX));
}

TEST(XmlParser, DeepTreesAreSafe) {
  constexpr int kDepth = 100000;
  std::string text;
  for (int i = 0; i < kDepth; ++i) text += "<d>";
  text += "x";
  for (int i = 0; i < kDepth; ++i) text += "</d>";
  auto root = XmlElement::ForStr(text);
  ASSERT_NE(root, nullptr);
  XmlElement copy(*root);
  EXPECT_EQ(copy.Str(), text);
  root.reset();

  // A long run of siblings is as safe.
  XmlElement wide(QName("", "w"));
  for (int i = 0; i < kDepth; ++i) wide.AddElement(new XmlElement(QName("", "s")));
  EXPECT_EQ(wide.Str().size(), 3u + 4u * kDepth + 4u);
}

}  // namespace
}  // namespace buzz
