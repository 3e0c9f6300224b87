// The server-message listeners and the friend list: their parsers, and a push through the listener on the wire.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shared/session/tests/session_fixture.h"
#include "shared/tasks/analyticsparametertask.h"
#include "shared/tasks/friendsinfotask.h"
#include "shared/tasks/gameadminmessagelistenertask.h"
#include "shared/tasks/gamefbpostlistenertask.h"
#include "shared/tasks/lenient_number.h"
#include "shared/tasks/processdeeplinktask.h"
#include "shared/tasks/tests/task_test_util.h"

namespace talk_common {
namespace {

using buzz::task_test::Parse;

// An IQ of |type| holding <query xmlns=|ns|>|body|</query>.
std::string Push(const std::string& ns, const std::string& body, const std::string& type = "set") {
  // The pieces are joined as they are, without escaping, so |body| must be well-formed XML and a
  // "<" meant as text has to be written as &lt;. The stanza has no "from", which the parser tests
  // do not need.
  return "<iq xmlns='jabber:client' type='" + type + "' id='p1'><query xmlns='" + ns + "'>" +
         body + "</query></iq>";
}

class ServerMessageTest : public buzz::SessionTaskTest {};

// The rule behind the table: skip leading blanks and tabs, take one sign, read digits up to the
// first other character. Without a digit directly after the sign the result is 0, so "- 5" gives
// 0.
TEST(LenientNumberTest, ReadsLeadingDigitsAndZeroOtherwise) {
  struct Case {
    const char* text;
    int64_t as64;
    int32_t as32;
  } cases[] = {
      {"12", 12, 12},
      {"12abc", 12, 12},
      {"  \t-7x", -7, -7},
      {"+5", 5, 5},
      {"abc", 0, 0},
      {"", 0, 0},
      {"-", 0, 0},
      {"- 5", 0, 0},
      {"2147483648", 2147483648LL, 0},
      {"-2147483648", -2147483648LL, INT32_MIN},
      {"9223372036854775807", INT64_MAX, 0},
      {"-9223372036854775808", INT64_MIN, 0},
      {"9223372036854775808", 0, 0},
      {"123456789012345678901234567890", 0, 0},
  };
  // Each text goes through both readers, which differ in range. 2147483648 is one above the 32-bit
  // maximum, so it reads whole in 64 bits and as 0 in 32; a number out of range is not cut to the
  // nearest limit. The lowest value of each width still fits.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadLenientInt64(c.text), c.as64);
    EXPECT_EQ(ReadLenientInt32(c.text), c.as32);
  }
}

TEST_F(ServerMessageTest, AnalyticsParametersTakeEachElementThatIsThere) {
  AnalyticsParameterTask task(client());
  const std::string ns = "game:iq:analyticsparameters";
  // The parsed stanza is a temporary that is gone after this statement, so the record has to hold
  // its own copies of the texts.
  auto all = task.ExtractFromPacket(
      Parse(Push(ns,
                 "<level>4</level><chips>900</chips><is_paid_user>1</is_paid_user>"
                 "<is_first_time_login>0</is_first_time_login><keys_ini_url>https://k</keys_ini_url>"
                 "<events_ini_url>https://e</events_ini_url>"))
          .get());
  EXPECT_EQ(all->level, "4");
  EXPECT_EQ(all->chips, "900");
  // The values stay texts, flags included; the parser does not turn "1" into a number or a bool.
  EXPECT_EQ(all->is_paid_user, "1");
  EXPECT_EQ(all->is_first_time_login, "0");
  EXPECT_EQ(all->keys_ini_url, "https://k");
  EXPECT_EQ(all->events_ini_url, "https://e");

  auto urls = task.ExtractFromPacket(
      Parse(Push(ns, "<keys_ini_url>https://k</keys_ini_url><events_ini_url>https://e</events_ini_url>"))
          .get());
  // Joining the four fields checks in one step that they are all empty, since one leftover
  // character would make the sum differ.
  EXPECT_EQ(urls->level + urls->chips + urls->is_paid_user + urls->is_first_time_login, "");
  EXPECT_EQ(urls->keys_ini_url, "https://k");
  EXPECT_EQ(urls->events_ini_url, "https://e");

  auto unpaid = task.ExtractFromPacket(
      Parse(Push(ns, "<level>2</level><chips>5</chips><is_first_time_login>1</is_first_time_login>"))
          .get());
  EXPECT_EQ(unpaid->level, "2");
  EXPECT_EQ(unpaid->chips, "5");
  // A missing flag stays "" and does not become "0", so a reader can tell "not sent" from "not a
  // paying user".
  EXPECT_EQ(unpaid->is_paid_user, "");
  EXPECT_EQ(unpaid->is_first_time_login, "1");
  // Elements of another namespace are not the parameters.
  auto foreign = task.ExtractFromPacket(
      Parse("<iq xmlns='jabber:client' type='set'><query xmlns='" + ns +
            "'><level xmlns='other'>9</level></query></iq>")
          .get());
  EXPECT_EQ(foreign->level, "");
}

TEST_F(ServerMessageTest, AdminMessageTextsNumbersAndLoyaltyBonus) {
  GameAdminMessageListenerTask task(client());
  const std::string ns = "ravlen:game:adminmessage";
  auto full = task.ExtractFromPacket(
      Parse(Push(ns,
                 "<type>offer</type><heading>H</heading><subheading>S</subheading>"
                 "<positivebtn>Buy</positivebtn><negativebtn>Later</negativebtn>"
                 "<message>M &amp; more</message><offer>50%</offer><action_url>glimvane://x</action_url>"
                 "<today>3</today><time_left>86400000</time_left>"
                 "<loyalty_bonus><day>3</day><amount>500</amount></loyalty_bonus>"
                 "<loyalty_bonus><day>1</day><amount>100</amount></loyalty_bonus>"
                 "<loyalty_bonus><day>3</day><amount>900</amount></loyalty_bonus>"
                 "<loyalty_bonus><day>5</day></loyalty_bonus>"
                 "<loyalty_bonus><amount>7</amount></loyalty_bonus>"))
          .get());
  EXPECT_EQ(full->type, "offer");
  EXPECT_EQ(full->heading, "H");
  EXPECT_EQ(full->subheading, "S");
  EXPECT_EQ(full->positivebtn, "Buy");
  EXPECT_EQ(full->negativebtn, "Later");
  EXPECT_EQ(full->message, "M & more");
  EXPECT_EQ(full->offer, "50%");
  EXPECT_EQ(full->action_url, "glimvane://x");
  EXPECT_EQ(full->today, 3);
  EXPECT_EQ(full->time_left, 86400000);
  // The first entry of a day wins; a missing day or amount reads 0.
  const std::map<int32_t, int64_t> bonus{{0, 7}, {1, 100}, {3, 500}, {5, 0}};
  // Five elements give four entries: day 3 comes twice and keeps 500 rather than 900, day 5 has no
  // amount and gets 0, and the amount 7 without a day lands under key 0.
  EXPECT_EQ(full->loyalty_bonus, bonus);

  struct Case {
    const char* body;
    int32_t today;
    int64_t time_left;
  } cases[] = {
      {"", 0, 0},
      {"<time_left></time_left>", 0, 0},
      {"<time_left/>", 0, 0},
      {"<today>12abc</today>", 12, 0},
      {"<today>abc</today>", 0, 0},
      {"<today> -4</today><time_left>+30 s</time_left>", -4, 30},
      {"<today>2147483648</today><time_left>9223372036854775808</time_left>", 0, 0},
      {"<today>-2147483648</today><time_left>-9223372036854775808</time_left>", INT32_MIN,
       INT64_MIN},
  };
  // |today| is read in 32 bits and |time_left| in 64, so each has its own limit: 2147483648 and
  // 9223372036854775808 are each one too many and read 0. " -4" and "+30 s" show that blanks,
  // signs and trailing text are accepted. An absent, empty or self-closed element reads 0 as well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    auto record = task.ExtractFromPacket(Parse(Push(ns, c.body)).get());
    EXPECT_EQ(record->today, c.today);
    EXPECT_EQ(record->time_left, c.time_left);
    EXPECT_EQ(record->type + record->message, "");
    EXPECT_TRUE(record->loyalty_bonus.empty());
  }
}

