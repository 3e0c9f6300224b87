// Chat messages: the outgoing stanzas and the incoming classifier as a table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/session/messageouttask.h"
#include "shared/session/messagepushtask.h"
#include "shared/session/tests/session_fixture.h"
#include "talk/xmllite/xmlelement.h"

namespace buzz {
namespace {

// Checks chat messages in both directions: the exact stanza text that MessageOutTask writes, and
// the report that MessagePushTask makes of an incoming message. Listen connects the push task's
// three signals to handlers that flatten their arguments into one string each, so a table row can
// compare a whole outcome at once. The classifier is driven directly through Classify and, in the
// last test, through a started task fed by the stream. The reports gather in reports_, which the
// handlers only append to, so a test that looks at one message at a time has to clear it first.
class MessageTasksTest : public SessionTaskTest {
 protected:
  // All three signals are connected because a message that takes the wrong route must show up as a
  // wrong report. If one were left out, a row that expects no report could pass although something
  // was signalled.
  void Listen(MessagePushTask* task) {
    task->SignalMessage.connect(this, &MessageTasksTest::OnMessage);
    task->SignalNormalMessage.connect(this, &MessageTasksTest::OnNormal);
    task->SignalStampedMessage.connect(this, &MessageTasksTest::OnStamped);
  }
  void OnMessage(const Jid& from, const std::string& text, MessageReceivedType kind,
                 bool delayed) {
    reports_.push_back("message " + from.Str() + " [" + text + "] " + std::to_string(kind) +
                       (delayed ? " delayed" : ""));
  }
  void OnNormal(const Jid& from, const std::string& body, const std::string& subject) {
    reports_.push_back("normal " + from.Str() + " [" + body + "] [" + subject + "]");
  }
  void OnStamped(const Jid& from, const std::string& body, MessageReceivedType kind,
                 bool delayed, const std::string& stamp) {
    // Both branches end in a space, so the stamp stays separated from what precedes it whether or
    // not the message was delayed.
    reports_.push_back("stamped " + from.Str() + " [" + body + "] " + std::to_string(kind) +
                       (delayed ? " delayed " : " ") + stamp);
  }

