// The outgoing presence: the status translation and every send operation's stanza.
#include "shared/session/presenceouttask.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shared/session/tests/session_fixture.h"
#include "talk/xmllite/xmlelement.h"

namespace buzz {
namespace {

// Compares presence stanzas as exact XML text. TranslateStatus is checked on the element it
// returns, which spells out the default namespace, while the send operations go through a task and
// are read from the stream, where that namespace is absent. For a send, one call on a new task
// prepares the stanza, and Start and Run then write it. Available supplies the common status that
// tests adjust, and the fixture's fixed clock makes the delay stamp a constant.
constexpr char kOpen[] = "<presence xmlns=\"jabber:client\">";
// The fixture's wall clock starts at 2026-01-01 00:00:00 UTC.
constexpr char kDelay[] = "<x xmlns=\"jabber:x:delay\" stamp=\"20260101T00:00:00\"/>";

// The client's capabilities are known here but caps_client is not set, so the resulting stanzas
// have no c element. The version shows up, as its ver attribute, only in the test that sets
// caps_client.
Status Available() {
  Status status;
  status.available = true;
  status.status_text = "Available";
  status.show = Status::SHOW_ONLINE;
  status.caps_known = true;
  status.version = "1.0.0.67";
  return status;
}

class PresenceOutTaskTest : public SessionTaskTest {};

TEST_F(PresenceOutTaskTest, TheSessionsStatusAndTheShowMapping) {
  // Whether the presence is available depends on the available field, not on show: SHOW_OFFLINE
  // still gives an ordinary presence without a show element. A number outside the listed values,
  // such as 17, comes out as away, as SHOW_NONE does.
  struct Case {
    int show;
    const char* show_element;
  } cases[] = {
      {Status::SHOW_ONLINE, ""},
      {Status::SHOW_OFFLINE, ""},
      {Status::SHOW_NONE, "<show>away</show>"},
      {Status::SHOW_XA, "<show>xa</show>"},
      {Status::SHOW_AWAY, "<show>away</show>"},
      {Status::SHOW_DND, "<show>dnd</show>"},
      {Status::SHOW_CHAT, "<show>chat</show>"},
      {17, "<show>away</show>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.show);
    Status status = Available();
    status.show = c.show;
    // The element order is part of the check: show, status, priority, then the delay.
    EXPECT_EQ(PresenceOutTask::TranslateStatus(status)->Str(),
              std::string(kOpen) + c.show_element +
                  "<status>Available</status><priority>0</priority>" + kDelay + "</presence>");
  }
}

TEST_F(PresenceOutTaskTest, NickPriorityEmptyStatusCapsAndUnavailable) {
  Status status = Available();
  // An empty text does not drop the element; it is written as an empty status.
  status.status_text = "";
  status.nick = "Ann";
  status.priority = -1;
  status.caps_client = true;
  // Each capability adds a space and its name to ext, so the list " pmuc-v1 camera-v1" starts with
  // a space.
  status.pmuc_cap = true;
  status.camera_cap = true;
  EXPECT_EQ(PresenceOutTask::TranslateStatus(status)->Str(),
            std::string(kOpen) +
                "<status/><nick>Ann</nick><priority>-1</priority><c "
                "xmlns=\"http://jabber.org/protocol/caps\" node=\"urn:fenn:client\" "
                "ver=\"1.0.0.67\" ext=\" pmuc-v1 camera-v1\"/>" +
                kDelay + "</presence>");
  // Everything else in the status stays set, yet the unavailable presence has no children at all,
  // not even the delay.
  status.available = false;
  EXPECT_EQ(PresenceOutTask::TranslateStatus(status)->Str(),
            "<presence type=\"unavailable\" xmlns=\"jabber:client\"/>");
}

TEST_F(PresenceOutTaskTest, StampIsTakenWhenPreparedAndTheTaskSendsOnceAndEnds) {
  auto* task = new PresenceOutTask(client());
  ASSERT_EQ(task->Send(Available()), XMPP_RETURN_OK);
  // The clock moves 61 seconds between preparing and sending. A stamp taken at the start of the
  // task would read 00:01:01, but the expected one is still 00:00:00.
  engine_.clock().AdvanceTimeMillis(61000);
  task->Start();
  Run();
  EXPECT_EQ(Sent(), "<presence><status>Available</status><priority>0</priority>" +
                        std::string(kDelay) + "</presence>");
}

TEST_F(PresenceOutTaskTest, OtherSendOperations) {
  const Jid to("bob@game.test/Tarsu");
  struct Case {
    const char* name;
    // The functions only prepare the task they are given; starting it is left to the loop. They
    // refer to the address above, which outlives the table. The hash operation receives that
    // address too, but its stanza has no to attribute.
    std::function<XmppStatus(PresenceOutTask&)> send;
    std::string stanza;
  } cases[] = {
      {"probe", [&](PresenceOutTask& t) { return t.SendProbe(to); },
       "<presence to=\"bob@game.test/Tarsu\" type=\"probe\"/>"},
      {"subscribe", [&](PresenceOutTask& t) { return t.SendSubscribe(to, true); },
       "<presence to=\"bob@game.test/Tarsu\" type=\"subscribe\"/>"},
      {"unsubscribe", [&](PresenceOutTask& t) { return t.SendSubscribe(to, false); },
       "<presence to=\"bob@game.test/Tarsu\" type=\"unsubscribe\"/>"},
      {"subscribed", [&](PresenceOutTask& t) { return t.SendSubscribed(to, true); },
       "<presence to=\"bob@game.test\" type=\"subscribed\"/>"},
      {"unsubscribed", [&](PresenceOutTask& t) { return t.SendSubscribed(to, false); },
       "<presence to=\"bob@game.test\" type=\"unsubscribed\"/>"},
      {"join", [&](PresenceOutTask& t) { return t.SendJoinRoom(to); },
       "<presence to=\"bob@game.test/Tarsu\"><x xmlns=\"http://jabber.org/protocol/muc\"/>"
       "</presence>"},
      {"rejoin", [&](PresenceOutTask& t) { return t.SendRejoinRoom(to, "120"); },
       "<presence to=\"bob@game.test/Tarsu\"><x xmlns=\"http://jabber.org/protocol/muc\">"
       "<history seconds=\"120\"/></x></presence>"},
      {"leave", [&](PresenceOutTask& t) { return t.SendLeaveRoom(to); },
       "<presence to=\"bob@game.test/Tarsu\" type=\"unavailable\"/>"},
      {"directed", [&](PresenceOutTask& t) { return t.SendDirected(to, Available()); },
       "<presence to=\"bob@game.test/Tarsu\"><status>Available</status><priority>0</priority>" +
           std::string(kDelay) + "</presence>"},
      {"hash", [&](PresenceOutTask& t) { return t.SendHash(to, "ab12", Available()); },
       "<presence><status>Available</status><priority>0</priority>" + std::string(kDelay) +
           "<x xmlns=\"vcard-temp:x:update\"><photo xmlns=\"vcard-temp:x:update\">ab12</photo>"
           "</x></presence>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new task for each row, because a task sends its one presence and ends.
    auto* task = new PresenceOutTask(client());
    ASSERT_EQ(c.send(*task), XMPP_RETURN_OK);
    task->Start();
    Run();
    // Sent is emptied by each read, so this sees the stanza of the current row alone, and a second
    // write by the row before would spoil the match.
    EXPECT_EQ(Sent(), c.stanza);
  }
}

TEST_F(PresenceOutTaskTest, StartWithoutAPreparedPresenceSendsNothing) {
  auto* task = new PresenceOutTask(client());
  // No send operation was called, so the task has no stanza to write and must get through its run
  // without one.
  task->Start();
  Run();
  EXPECT_EQ(Sent(), "");
}

}  // namespace
}  // namespace buzz
