// The social requests and the signal-based tasks: requests, answers by sender, pushes by sender, signals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/session/tests/session_fixture.h"
#include "shared/tasks/discoinfotask.h"
#include "shared/tasks/gamerequesttasks.h"
#include "shared/tasks/pdmadtasks.h"
#include "shared/tasks/socialtasks.h"
#include "shared/tasks/tests/task_test_util.h"

namespace buzz {
namespace {

using task_test::Answer;
using task_test::Parse;
using task_test::Printed;

// Every signal as a text, in arrival order.
class Recorder : public sigslot::has_slots<> {
 public:
  // The handlers below all end here, so the list keeps the order in which different signals
  // arrived relative to each other.
  void Note(const std::string& what) { signals_.push_back(what); }
  // The two flags are written as digits at the end: game g, id 7, player p, true and false give
  // "g|7|p|10".
  void OnRequest(std::string game, std::string gameid, std::string player, bool a, bool b) {
    Note(game + "|" + gameid + "|" + player + "|" + (a ? "1" : "0") + (b ? "1" : "0"));
  }
  // The receiver owns the list, so the text is built before it is deleted. A game with no data
  // prints as " ///00", and an empty list as the bare word "games", which differs from no signal
  // at all.
  void OnGames(std::vector<GamesListItemStruct>* games) {
    std::string all = "games";
    for (const auto& g : *games) {
      all += " " + g.gameid + "/" + g.game_name + "/" + g.name + "/" + (g.first_flag ? "1" : "0") +
             (g.second_flag ? "1" : "0");
    }
    delete games;
    Note(all);
  }
  void OnGamesError(std::string error) { Note("error " + error); }
  void OnRavlenAd(std::string link, std::string click) { Note("ad " + link + " " + click); }
  // The cast drops the fraction; a double printed directly would end in ".000000" and not match a
  // whole number of seconds.
  void OnShowAd(double when, std::string provider) {
    Note("show " + std::to_string(static_cast<long long>(when)) + " " + provider);
  }
  void OnDiscoDone(const Jid& from) { Note("done " + from.Str()); }
  // An error without a condition leaves a blank at the end, as in "error game.test ", and the
  // expected texts have to include it.
  void OnDiscoError(const Jid& from, const std::string& e) { Note("error " + from.Str() + " " + e); }
  // The quotes make an empty value visible: a missing password shows as ''.
  void OnFields(const Jid& from, const std::string& u, const std::string& p) {
    Note("fields " + from.Str() + " '" + u + "' '" + p + "'");
  }
  void OnUnregistered(const Jid& from) { Note("unregistered " + from.Str()); }
  void OnUnregisterError(const Jid& from, const std::string& e) {
    Note("unregister-error " + from.Str() + " " + e);
  }
  std::vector<std::string> signals_;
};

class SignalTasksTest : public SessionTaskTest {
 protected:
  // Connects five signals, so one that should not have come is noted as well and fails the
  // comparison. The task is neither given a request nor started here; the caller does both, in
  // that order.
  DiscoInfoTask* StartDisco() {
    auto* task = new DiscoInfoTask(client());
    task->SignalDiscoDone.connect(&rec_, &Recorder::OnDiscoDone);
    task->SignalDiscoError.connect(&rec_, &Recorder::OnDiscoError);
    task->SignalRegisterFields.connect(&rec_, &Recorder::OnFields);
    task->SignalUnregistered.connect(&rec_, &Recorder::OnUnregistered);
    task->SignalUnregisterError.connect(&rec_, &Recorder::OnUnregisterError);
    return task;
  }
  Recorder rec_;
  // Refers into |rec_| and so must stay declared after it, because members are initialized in the
  // order of their declaration.
  std::vector<std::string>& signals_ = rec_.signals_;
};

TEST_F(SignalTasksTest, ChatActionInvitationAndLeaderboardRequests) {
  struct Case {
    const char* action;
    const char* extra;
  } cases[] = {{"block", "<block xmlns=\"game:iq:chatactions\"/>"},
               {"unblock", "<unblock xmlns=\"game:iq:chatactions\"/>"},
               {"mute", ""}};
  // The action picks the child after the player id. "mute" is neither of the two known actions,
  // and the request then goes out with the player id alone.
  for (const Case& c : cases) {
    talk_common::GameChatActionsTask task;
    task.performChatActionFor("play.game.test", "p7", c.action);
    // rfind with position 0 tests for a prefix, without fixing the number that follows. The prefix
    // is the mangled class name with the lengths of its parts, 19 for GameChatActionsTask, so
    // renaming the class changes it.
    EXPECT_EQ(task.id().rfind("N11talk_common19GameChatActionsTaskE", 0), 0u);
    EXPECT_EQ(Printed(task), std::string("<iq type=\"set\" to=\"play.game.test\" id=\"ID\" "
                                         "xmlns=\"jabber:client\"><query xmlns=\"game:iq:chatactions\">"
                                         "<playerid xmlns=\"game:iq:chatactions\">p7</playerid>") +
                                 c.extra + "</query></iq>");
  }
  FacebookInvitationTask invite;
  EXPECT_EQ(invite.SendFacebookInvitation({"1", "2", "3"}, "r9", Jid("play.game.test")), 0);
  EXPECT_EQ(invite.id().rfind("N4buzz22FacebookInvitationTaskE", 0), 0u);
  // The printed form repeats the namespace on the query and on each child, so it is joined in at
  // each place.
  const std::string ni = " xmlns=\"game:iq:facebook:invitation\"";
  EXPECT_EQ(Printed(invite), "<iq type=\"get\" to=\"play.game.test\" id=\"ID\" xmlns=\"jabber:client\">"
                             "<query" + ni + "><player" + ni + ">1</player><player" + ni +
                             ">2</player><player" + ni + ">3</player><requestid" + ni +
                             ">r9</requestid></query></iq>");
  // The error answer holds no request id, so "r9" can only be the one remembered from the call
  // above. The task object therefore has to outlive its request.
  EXPECT_EQ(*invite.ExtractFromPacket(false, Parse(Answer("x", nullptr, "error")).get()), "r9");
  talk_common::GetLeaderBoardTask board;
  board.GetLeaderBoard("play.game.test");
  EXPECT_EQ(board.id().rfind("N11talk_common18GetLeaderBoardTaskE", 0), 0u);
  EXPECT_EQ(Printed(board), "<iq type=\"get\" to=\"play.game.test\" id=\"ID\" xmlns=\"jabber:client\">"
                            "<query xmlns=\"morvath:iq:leaderboard\"/></iq>");
  talk_common::GetPdmsTask pdms;
  pdms.GetPdms(Jid("play.game.test"));
  EXPECT_EQ(pdms.id().rfind("N11talk_common11GetPdmsTaskE", 0), 0u);
  EXPECT_EQ(Printed(pdms), "<iq type=\"get\" to=\"play.game.test\" id=\"ID\" xmlns=\"jabber:client\">"
                           "<query xmlns=\"game:iq:pdm\"/></iq>");
}

TEST_F(SignalTasksTest, ChatLeaderboardAndPdmAnswers) {
  talk_common::GameChatActionsTask chat;
  const std::string nc = "game:iq:chatactions";
  auto both = chat.ExtractFromPacket(
      true, Parse(Answer(nc, "<playerid>p7</playerid><block/><unblock/>", "result", "a@b.test/r")).get());
  EXPECT_EQ(both->from, "a@b.test");
  EXPECT_EQ(both->playerid, "p7");
  EXPECT_EQ(both->action, "unblock");
  // A successful answer without a query gives no record, while the failed one below gives a record
  // with just the sender. A caller has to check for null in the first case.
  EXPECT_EQ(chat.ExtractFromPacket(true, Parse(Answer(nc, nullptr)).get()), nullptr);
  auto failed = chat.ExtractFromPacket(false, Parse(Answer(nc, "<playerid>p</playerid>", "error")).get());
  EXPECT_EQ(failed->from, "play.game.test");
  EXPECT_EQ(failed->playerid + failed->action + failed->error, "");

  talk_common::GetLeaderBoardTask board;
  const std::string nl = "morvath:iq:leaderboard";
  auto rows = board.ExtractFromPacket(
      true, Parse(Answer(nl, "<leader><user>u1</user><name>A</name><hash>h</hash><money>5</money>"
                             "<level>3</level><gender>f</gender></leader><leader><user>u2</user></leader>"))
                .get());
  ASSERT_EQ(rows->entries.size(), 2u);
  // Joined in the order user, name, hash, money, level and gender, so "u1Ah53f" also shows that
  // money (5) and level (3) were not swapped.
  EXPECT_EQ(rows->entries[0]->user + rows->entries[0]->name + rows->entries[0]->hash +
                rows->entries[0]->money + rows->entries[0]->level + rows->entries[0]->gender,
            "u1Ah53f");
  EXPECT_EQ(rows->entries[1]->hash, "");
  // With no error element in the answer a fixed text stands in; the next check shows that the
  // service's own text, when it is there, goes first.
  EXPECT_EQ(board.ExtractFromPacket(false, Parse(Answer(nl, nullptr, "error")).get())->error,
            "Error retrieving leaderboard");
  auto told = board.ExtractFromPacket(
      false, Parse("<iq xmlns='jabber:client' type='error'><error xmlns='" + nl + "'>Busy</error></iq>").get());
  EXPECT_EQ(told->error, "Busy");

  talk_common::GetPdmsTask pdms;
  const std::string np = "game:iq:pdm";
  EXPECT_EQ(pdms.ExtractFromPacket(true, Parse(Answer(np, "<pdm>a</pdm><pdm>b</pdm>")).get())->pdms,
            (std::vector<std::string>{"a", "b"}));
  // An answer without a query still gives a record with an empty list, unlike the chat action
  // above. A failed answer gives an empty list too, even if the stanza carries entries.
  EXPECT_TRUE(pdms.ExtractFromPacket(true, Parse(Answer(np, nullptr)).get())->pdms.empty());
  EXPECT_TRUE(pdms.ExtractFromPacket(false, Parse(Answer(np, "<pdm>a</pdm>", "error")).get())->pdms.empty());
}

TEST_F(SignalTasksTest, GameRequestPushesOnlyFromTheServiceAndOnlyAsSet) {
  // Both listeners report to the same handler, so the expected texts tell them apart by content
  // and order alone.
  auto* confirm = new GameRequestListenerTask(client());
  confirm->SignalGameRequest.connect(&rec_, &Recorder::OnRequest);
  confirm->Start();
  auto* reply = new GameRequestResponseListenerTask(client());
  reply->SignalGameRequestResponse.connect(&rec_, &Recorder::OnRequest);
  reply->Start();
  Run();
  Sent();
  // Four pushes in one go: a proper "set" to the first listener, a "get", a "set" from a stranger,
  // and a "set" to the second listener from a user at the service's domain, which counts as the
  // service.
  Serve("<iq type='set' id='c1' from='play.game.test'><query xmlns='game:iq:confirm'><game>g</game>"
        "<gameid>7</gameid><player>p</player><dealer/></query></iq>"
        "<iq type='get' id='c2' from='play.game.test'><query xmlns='game:iq:confirm'><game>x</game></query></iq>"
        "<iq type='set' id='c3' from='mallory@evil.test'><query xmlns='game:iq:confirm'><game>e</game></query></iq>"
        "<iq type='set' id='r1' from='t1@play.game.test'><query xmlns='game:iq:reply'><game>g</game>"
        "<gameid>7</gameid><accept/><baazi/></query></iq>");
  // The first push gives "10" because it has a dealer element and no second flag. The reply's
  // signal passes on its two flags and leaves the three texts empty.
  EXPECT_EQ(signals_, (std::vector<std::string>{"g|7|p|10", "|||11"}));
  const std::string sent = Sent();
  EXPECT_NE(sent.find("id=\"c1\""), std::string::npos) << sent;
  EXPECT_NE(sent.find("id=\"r1\""), std::string::npos) << sent;
  // The "get" is passed over entirely: no signal, and no acknowledgement.
  EXPECT_EQ(sent.find("id=\"c2\""), std::string::npos) << sent;
  // The stranger's set is nobody's: the engine refuses it.
  EXPECT_NE(sent.find("type=\"error\" id=\"c3\" to=\"mallory@evil.test\""), std::string::npos) << sent;
}

TEST_F(SignalTasksTest, GamesListIdsAnswersAndSenders) {
  GetGamesListTask first(client()), second(client());
  ASSERT_EQ(first.GetGamesList(Jid("play.game.test")), 0);
  ASSERT_EQ(second.GetGamesList(Jid("play.game.test")), 0);
  ASSERT_EQ(first.id().rfind("GetGamesListTask", 0), 0u);
  // "GetGamesListTask" has 16 characters, so the rest of the id is the counter. It is read from
  // the first task rather than assumed, because tasks created earlier in the process may already
  // have moved it on.
  const int n = std::stoi(first.id().substr(16));
  EXPECT_EQ(second.id(), "GetGamesListTask" + std::to_string(n + 1));

  struct Case {
    const char* answer;  // %s: the id
    const char* signal;  // "" for none
  } cases[] = {
      {"<iq type='result' id='%s' from='play.game.test'><query xmlns='game:iq:list'>"
       "<game gameid='9' name='Tarsu'><name>Ann</name><baazi/></game><game/></query></iq>",
       "games 9/Tarsu/Ann/11 ///00"},
      {"<iq type='result' id='%s' from='play.game.test'><query xmlns='game:iq:list'/></iq>", "games"},
      {"<iq type='result' id='%s' from='play.game.test'/>", ""},
      {"<iq type='error' id='%s' from='play.game.test'/>", "error Error occured while retrieving games list"},
      {"<iq type='error' id='%s' from='play.game.test'><error xmlns='game:iq:list'>No</error></iq>",
       "error No"},
  };
  // An empty query still signals an empty list, whereas a result with no query at all signals
  // nothing. An error without a text of its own gets the fixed one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    signals_.clear();
    // A new task per case, since each one takes a single request and is finished by its answer.
    auto* task = new GetGamesListTask(client());
    task->SignalGamesList.connect(&rec_, &Recorder::OnGames);
    task->SignalGamesListError.connect(&rec_, &Recorder::OnGamesError);
    ASSERT_EQ(task->GetGamesList(Jid("play.game.test")), 0);
    task->Start();
    Run();
    // A second request while the first is under way is turned down with 2. The id is read
    // afterwards and is still the one the answer must carry.
    EXPECT_EQ(task->GetGamesList(Jid("play.game.test")), 2);
    const std::string id = task->id();
    // A stranger's answer with the id is not the answer.
    std::string answer = c.answer;
    answer.replace(answer.find("%s"), 2, id);
    std::string forged = answer;
    // The forged answer already has the right id and differs in the sender alone. The first
    // "play.game.test", 14 characters long, is the one in the "from" attribute.
    forged.replace(forged.find("play.game.test"), 14, "evil.test");
    Serve(forged);
    // The stranger's answer must not use up the request either: the real one, served next with the
    // same id, still has to be taken.
    EXPECT_TRUE(signals_.empty());
    Serve(answer);
    EXPECT_EQ(signals_, *c.signal ? std::vector<std::string>{c.signal} : std::vector<std::string>{});
  }
}

TEST_F(SignalTasksTest, AdListeners) {
  auto* ads = new RavlenAdListenerTask(client());
  ads->SignalRavlenAd.connect(&rec_, &Recorder::OnRavlenAd);
  ads->Start();
  auto* show = new ShowAdListenerTask(client());
  show->SignalShowAd.connect(&rec_, &Recorder::OnShowAd);
  show->Start();
  Run();
  Sent();
  // Time() counts in seconds and the timeout on the wire in milliseconds, so "5000ms" is expected
  // as now + 5. The value is read before the pushes are served, as the expected times are built on
  // it.
  const long long now = talk_base::Time();
  Serve("<iq type='get' id='a1' from='play.game.test'><query xmlns='game:iq:ravlenad'><link>l</link>"
        "<clicklink>c</clicklink></query></iq>"
        "<iq type='set' id='a2'><query xmlns='game:iq:ravlenad'><link>l2</link></query></iq>"
        "<iq type='set' id='s1' from='play.game.test'><query xmlns='game:iq:ad'><timeout>5000ms</timeout></query></iq>"
        "<iq type='set' id='s2' from='play.game.test'><query xmlns='game:iq:ad'><timeout>x</timeout>"
        "<provider>p</provider></query></iq>"
        "<iq type='set' id='s3' from='play.game.test'><query xmlns='game:iq:ad'><timeout>99999999999</timeout>"
        "</query></iq>"
        "<iq type='set' id='s4' from='evil.test'><query xmlns='game:iq:ad'><timeout>1</timeout></query></iq>");
  // "x" has no digits and 99999999999 does not fit in 32 bits; both add 0 and the ad is due at
  // once. A missing click link or provider leaves the blank at the end. The push a2, which names
  // no sender, is accepted, and the one from evil.test leaves no entry.
  EXPECT_EQ(signals_, (std::vector<std::string>{"ad l c", "ad l2 ", "show " + std::to_string(now + 5) + " ",
                                                "show " + std::to_string(now) + " p",
                                                "show " + std::to_string(now) + " "}));
  const std::string sent = Sent();
  // The "get" a1 was signalled but is not acknowledged. The sets are, including those whose
  // timeout could not be read.
  EXPECT_EQ(sent.find("id=\"a1\""), std::string::npos) << sent;
  for (const char* id : {"a2", "s1", "s2", "s3"}) {
    EXPECT_NE(sent.find(std::string("id=\"") + id + "\""), std::string::npos) << id << sent;
  }
}

TEST_F(SignalTasksTest, DiscoveryRequestsAsSent) {
  struct Case {
    DiscoQueryType type;
    const char* child;
  } cases[] = {
      {DISCO_INFO, "<query xmlns=\"http://jabber.org/protocol/disco#info\"/>"},
      {DISCO_ITEMS, "<query xmlns=\"http://jabber.org/protocol/disco#items\"/>"},
      {DISCO_REGISTER_FIELDS, "<query xmlns=\"jabber:iq:register\"/>"},
      {DISCO_CHANGE_PASSWORD, ""},
      {DISCO_UNREGISTER, ""},
  };
  // Send builds a "get" for any of these types. The last two have no query to ask with, so their
  // request is an iq without children; real changes go through ChangePassword and
  // SendRequestUnregister.
  for (const Case& c : cases) {
    DiscoInfoTask task(client());
    ASSERT_EQ(task.Send(c.type, Jid("game.test")), 0);
    EXPECT_EQ(Printed(task), std::string("<iq type=\"get\" to=\"game.test\" id=\"ID\" xmlns=\"jabber:client\"") +
                                 (*c.child ? std::string(">") + c.child + "</iq>" : "/>"));
  }
  DiscoInfoTask first(client()), second(client());
  first.SendGet(DISCO_INFO, Jid("game.test"));
  second.SendGet(DISCO_INFO, Jid("game.test"));
  // "disco" is 5 characters long; the number after it goes up by one per task.
  const int n = std::stoi(first.id().substr(5));
  EXPECT_EQ(first.id(), "disco" + std::to_string(n));
  EXPECT_EQ(second.id(), "disco" + std::to_string(n + 1));

  DiscoInfoTask remove(client());
  // Any type but DISCO_UNREGISTER is turned down before a request is built. The task is not used
  // up by that, so the proper call on the same object still succeeds.
  EXPECT_NE(remove.SendRequestUnregister(DISCO_INFO, Jid("game.test")), 0);
  EXPECT_EQ(remove.request(), nullptr);
  ASSERT_EQ(remove.SendRequestUnregister(DISCO_UNREGISTER, Jid("game.test")), 0);
  EXPECT_EQ(Printed(remove), "<iq type=\"set\" to=\"game.test\" id=\"ID\" xmlns=\"jabber:client\">"
                             "<query xmlns=\"jabber:iq:register\"><remove/></query></iq>");
}

TEST_F(SignalTasksTest, APasswordGoesOutOnlyWhenPlainTextIsAllowed) {
  // The test stream is not encrypted.
  DiscoInfoTask refused(client());
  EXPECT_NE(refused.ChangePassword(Jid("alice@game.test"), "pw"), 0);
  EXPECT_NE(refused.SendRequest(DISCO_REGISTER, Jid("game.test"), "alice", "pw"), 0);
  // Both calls fail before a stanza exists, so the password has not been put into anything that
  // could be sent.
  EXPECT_EQ(refused.request(), nullptr);
  DiscoInfoTask allowed(client());
  // The permission is per task and has to be set before the request is made.
  allowed.set_allow_plain(true);
  ASSERT_EQ(allowed.ChangePassword(Jid("alice@game.test"), "pw"), 0);
  // The user name is the part of the address before the @, alice, while the stanza itself goes to
  // the full address.
  EXPECT_EQ(Printed(allowed), "<iq type=\"set\" to=\"alice@game.test\" id=\"ID\" xmlns=\"jabber:client\">"
                              "<query xmlns=\"jabber:iq:register\"><username>alice</username>"
                              "<password>pw</password></query></iq>");
}

TEST_F(SignalTasksTest, DiscoveryAnswers) {
  struct Case {
    DiscoQueryType type;
    const char* answer;  // %s: the id
    const char* signal;
  } cases[] = {
      {DISCO_ITEMS, "<iq type='result' id='%s' from='game.test'><query xmlns='http://jabber.org/protocol/disco#items'><item jid='x'/></query></iq>",
       "done game.test"},
      {DISCO_REGISTER_FIELDS, "<iq type='result' id='%s' from='game.test'><query xmlns='jabber:iq:register'><username>u</username></query></iq>",
       "fields game.test 'u' ''"},
      {DISCO_REGISTER_FIELDS, "<iq type='result' id='%s' from='game.test'/>", "done game.test"},
      {DISCO_UNREGISTER, "<iq type='result' id='%s' from='game.test'/>", "unregistered game.test"},
      {DISCO_UNREGISTER, "<iq type='error' id='%s' from='game.test'><error type='cancel'><not-allowed xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></iq>",
       "unregister-error game.test not-allowed"},
      {DISCO_INFO, "<iq type='error' id='%s' from='game.test'/>", "error game.test "},
  };
  // The same bare result means different things by request: "done" after a question for the
  // register fields, "unregistered" after a removal. The error text is the name of the condition
  // element, not-allowed, and empty if there is none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    signals_.clear();
    DiscoInfoTask* task = StartDisco();
    // A removal needs its own method, because Send with that type would build the childless "get"
    // seen in the test of the requests.
    ASSERT_EQ(c.type == DISCO_UNREGISTER ? task->SendRequestUnregister(c.type, Jid("game.test"))
                                         : task->Send(c.type, Jid("game.test")),
              0);
    task->Start();
    Run();
    EXPECT_EQ(task->Send(DISCO_INFO, Jid("game.test")), 2);
    std::string answer = c.answer;
    answer.replace(answer.find("%s"), 2, task->id());
    std::string forged = answer;
    // Nine characters, the length of "game.test"; its first occurrence is the sender, so id and
    // content stay as they are.
    forged.replace(forged.find("game.test"), 9, "evil.test");
    Serve(forged);
    EXPECT_TRUE(signals_.empty());
    Serve(answer);
    // Compared as a whole list, so an answer that raised a second signal beside the expected one
    // would fail.
    EXPECT_EQ(signals_, std::vector<std::string>{c.signal});
  }
}

}  // namespace
}  // namespace buzz