TEST_F(ServerMessageTest, FacebookPostOnlyFromASet) {
  buzz::GameFBPostListenerTask task(client());
  const std::string ns = "game:iq:fbpost";
  struct Case {
    const char* type;
    const char* body;
    const char* post;
  } cases[] = {
      {"set", "<post>Hello &lt;b&gt;</post>", "Hello <b>"},
      {"get", "<post>Hello</post>", ""},
      {"result", "<post>Hello</post>", ""},
      {"set", "", ""},
      {"set", "<other>Hello</other>", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.body);
    // The result is dereferenced in every case, so a stanza of the wrong type or without a post
    // must still give a string, an empty one, and not null.
    EXPECT_EQ(*task.ExtractFromPacket(Parse(Push(ns, c.body, c.type)).get()), c.post);
  }
}

TEST_F(ServerMessageTest, DeepLinkWhateverTheType) {
  ProcessDeeplinkTask task(client());
  const std::string ns = "ravlen:game:deeplink";
  EXPECT_EQ(task.ExtractFromPacket(Parse(Push(ns, "<deeplink>glimvane://play_public</deeplink>")).get())
                ->deeplink,
            "glimvane://play_public");
  // The same kind of push as a "get" is read too, unlike the Facebook post above, which is dropped
  // unless it is a "set".
  EXPECT_EQ(task.ExtractFromPacket(Parse(Push(ns, "<deeplink>glimvane://a</deeplink>", "get")).get())
                ->deeplink,
            "glimvane://a");
  EXPECT_EQ(task.ExtractFromPacket(Parse(Push(ns, "")).get())->deeplink, "");
}

