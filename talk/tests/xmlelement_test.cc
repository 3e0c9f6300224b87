#include "talk/xmllite/xmlelement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "talk/xmllite/xmlconstants.h"

namespace buzz {
namespace {

const QName kQuery("urn:q", "query");
const QName kItem("urn:q", "item");
const QName kOther("urn:q", "other");
const QName kId("", "id");
const QName kType("", "type");
const QName kTo("", "to");

std::string AttrNames(const XmlElement& e) {
  std::string out;
  for (const XmlAttr* a = e.FirstAttr(); a; a = a->NextAttr()) {
    out += a->Name().LocalPart() + "=" + a->Value() + ";";
  }
  return out;
}

TEST(XmlElement, AttributesKeepTheirOrder) {
  XmlElement e(kQuery);
  e.SetAttr(kType, "get");
  e.SetAttr(kTo, "a@b");
  e.SetAttr(kId, "1");
  e.SetAttr(kType, "set");  // replaced in place
  EXPECT_EQ(AttrNames(e), "type=set;to=a@b;id=1;");
  EXPECT_TRUE(e.HasAttr(kTo));
  EXPECT_EQ(e.Attr(kTo), "a@b");
  EXPECT_FALSE(e.HasAttr(QName("urn:x", "to")));  // the namespace is part of the name
  EXPECT_EQ(e.Attr(QName("", "missing")), "");

  e.ClearAttr(kTo);
  e.ClearAttr(QName("", "missing"));
  EXPECT_EQ(AttrNames(e), "type=set;id=1;");
  e.ClearAttr(kId);
  e.AddAttr(kTo, "c");  // appended behind the last remaining one
  EXPECT_EQ(AttrNames(e), "type=set;to=c;");
}

TEST(XmlElement, OwnNamespaceFlag) {
  XmlElement with(kQuery, true);
  ASSERT_NE(with.FirstAttr(), nullptr);
  EXPECT_EQ(with.FirstAttr()->Name(), QN_XMLNS);
  EXPECT_EQ(with.FirstAttr()->Value(), "urn:q");
  EXPECT_EQ(XmlElement(kQuery, false).FirstAttr(), nullptr);
}

TEST(XmlElement, ChildrenAndText) {
  XmlElement e(kQuery);
  e.AddText("lead ");
  e.AddElement(new XmlElement(kItem));
  e.AddElement(std::make_unique<XmlElement>(kOther));
  e.AddText("mid");
  e.AddText("");
  e.AddText("dle");
  auto third = std::make_unique<XmlElement>(kItem);
  third->SetBodyText("three");
  e.AddElement(std::move(third));

  EXPECT_EQ(e.BodyText(), "");  // mixed content has no body text
  const XmlElement* first = e.FirstElement();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), kItem);
  EXPECT_EQ(first->NextElement()->Name(), kOther);
  EXPECT_EQ(e.FirstNamed(kOther), first->NextElement());
  const XmlElement* next_item = first->NextNamed(kItem);
  ASSERT_NE(next_item, nullptr);
  EXPECT_EQ(next_item->BodyText(), "three");
  EXPECT_EQ(next_item->NextNamed(kItem), nullptr);
  EXPECT_EQ(e.TextNamed(kItem), "");  // the first item is empty
  EXPECT_EQ(e.TextNamed(QName("urn:q", "absent")), "");
  EXPECT_EQ(e.FirstWithNamespace("urn:q"), first);
  EXPECT_EQ(e.FirstWithNamespace("urn:none"), nullptr);

  // Adjacent texts were merged into one child.
  const XmlChild* c = e.FirstChild();
  ASSERT_TRUE(c->IsText());
  EXPECT_EQ(c->AsText()->Text(), "lead ");
  c = c->NextChild()->NextChild()->NextChild();
  ASSERT_TRUE(c->IsText());
  EXPECT_EQ(c->AsText()->Text(), "middle");
  EXPECT_EQ(c->AsElement(), nullptr);

  e.SetBodyText("only");
  EXPECT_EQ(e.BodyText(), "only");
  EXPECT_EQ(e.FirstElement(), nullptr);
  e.SetBodyText("");
  EXPECT_EQ(e.FirstChild(), nullptr);
  EXPECT_EQ(e.Str(), "<query xmlns=\"urn:q\"/>");
}

TEST(XmlElement, DeepCopyIsIndependent) {
  auto original = XmlElement::ForStr(
      "<iq xmlns='jabber:client' type='set' id='7'>"
      "<query xmlns='urn:q'>a<item n='1'>x<b/>y</item><item/></query></iq>");
  ASSERT_NE(original, nullptr);
  XmlElement copy(*original);
  EXPECT_EQ(copy.Str(), original->Str());

  original->SetAttr(kId, "8");
  original->FirstElement()->FirstElement()->SetBodyText("changed");
  original->FirstElement()->AddElement(new XmlElement(kOther));
  EXPECT_EQ(copy.Attr(kId), "7");
  EXPECT_EQ(copy.Str(),
            "<iq xmlns=\"jabber:client\" type=\"set\" id=\"7\">"
            "<query xmlns=\"urn:q\">a<item n=\"1\">x<b/>y</item><item/></query></iq>");
}

TEST(XmlElement, ForStrRefusesWhatIsNotOneElement) {
  for (const char* text : {"", "text", "<a>", "<a/><b/>", "<p:a/>"}) {
    EXPECT_EQ(XmlElement::ForStr(text), nullptr) << text;
  }
}


// Nodes are kept for reuse per thread; a tree may be freed on any thread,
// also by a thread that ends right after.
TEST(XmlElement, TreesMayBeMadeAndFreedOnDifferentThreads) {
  auto make = [] {
    auto root = std::make_unique<XmlElement>(QName("ns", "root"));
    for (int i = 0; i < 3000; ++i) {
      auto* child = new XmlElement(QName("ns", "child"));
      child->AddAttr(QName("", "n"), std::to_string(i));
      child->AddText("text of some length, longer than a short string");
      root->AddElement(child);
    }
    return root;
  };
  std::vector<std::unique_ptr<XmlElement>> made;
  std::thread maker([&] {
    for (int i = 0; i < 3; ++i) made.push_back(make());
  });
  maker.join();
  for (auto& tree : made) EXPECT_EQ(tree->FirstElement()->Attr(QName("", "n")), "0");
  made.clear();
  std::unique_ptr<XmlElement> here = make();
  std::thread freer([&] { here.reset(); });
  freer.join();
  std::unique_ptr<XmlElement> again = make();
  EXPECT_EQ(again->FirstElement()->BodyText(), "text of some length, longer than a short string");
}

}  // namespace
}  // namespace buzz
