// The gift, theme, voice-pack and promotion tasks: requests as sent and answers as read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shared/session/tests/session_fixture.h"
#include "shared/tasks/gamepromotionstask.h"
#include "shared/tasks/giftstoretasks.h"
#include "shared/tasks/tests/task_test_util.h"
#include "shared/tasks/themestoretasks.h"

namespace buzz {
namespace {

using task_test::Parse;
using task_test::Printed;

// An answer from the shop, which the purchase records as its sender.
std::string Answer(const std::string& ns, const char* body, const std::string& type = "result") {
  return task_test::Answer(ns, body, type, "shop@play.game.test/x");
}

class StoreTasksTest : public SessionTaskTest {};

// No task is started here. Each call only builds a stanza, which Printed reads back from the task
// with its id masked, so child order, namespaces and attribute order all count in the comparison.
TEST_F(StoreTasksTest, GiftRequests) {
  talk_common::BuyGiftItemTask buy;
  buy.BuyGiftItem(Jid("play.game.test"), {"t9", {"a", "b", "c"}, "4", "250"});
  // The id starts with the mangled name of the task's class, in which 11 and 15 are the lengths of
  // "talk_common" and "BuyGiftItemTask". Searching backwards from position 0 can match only at the
  // start, so whatever follows the prefix is left open. Renaming the class or its namespace
  // changes this text.
  EXPECT_EQ(buy.id().rfind("N11talk_common15BuyGiftItemTaskE", 0), 0u) << buy.id();
  const std::string ns = " xmlns=\"game:iq:giftbuy\"";
  // The friend list becomes one friend_id element per entry, in list order, placed between the
  // table and the index.
  EXPECT_EQ(Printed(buy), "<iq type=\"set\" to=\"play.game.test\" id=\"ID\" xmlns=\"jabber:client\">"
                          "<query" + ns + "><table_id" + ns + ">t9</table_id><friend_id" + ns +
                          ">a</friend_id><friend_id" + ns + ">b</friend_id><friend_id" + ns +
                          ">c</friend_id><index" + ns + ">4</index><cost" + ns +
                          ">250</cost></query></iq>");
  talk_common::GetGiftStoreHashTask hash;
  hash.GetGiftStoreHash(Jid("play.game.test"));
  EXPECT_EQ(Printed(hash), "<iq type=\"get\" to=\"play.game.test\" id=\"ID\" xmlns=\"jabber:client\">"
                           "<query xmlns=\"game:iq:giftshash\"/></iq>");
  talk_common::GetGiftStoreItemsTask items;
  items.GetGiftStoreItems(Jid("play.game.test"), "h1");
  // The hash "h1" does not appear in the request. The task keeps it and puts it into the parsed
  // store, as the next test checks.
  EXPECT_EQ(Printed(items), "<iq type=\"get\" to=\"play.game.test\" id=\"ID\" xmlns=\"jabber:client\">"
                            "<query xmlns=\"game:iq:giftitems\"/></iq>");
}

TEST_F(StoreTasksTest, GiftAnswersAndPushes) {
  talk_common::BuyGiftItemTask buy;
  const std::string nb = "game:iq:giftbuy";
  // ExtractFromPacket is called directly, with the success flag passed by hand. The parsed stanza
  // is a temporary that dies at the end of this statement, so the result must hold copies and not
  // point into the XML.
  auto bought = buy.ExtractFromPacket(
      true, Parse(Answer(nb, "<table_id>t9</table_id><friend_id>a</friend_id><friend_id>b</friend_id>"
                             "<cost>5</cost>")).get());
  ASSERT_TRUE(bought);
  EXPECT_EQ(bought->table_id, "t9");
  EXPECT_EQ(bought->friend_ids, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(bought->index, "");
  EXPECT_EQ(bought->cost, "5");
  // Failure yields null, while a success without a query yields an object with empty fields. A
  // caller can therefore take null as a refused purchase.
  EXPECT_EQ(buy.ExtractFromPacket(false, Parse(Answer(nb, "", "error")).get()), nullptr);
  EXPECT_TRUE(buy.ExtractFromPacket(true, Parse(Answer(nb, nullptr)).get())->friend_ids.empty());

  talk_common::GetGiftStoreHashTask hash;
  const std::string nh = "game:iq:giftshash";
  EXPECT_EQ(*hash.ExtractFromPacket(true, Parse(Answer(nh, "<giftshash>abc</giftshash>")).get()), "abc");
  // For the hash the outcomes are the other way round: a success lacking the giftshash element or
  // the whole query gives null, and an error gives a non-null empty string.
  EXPECT_EQ(hash.ExtractFromPacket(true, Parse(Answer(nh, "")).get()), nullptr);
  EXPECT_EQ(hash.ExtractFromPacket(true, Parse(Answer(nh, nullptr)).get()), nullptr);
  EXPECT_EQ(*hash.ExtractFromPacket(false, Parse(Answer(nh, nullptr, "error")).get()), "");

  talk_common::GetGiftStoreItemsTask items;
  // Must come before the extraction, because the hash in the result is taken from this request and
  // not from the answer.
  items.GetGiftStoreItems(Jid("play.game.test"), "h1");
  const std::string ni = "game:iq:giftitems";
  auto store = items.ExtractFromPacket(
      true, Parse(Answer(ni, "<count>3</count><url>https://g/</url>"
                             "<category ctype='love'><giftitem><name>Rose</name><cost>10</cost>"
                             "<index>1</index><gift_animation_name>r</gift_animation_name></giftitem>"
                             "<giftitem><name>Ring</name><gift_url>ring.png</gift_url></giftitem></category>"
                             "<category/>")).get());
  EXPECT_EQ(store->hash, "h1");
  EXPECT_EQ(store->count, "3");
  EXPECT_EQ(store->url, "https://g/");
  // The answer has no animation_frequency, so the default "2" applies; the later answer carrying 5
  // replaces it.
  EXPECT_EQ(store->animation_frequency, "2");
  // Asserted rather than expected, since the lines below index into the list. A category with
  // neither ctype nor gifts still counts, which makes two.
  ASSERT_EQ(store->categories.size(), 2u);
  EXPECT_EQ(store->categories[0].type, "love");
  ASSERT_EQ(store->categories[0].gifts.size(), 2u);
  EXPECT_EQ(store->categories[0].gifts[0].name, "Rose");
  EXPECT_EQ(store->categories[0].gifts[0].gift_url, "");
  EXPECT_EQ(store->categories[0].gifts[0].gift_animation_name, "r");
  EXPECT_EQ(store->categories[0].gifts[1].gift_url, "ring.png");
  EXPECT_EQ(store->categories[1].type, "");
  EXPECT_TRUE(store->categories[1].gifts.empty());
  auto paced = items.ExtractFromPacket(
      true, Parse(Answer(ni, "<animation_frequency>5</animation_frequency>")).get());
  EXPECT_EQ(paced->animation_frequency, "5");
  auto bare = items.ExtractFromPacket(true, Parse(Answer(ni, nullptr)).get());
  EXPECT_EQ(bare->hash, "h1");
  // On an error the body is ignored: the count of 3 is present in the answer, yet the result's
  // count is empty. The result itself is still non-null.
  EXPECT_EQ(items.ExtractFromPacket(false, Parse(Answer(ni, "<count>3</count>", "error")).get())->count,
            "");

  // The listener tasks read stanzas pushed by the server, so they are built on a client, the
  // stanza type is "set", and extraction takes no success flag.
  talk_common::BuyGiftItemResponseListenerTask cost(client());
  EXPECT_EQ(*cost.ExtractFromPacket(Parse(Answer("game:iq:buygiftRes", "<cost>70</cost>", "set")).get()),
            "70");
  talk_common::ReceiveGiftItemListenerTask received(client());
  auto gift = received.ExtractFromPacket(
      Parse(Answer("game:iq:recvgift", "<from_id>1</from_id><to_id>2</to_id><index>3</index>", "set"))
          .get());
  // Joining the fields checks all three at once; two swapped values would give, for example,
  // "213".
  EXPECT_EQ(gift->from_id + gift->to_id + gift->index, "123");
}

TEST_F(StoreTasksTest, ThemeRequests) {
  struct Case {
    const char* index;
    const char* query;
  } cases[] = {
      {"0", "<query xmlns=\"game:iq:purchasetheme\"/>"},
      {"", "<query xmlns=\"game:iq:purchasetheme\"><index xmlns=\"game:iq:purchasetheme\"/></query>"},
      {"7", "<query xmlns=\"game:iq:purchasetheme\"><index xmlns=\"game:iq:purchasetheme\">7</index></query>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    GamePurchaseThemeTask task;
    task.purchaseTheme("play.game.test", "Blue", c.index, "90");
    // The name "Blue" and the cost "90" are not sent; the task holds them for its result.
    EXPECT_EQ(Printed(task), std::string("<iq type=\"set\" to=\"play.game.test\" id=\"ID\" "
                                         "xmlns=\"jabber:client\">") + c.query + "</iq>");
  }
  GetThemeStoreHashTask hash;
  hash.GetThemeStoreHash("play.game.test");
  // Unlike the gift hash request, which is a "get", this one goes out as a "set".
  EXPECT_EQ(Printed(hash), "<iq type=\"set\" to=\"play.game.test\" id=\"ID\" xmlns=\"jabber:client\">"
                           "<query xmlns=\"game:iq:themehash\"/></iq>");
  GetThemeStoreItemsTask items;
  items.GetThemeStoreItems("play.game.test", "h");
  EXPECT_NE(Printed(items).find("<query xmlns=\"game:iq:themeitems\"/>"), std::string::npos);
  GetVoiceFilesTask voices;
  voices.GetVoiceStoreItems("play.game.test", "h");
  EXPECT_NE(Printed(voices).find("<query xmlns=\"game:iq:voiceitems\"/>"), std::string::npos);
}

TEST_F(StoreTasksTest, ThemeAnswersAndFeaturedPush) {
  GamePurchaseThemeTask purchase;
  purchase.purchaseTheme("play.game.test", "Blue", "7", "90");
  const std::string np = "game:iq:purchasetheme";
  auto ok = purchase.ExtractFromPacket(true, Parse(Answer(np, "<url_vistrel>u</url_vistrel>")).get());
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->sender, "shop@play.game.test");
  // The answer holds only the url. The name falls back to the requested one, but cost and index
  // become "0" and "-1", not the requested 90 and 7.
  EXPECT_EQ(ok->name, "Blue");
  EXPECT_EQ(ok->cost, "0");
  EXPECT_EQ(ok->index, "-1");
  EXPECT_EQ(ok->url, "u");
  // The error text is read from an element beside the query, in the query's own namespace.
  auto refused = purchase.ExtractFromPacket(
      false, Parse("<iq xmlns='jabber:client' type='error'><query xmlns='" + np +
                   "'/><error xmlns='" + np + "'>No chips</error></iq>").get());
  EXPECT_EQ(refused->error, "No chips");
  // On a refusal all three values come from the request: "Blue" + "7" + "90".
  EXPECT_EQ(refused->name + refused->index + refused->cost, "Blue790");
  EXPECT_EQ(purchase.ExtractFromPacket(true, Parse(Answer(np, nullptr)).get()), nullptr);

  GetThemeStoreHashTask hash;
  EXPECT_EQ(*hash.ExtractFromPacket(true, Parse(Answer("game:iq:themehash", "<themehash>x</themehash>")).get()), "x");
  // A failed hash request returns a message in place of the hash, so non-null does not mean
  // success. The text is compared exactly, spelling and final full stop included; the items error
  // below has no full stop.
  EXPECT_EQ(*hash.ExtractFromPacket(false, Parse(Answer("game:iq:themehash", "", "error")).get()),
            "Error occured while retrieving theme.");
  EXPECT_EQ(hash.ExtractFromPacket(true, Parse(Answer("game:iq:themehash", nullptr)).get()), nullptr);

  // One body serves both stores. The voice task reads ssurl and gets "sa", while the theme task
  // reads ssurl_vistrel and gets "va". The count of 2 does not limit the three items parsed.
  const char* items_xml =
      "<count>2</count><category ctype='voice'>"
      "<themeitem><name>A</name><ssurl>sa</ssurl><ssurl_vistrel>va</ssurl_vistrel></themeitem>"
      "<themeitem><name>B</name></themeitem><themeitem><name>C</name></themeitem></category>"
      "<category ctype='empty'/>";
  GetVoiceFilesTask voices;
  auto voice_store = voices.ExtractFromPacket(true, Parse(Answer("game:iq:voiceitems", items_xml)).get());
  ASSERT_EQ(voice_store->categories.size(), 2u);
  ASSERT_EQ(voice_store->categories[0]->items.size(), 3u);
  EXPECT_EQ(voice_store->categories[0]->items[0]->ssurl, "sa");
  EXPECT_TRUE(voice_store->categories[1]->items.empty());
  GetThemeStoreItemsTask themes;
  auto theme_store = themes.ExtractFromPacket(true, Parse(Answer("game:iq:themeitems", items_xml)).get());
  EXPECT_EQ(theme_store->categories[0]->items[0]->ssurl, "va");
  EXPECT_EQ(themes.ExtractFromPacket(false, Parse(Answer("game:iq:themeitems", "", "error")).get())->error,
            "Error occured while retrieving theme");
  EXPECT_EQ(voices.ExtractFromPacket(true, Parse(Answer("game:iq:voiceitems", nullptr)).get()), nullptr);

  FeaturedThemeListenerTask featured(client());
  const std::string nf = "game:iq:broadcast:featuredtheme";
  auto theme = featured.ExtractFromPacket(
      Parse(Answer(nf, "<theme><name>Gold</name><ssurl_vistrel>s</ssurl_vistrel></theme>", "set")).get());
  EXPECT_EQ(theme->name, "Gold");
  EXPECT_EQ(theme->ssurl, "s");
  // An empty push still gives a theme, with empty fields, rather than null.
  auto empty = featured.ExtractFromPacket(Parse(Answer(nf, "", "set")).get());
  EXPECT_EQ(empty->name + empty->ssurl + empty->hash, "");
}

TEST_F(StoreTasksTest, Promotions) {
  // The test never deletes this task and keeps using it after Start and Run, so it must outlive
  // both.
  auto* task = new GamePromotionsTask();
  EXPECT_EQ(task->GetPromotionalGames("game.test", "android"), 0);
  EXPECT_EQ(Printed(*task), "<iq type=\"get\" to=\"game.test\" id=\"ID\" xmlns=\"jabber:client\">"
                            "<query xmlns=\"game:iq:promotions\"><platform xmlns=\"game:iq:promotions\">"
                            "android</platform></query></iq>");
  task->Start();
  Run();
  const std::string id = task->id();
  // Once started, the task turns down a second request: it returns 2 instead of 0 and its id stays
  // the same.
  EXPECT_EQ(task->GetPromotionalGames("other.test", "ios"), 2);
  EXPECT_EQ(task->id(), id);
  const std::string ns = "game:iq:promotions";
  auto games = task->ExtractFromPacket(
      true, Parse(Answer(ns, "<app><name>A</name><applink>la</applink></app>"
                             "<app><name>B</name><imageurl>ib</imageurl></app>")).get());
  ASSERT_EQ(games->size(), 2u);
  EXPECT_EQ((*games)[0].name, "A");
  EXPECT_EQ((*games)[0].image_url, "");
  EXPECT_EQ((*games)[0].app_link, "la");
  EXPECT_EQ((*games)[1].image_url, "ib");
  // The success flag does not discard the content here: one empty app in an error answer still
  // gives one entry, and a missing query gives an empty list, not null.
  EXPECT_EQ(task->ExtractFromPacket(false, Parse(Answer(ns, "<app/>", "error")).get())->size(), 1u);
  EXPECT_TRUE(task->ExtractFromPacket(false, Parse(Answer(ns, nullptr, "error")).get())->empty());
}

}  // namespace
}  // namespace buzz
