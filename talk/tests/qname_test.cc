#include "talk/xmllite/qname.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "talk/xmllite/xmlconstants.h"

namespace buzz {
namespace {

extern const StaticQName kLateConstant;

// Built during static initialisation, before main and in no known order
// relative to the library's own constants; the last one reads a constant
// that is defined further down.
const QName kEarlyLang(true, NS_XML, "lang");
const QName kEarlyXmlns(true, STR_EMPTY, STR_XMLNS);
const QName kEarlyCopy = QN_XMLNS;
const std::string kEarlyLocal = kLateConstant.LocalPart();

constinit const StaticQName kLateConstant{"urn:late", "constant"};

TEST(QName, ValueSemantics) {
  const QName a("urn:a", "x");
  const QName b(true, "urn:a", "x");
  QName c = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(c, b);
  EXPECT_EQ(a.Compare(b), 0);
  EXPECT_NE(a, QName("urn:a", "y"));
  EXPECT_NE(a, QName("urn:b", "x"));
  EXPECT_LT(QName("urn:a", "z"), QName("urn:b", "a"));  // namespace first
  EXPECT_LT(QName("urn:a", "a"), QName("urn:a", "b"));
  EXPECT_EQ(a.Merged(), "urn:a:x");
  EXPECT_EQ(QName("", "x").Merged(), "x");

  c = QName("", "other");
  EXPECT_EQ(c.LocalPart(), "other");
  EXPECT_EQ(a.LocalPart(), "x");  // the copy did not share a mutable record

  QName moved = std::move(c);
  EXPECT_EQ(moved.LocalPart(), "other");
}

TEST(QName, EmptyName) {
  QName empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty, QName("", ""));
  EXPECT_EQ(empty.Namespace(), "");
  EXPECT_FALSE(QName("", "x").IsEmpty());
}

TEST(QName, StaticInitialisationOrder) {
  EXPECT_EQ(kEarlyLang, QName(NS_XML, "lang"));
  EXPECT_EQ(kEarlyXmlns, QN_XMLNS);
  EXPECT_EQ(QN_XMLNS.LocalPart(), "xmlns");
  EXPECT_TRUE(QN_XMLNS.Namespace().empty());
  EXPECT_EQ(QName::FindInterned(NS_XML, "lang"), kEarlyLang);
  EXPECT_TRUE(QName::FindInterned("urn:never", "interned").IsEmpty());
  EXPECT_EQ(kEarlyCopy, QN_XMLNS);
  EXPECT_EQ(kEarlyLocal, "constant");
  EXPECT_EQ(kLateConstant, QName("urn:late", "constant"));
  EXPECT_EQ(kLateConstant.Merged(), "urn:late:constant");
}

TEST(StaticQName, FirstUseFromManyThreads) {
  static constinit const StaticQName kRaced{"urn:raced", "first-use"};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([] {
      const QName& name = kRaced;
      EXPECT_EQ(name.Namespace(), "urn:raced");
      EXPECT_EQ(&kRaced.Get(), &name);
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(kRaced, kRaced);
  EXPECT_NE(kRaced, kLateConstant);
}

TEST(QName, SharedAcrossThreads) {
  // Interning and copying from many threads at once (run under TSan too).
  const QName shared("urn:shared:namespace:long-enough", "item");
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&shared, t] {
      for (int i = 0; i < 2000; ++i) {
        QName copy = shared;
        QName interned(true, "urn:threads", "n" + std::to_string(i % 50));
        EXPECT_EQ(interned.Namespace(), "urn:threads");
        EXPECT_EQ(copy, shared);
        (void)t;
      }
    });
  }
  for (auto& th : threads) th.join();
}

}  // namespace
}  // namespace buzz