TEST_F(ServerMessageTest, FriendPagesInDocumentOrder) {
  buzz::FriendsInfoTask task(client());
  const std::string ns = "ravlen:game:contacts";
  auto first = task.ExtractFromPacket(
      Parse(Push(ns,
                 "<friend><name>Ann</name><fb_id>11</fb_id><jabber_id>fb_11@game.test</jabber_id>"
                 "<vcard>v1</vcard><status>online</status><money>1200</money>"
                 "<fb_url>https://p/11</fb_url></friend>"
                 "<friend><name>Bob</name><fb_id>12</fb_id></friend>"
                 "<friend><name>Cid</name><vcard/></friend>"))
          .get());
  // Fatal on a wrong size, because the lines below index the first three entries.
  ASSERT_EQ(first->list->size(), 3u);
  // A page without an <end/> element says that more may follow; the flag is not derived from the
  // number of friends.
  EXPECT_FALSE(first->end);
  const FriendInfo& ann = (*first->list)[0];
  EXPECT_EQ(ann.name, "Ann");
  EXPECT_EQ(ann.fb_id, "11");
  EXPECT_EQ(ann.jabber_id, "fb_11@game.test");
  EXPECT_EQ(ann.vcard, "v1");
  EXPECT_EQ(ann.status, "online");
  EXPECT_EQ(ann.money, "1200");
  EXPECT_EQ(ann.fb_url, "https://p/11");
  EXPECT_FALSE(ann.no_vcard);
  const FriendInfo& bob = (*first->list)[1];
  EXPECT_EQ(bob.name, "Bob");
  EXPECT_EQ(bob.vcard + bob.status + bob.money + bob.jabber_id + bob.fb_url, "");
  // The flag records that the element was absent, which the empty text alone could not tell from
  // an empty vcard.
  EXPECT_TRUE(bob.no_vcard);
  // An empty vcard element is a vcard all the same.
  EXPECT_FALSE((*first->list)[2].no_vcard);
  EXPECT_EQ((*first->list)[2].vcard, "");

  // The closing page holds no friends and comes as a "get". The list must still be there, only
  // empty, as callers reach through it without a check.
  auto last = task.ExtractFromPacket(Parse(Push(ns, "<end/>", "get")).get());
  EXPECT_TRUE(last->list->empty());
  EXPECT_TRUE(last->end);
}

TEST_F(ServerMessageTest, PushIsDeliveredOnTheMainThreadAndASetAcknowledgedOnce) {
  // Created with new and started, since this test goes through the listener on the wire; the tests
  // above call just the parser and keep their tasks on the stack.
  auto* task = new GameAdminMessageListenerTask(client());
  std::vector<std::string> headings;
  // The callback receives the message as its own and has to delete it, so the heading is copied
  // out first.
  task->SetCallback([&](AdminMessageInfo* message) {
    headings.push_back(message->heading);
    delete message;
  });
  task->Start();
  Run();
  // Takes away what has been sent so far, so that the later call returns the acknowledgement
  // alone.
  Sent();
  Serve("<iq type='set' id='a1' from='play.game.test'><query xmlns='ravlen:game:adminmessage'>"
        "<heading>One</heading></query></iq>"
        "<iq type='get' id='a2' from='game.test'><query xmlns='ravlen:game:adminmessage'>"
        "<heading>Two</heading></query></iq>");
  // Serve brings the stanzas to the listener, but the callback waits for the main thread. It must
  // not have run before RunMain, which then reports two messages handled, one per push.
  EXPECT_TRUE(headings.empty());
  EXPECT_EQ(RunMain(), 2u);
  EXPECT_EQ(headings, (std::vector<std::string>{"One", "Two"}));
  // Both pushes reached the callback, but only the "set" is acknowledged. The exact comparison
  // shows that there is a single result, sent to the address the push came from, and none for the
  // "get" a2.
  EXPECT_EQ(Sent(), "<iq type=\"result\" to=\"play.game.test\" id=\"a1\"/>");
  // A stranger's push is not taken by the listener.
  Serve("<iq type='set' id='a3' from='mallory@evil.test/x'><query "
        "xmlns='ravlen:game:adminmessage'><heading>Three</heading></query></iq>");
  RunMain();
  EXPECT_EQ(headings.size(), 2u);
}

}  // namespace
}  // namespace talk_common