  std::vector<std::string> reports_;
};

TEST_F(MessageTasksTest, OutgoingChatAndGroupChat) {
  auto* chat = new MessageOutTask(client());
  // Send only prepares the stanza, and nothing is written until Start and Run. The text goes in
  // raw, and the "&" must come out escaped exactly once, as "&amp;".
  ASSERT_EQ(chat->Send(Jid("bob@game.test"), "hi & bye"), XMPP_RETURN_OK);
  chat->Start();
  Run();
  EXPECT_EQ(Sent(), "<message to=\"bob@game.test\" type=\"chat\"><body>hi &amp; bye</body></message>");
  auto* group = new MessageOutTask(client());
  ASSERT_EQ(group->SendGroup(Jid("room@muc.game.test"), "all"), XMPP_RETURN_OK);
  group->Start();
  Run();
  // The comparison is on the whole text, so the order of attributes and children counts: the extra
  // x element has to follow the body.
  EXPECT_EQ(Sent(), "<message to=\"room@muc.game.test\" type=\"groupchat\"><body>all</body>"
                    "<x xmlns=\"jisp:x:jep-0038\"/></message>");
}

TEST_F(MessageTasksTest, ClassifierTable) {
  // The start tag is left open so that a row can add a type or close it at once. The rows that
  // continue with ">" are the messages without a type.
  const std::string s = "<message xmlns='jabber:client' from='bob@game.test/r' ";
  const std::string delay = "<x xmlns='jabber:x:delay' stamp='20260101T10:00:00'/>";
  // In an error report the parts are joined in the order code, text, body: code 404, text "gone"
  // and body "b" give "error:404:gone:b". A bot element raises the kind, from 1 to 5 for chat and
  // from 9 to 10 for errors. An error type without an error element is reported like a plain
  // message, or not at all when it has no body either.
  struct Case {
    std::string message;
    std::string report;  // empty: nothing reported
  } cases[] = {
      {s + "type='chat'><body>hi</body></message>", "message bob@game.test/r [hi] 1"},
      {s + "type='chat'><body>hi</body><bot/>" + delay + "</message>",
       "message bob@game.test/r [hi] 5 delayed"},
      {s + "type='chat'><subject>s</subject></message>", ""},
      {s + "type='chat'/>", ""},
      {s + "type='groupchat'><body>b</body></message>", "message bob@game.test/r [b] 6"},
      {s + "type='groupchat'><body/></message>", "message bob@game.test/r [] 6"},
      {s + "type='groupchat'><subject>s</subject></message>", "message bob@game.test/r [s] 7"},
      {s + "type='groupchat'><subject>s</subject><body>b</body></message>",
       "message bob@game.test/r [b] 8"},
      {s + "type='normal'><body>b</body></message>", "normal bob@game.test/r [b] []"},
      {s + "type='normal'><subject>s</subject></message>", "normal bob@game.test/r [] [s]"},
      {s + "><body>b</body></message>", "message bob@game.test/r [b] 1"},
      {s + "><body>b</body>" + delay + "</message>",
       "stamped bob@game.test/r [b] 1 delayed 20260101T10:00:00"},
      {s + "type='headline'><body>b</body><x xmlns='jabber:x:delay'/></message>",
       "message bob@game.test/r [b] 1 delayed"},
      {s + "type='headline'><subject>s</subject></message>", ""},
      {s + "type='Chat'><body>b</body></message>", "message bob@game.test/r [b] 1"},
      {s + "type='error'><body>b</body><error code='404'><text "
           "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'>gone</text></error></message>",
       "message bob@game.test/r [error:404:gone:b] 9"},
      {s + "type='error'><body>b</body><bot/><error code='404'><text "
           "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'>gone</text></error></message>",
       "message bob@game.test/r [error:404:gone:b] 10"},
      {s + "type='error'><body>b</body><error code='500'>oops</error></message>",
       "message bob@game.test/r [error:500:oopsb] 9"},
      {s + "type='error'><body>b</body><error type='cancel'/></message>",
       "message bob@game.test/r [error:errorb] 9"},
      {s + "type='error'><error code='503'/></message>", "message bob@game.test/r [error:503:] 9"},
      {s + "type='error'><bot/><error/></message>", "message bob@game.test/r [error:error] 10"},
      {s + "type='error'><body>b</body></message>", "message bob@game.test/r [b] 1"},
      {s + "type='error'/>", ""},
      {"<message xmlns='jabber:client' type='chat'><body>x</body></message>", "message  [x] 1"},
  };
  // This task is never started. Classify is called on it directly, so the table tests the
  // classification alone, without the stream.
  MessagePushTask task(client());
  Listen(&task);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Without this the reports of earlier rows would still be there and the count of one below
    // would fail from the second reported row on.
    reports_.clear();
    auto message = XmlElement::ForStr(c.message);
    // Stops at a row whose XML does not parse, before the null pointer could reach Classify.
    ASSERT_TRUE(message);
    task.Classify(message.get());
    if (c.report.empty()) {
      // The streamed reports_[0] is evaluated only when the check fails, that is when there is at
      // least one report, so an empty vector is never indexed.
      EXPECT_TRUE(reports_.empty()) << reports_[0];
    } else {
      ASSERT_EQ(reports_.size(), 1u);
      EXPECT_EQ(reports_[0], c.report);
    }
  }
}

TEST_F(MessageTasksTest, TheListenerTakesEveryMessageAndNothingElse) {
  auto* task = new MessagePushTask(client());
  Listen(task);
  task->Start();
  Run();
  // Only the first two stanzas lead to reports. The third is a chat message with neither body nor
  // subject, and the last is an iq, which must be passed over although it has a body.
  Serve("<message from='a@game.test' type='chat'><body>1</body></message>"
        "<message from='evil.test' type='chat'><body>2</body></message>"
        "<message type='chat'/>"
        "<iq type='result' id='x'><body>3</body></iq>");
  ASSERT_EQ(reports_.size(), 2u);
  EXPECT_EQ(reports_[1], "message evil.test [2] 1");
}

}  // namespace
}  // namespace buzz
