// Tests of XMPP address parsing, preparation, printing and comparison.
#include "xmpp/jid.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "xmpp/constants.h"

namespace buzz {
namespace {

struct ParseCase {
  std::string text;
  bool valid;
  std::string node, domain, resource, str;
};

std::string Repeat(char ch, size_t n) { return std::string(n, ch); }

TEST(Jid, ParseTable) {
  const std::string label63 = Repeat('a', 63);
  const std::string node1023 = Repeat('n', 1023);
  const ParseCase cases[] = {
      {"Ab@Cd/Home", true, "ab", "cd", "Home", "ab@cd/Home"},
      {"Game.Example.COM", true, "", "game.example.com", "", "game.example.com"},
      {"a/b@c", true, "", "a", "b@c", "a/b@c"},
      {"@x", true, "", "x", "", "x"},
      {"u@d/with space/and@at", true, "u", "d", "with space/and@at", "u@d/with space/and@at"},
      {"u@d/", true, "u", "d", "", "u@d"},
      {"", false, "", "", "", ""},
      {"user@", false, "", "", "", ""},
      {"@", false, "", "", "", ""},
      {"/only", false, "", "", "", ""},
      {"us er@d", false, "", "", "", ""},
      {"u@d_x", false, "", "", "", ""},
      {"u@-d", false, "", "", "", ""},
      {"u@d-", false, "", "", "", ""},
      {"u@a..b", false, "", "", "", ""},
      {"u@a.b.", false, "", "", "", ""},
      {"u@.a", false, "", "", "", ""},
      {"u@" + label63 + ".com", true, "u", label63 + ".com", "", "u@" + label63 + ".com"},
      {"u@" + label63 + "a.com", false, "", "", "", ""},
      {node1023 + "@d", true, node1023, "d", "", node1023 + "@d"},
      {node1023 + "n@d", false, "", "", "", ""},
      {std::string("a\x18") + "@d", true, "a\x18", "d", "", "a\x18@d"},
      {std::string("a\x17") + "@d", false, "", "", "", ""},
      {"u@d/r\x01", false, "", "", "", ""},
      {"u@d/r\x7F", false, "", "", "", ""},
      {"a<b@d", false, "", "", "", ""},
      {"a:b@d", false, "", "", "", ""},
      {"\xC3\x89t\xC3\xA9@D\xC3\x89", true, "\xC3\x89t\xC3\xA9", "d\xC3\x89", "",
       "\xC3\x89t\xC3\xA9@d\xC3\x89"},
      {std::string(STR_CHAT_SERVICE_DOMAIN) + "/r", true, "", STR_CHAT_SERVICE_DOMAIN, "r",
       std::string(STR_CHAT_SERVICE_DOMAIN) + "/r"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "text '" << c.text.substr(0, 40) << "'");
    Jid jid(c.text);
    EXPECT_EQ(jid.IsValid(), c.valid);
    EXPECT_EQ(jid.node(), c.node);
    EXPECT_EQ(jid.domain(), c.domain);
    EXPECT_EQ(jid.resource(), c.resource);
    EXPECT_EQ(jid.Str(), c.str);
    EXPECT_EQ(jid.IsFull(), c.valid && !c.resource.empty());
    if (!c.valid) {
      EXPECT_EQ(jid, JID_EMPTY);
      EXPECT_EQ(jid.ComputeLameHash(), 0u);
    }
  }
}

TEST(Jid, LongDomainIsRefused) {
  std::string domain;
  while (domain.size() <= 1023) domain += Repeat('d', 62) + ".";
  domain += "x";
  EXPECT_FALSE(Jid("u@" + domain).IsValid());
  EXPECT_FALSE(Jid("u", domain, "").IsValid());
}

TEST(Jid, LongResourceIsRefused) {
  EXPECT_TRUE(Jid("u@d/" + Repeat('r', 1023)).IsValid());
  EXPECT_FALSE(Jid("u@d/" + Repeat('r', 1024)).IsValid());
}

TEST(Jid, PartsConstructor) {
  Jid jid("Node", "Host.Org", "Res");
  EXPECT_EQ(jid.Str(), "node@host.org/Res");
  EXPECT_FALSE(Jid("node", "", "res").IsValid());
  EXPECT_FALSE(Jid("no de", "host", "").IsValid());
}

TEST(Jid, BareJid) {
  Jid full("Ab@Cd/Home");
  EXPECT_EQ(full.BareJid().Str(), "ab@cd");
  EXPECT_TRUE(full.BareJid().IsBare());
  EXPECT_FALSE(full.IsBare());
  Jid bare("ab@cd");
  EXPECT_EQ(bare.BareJid(), bare);
  EXPECT_FALSE(Jid().BareJid().IsValid());
  EXPECT_TRUE(Jid().IsBare());
}

TEST(Jid, Equality) {
  EXPECT_EQ(Jid(), JID_EMPTY);
  EXPECT_TRUE(Jid().BareEquals(JID_EMPTY));
  EXPECT_NE(Jid(), Jid("a@b"));
  EXPECT_FALSE(Jid().BareEquals(Jid("a@b")));
  EXPECT_FALSE(Jid("a@b").BareEquals(Jid()));
  EXPECT_NE(Jid("a@b/c"), Jid("a@b/C"));
  EXPECT_TRUE(Jid("a@b/c").BareEquals(Jid("a@b/C")));
  EXPECT_EQ(Jid("A@B"), Jid("a@b"));
}

TEST(Jid, CompareOrdersEmptyFirstThenByParts) {
  EXPECT_EQ(Jid().Compare(JID_EMPTY), 0);
  EXPECT_LT(Jid().Compare(Jid("a@b")), 0);
  EXPECT_GT(Jid("a@b").Compare(Jid()), 0);
  EXPECT_LT(Jid("a@z").Compare(Jid("b@a")), 0);
  EXPECT_LT(Jid("a@b").Compare(Jid("a@b/r")), 0);
  // Bytes order unsigned: 0xC3 sorts after ASCII.
  EXPECT_GT(Jid("\xC3@b").Compare(Jid("z@b")), 0);
}

TEST(Jid, LameHashTakesBytesAsSigned) {
  EXPECT_EQ(Jid("ab@c").ComputeLameHash(), (('a' * 5u) + 'b') * 5u + 'c');
  const uint32_t expected = static_cast<uint32_t>(-61) * 5u + 'c';  // 0xC3 is -61
  EXPECT_EQ(Jid("\xC3@c").ComputeLameHash(), expected);
}

TEST(Jid, SpecialJidIsNotValid) {
  Jid special(true, "Raw Text");
  EXPECT_EQ(special.node(), "Raw Text");
  EXPECT_FALSE(special.IsValid());
  EXPECT_EQ(special.Str(), "");
  EXPECT_EQ(Jid(false, "x"), JID_EMPTY);
}

TEST(Jid, CopiesShareAndOutliveTheOriginal) {
  Jid copy;
  {
    Jid original("a@b/c");
    copy = original;
    Jid moved(std::move(original));
    EXPECT_EQ(moved, copy);
  }
  EXPECT_EQ(copy.Str(), "a@b/c");
  const Jid& same = copy;
  copy = same;
  EXPECT_EQ(copy.Str(), "a@b/c");
}

TEST(Jid, AsciiSteps) {
  bool valid = false;
  EXPECT_EQ(Jid::prepNodeAscii('Q', &valid), 'q');
  EXPECT_TRUE(valid);
  EXPECT_EQ(Jid::prepNodeAscii('@', &valid), 0);
  EXPECT_FALSE(valid);
  EXPECT_EQ(Jid::prepDomainLabelAscii('_', &valid), 0);
  EXPECT_FALSE(valid);
  EXPECT_EQ(Jid::prepDomainLabelAscii('\xE0', &valid), '\xE0');
  EXPECT_TRUE(valid);
  EXPECT_EQ(Jid::prepResourceAscii('R', &valid), 'R');
  EXPECT_TRUE(valid);
  EXPECT_EQ(Jid::prepResourceAscii('\x10', &valid), 0);
  EXPECT_FALSE(valid);
}

// The shared record is copied and dropped from several threads at once.
TEST(Jid, CopiesAcrossThreads) {
  const Jid shared("player@game.example/Tarsu");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&shared] {
      for (int i = 0; i < 20000; ++i) {
        Jid copy = shared;
        Jid bare = copy.BareJid();
        ASSERT_TRUE(bare.BareEquals(copy));
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(shared.Str(), "player@game.example/Tarsu");
}

}  // namespace
}  // namespace buzz
