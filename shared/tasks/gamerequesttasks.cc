// Game requests between friends, their answers, and the games list.
#include "shared/tasks/gamerequesttasks.h"

#include <atomic>

#include "shared/tasks/task_xml.h"
#include "xmpp/constants.h"

namespace buzz {
namespace {

constexpr char kNsConfirm[] = "game:iq:confirm";
constexpr char kNsReply[] = "game:iq:reply";
constexpr char kNsList[] = "game:iq:list";

// Shared by all GetGamesListTask objects, so that their request ids differ within the process;
// atomic, so tasks prepared on different threads do not get the same number.
std::atomic<int> g_games_list_counter{0};

// Takes an IQ carrying |query| from the session's service; true when taken.
bool TakePush(XmppTask* task, const XmlElement* stanza, const QName& query, const char* tag) {
  // The cheap tests come first, and the null test has to lead because the others read the stanza.
  // A true result also tells the callers that the query exists, which they rely on when they read
  // it unchecked.
  if (stanza == nullptr || stanza->Name() != QN_IQ || stanza->FirstNamed(query) == nullptr) {
    return false;
  }
  return talk_common::FromSessionService(task, stanza, tag);
}

}  // namespace

GameRequestListenerTask::GameRequestListenerTask(talk_base::TaskParent* parent)
    : XmppTask(parent, XmppEngine::HL_TYPE) {}

// Works in two steps: the signal is raised here while the stanza is at hand, and the queued stanza
// lets ProcessStart send the acknowledgement later. A push that is not a "set" is still taken, but
// raises no signal and gets no result.
bool GameRequestListenerTask::HandleStanza(const XmlElement* stanza) {
  const QName query_name(kNsConfirm, "query");
  if (!TakePush(this, stanza, query_name, "GameRequestListenerTask")) return false;
  QueueStanza(stanza);
  if (stanza->Attr(QN_TYPE) != STR_SET) return true;
  const XmlElement* query = stanza->FirstNamed(query_name);
  // The two flags report presence, not content: a dealer element with the text "false" still gives
  // true.
  SignalGameRequest(talk_common::ChildText(query, QName(kNsConfirm, "game")),
                    talk_common::ChildText(query, QName(kNsConfirm, "gameid")),
                    talk_common::ChildText(query, QName(kNsConfirm, "player")),
                    query->FirstNamed(QName(kNsConfirm, "dealer")) != nullptr,
                    query->FirstNamed(QName(kNsConfirm, "baazi")) != nullptr);
  return true;
}

void GameRequestListenerTask::SendResponseToServer(const XmlElement* iq, const std::string&) {
  SendStanza(MakeIqResult(iq).get());
}

// Handles one queued push per call. Returning STATE_START has the task come back for the next one,
// and an empty queue blocks it until more arrives.
int GameRequestListenerTask::ProcessStart() {
  const XmlElement* push = NextStanza();
  if (push == nullptr) return STATE_BLOCKED;
  if (push->Attr(QN_TYPE) == STR_SET) SendStanza(MakeIqResult(push).get());
  return STATE_START;
}

GameRequestResponseListenerTask::GameRequestResponseListenerTask(talk_base::TaskParent* parent)
    : XmppTask(parent, XmppEngine::HL_TYPE) {}

// Follows the same two steps as GameRequestListenerTask::HandleStanza, with the acknowledgement
// again left to ProcessStart.
bool GameRequestResponseListenerTask::HandleStanza(const XmlElement* stanza) {
  const QName query_name(kNsReply, "query");
  if (!TakePush(this, stanza, query_name, "GameRequestResponseListenerTask")) return false;
  QueueStanza(stanza);
  if (stanza->Attr(QN_TYPE) != STR_SET) return true;
  const XmlElement* query = stanza->FirstNamed(query_name);
  const XmlElement* game = query->FirstNamed(QName(kNsReply, "game"));
  const XmlElement* player = query->FirstNamed(QName(kNsReply, "player"));
  const XmlElement* gameid = query->FirstNamed(QName(kNsReply, "gameid"));
  // The three texts are passed on together or not at all: a reply with game and player but no
  // gameid signals three empty strings. The accept and baazi flags are still reported in that
  // case.
  const bool all = game && player && gameid;
  // The order is game, gameid, player. All three are strings, so a swap would go unnoticed by the
  // compiler.
  SignalGameRequestResponse(all ? game->BodyText() : "", all ? gameid->BodyText() : "",
                            all ? player->BodyText() : "",
                            query->FirstNamed(QName(kNsReply, "accept")) != nullptr,
                            query->FirstNamed(QName(kNsReply, "baazi")) != nullptr);
  return true;
}

void GameRequestResponseListenerTask::SendResponseToServer(const XmlElement* iq) {
  SendStanza(MakeIqResult(iq).get());
}

int GameRequestResponseListenerTask::ProcessStart() {
  const XmlElement* push = NextStanza();
  if (push == nullptr) return STATE_BLOCKED;
  if (push->Attr(QN_TYPE) == STR_SET) SendStanza(MakeIqResult(push).get());
  return STATE_START;
}

GetGamesListTask::GetGamesListTask(talk_base::TaskParent* parent)
    : XmppTask(parent, XmppEngine::HL_TYPE) {}

GetGamesListTask::~GetGamesListTask() = default;

int GetGamesListTask::GetGamesList(const Jid& to) {
  // The id and addressee may change only before the start, since HandleStanza matches the answer
  // against them.
  if (GetState() != STATE_INIT) return 2;
  // fetch_add returns the value before the increment, so the first id ends in 0 and the next in 1.
  id_ = "GetGamesListTask" + std::to_string(g_games_list_counter.fetch_add(1));
  to_ = to;
  request_ = MakeIq(STR_GET, to, id_);
  request_->AddElement(std::make_unique<XmlElement>(QName(kNsList, "query"), true));
  return 0;
}

bool GetGamesListTask::HandleStanza(const XmlElement* stanza) {
  // Until GetGamesList has set an id, no stanza is matched.
  if (id_.empty() || !MatchResponseIqFromAddressee(stanza, to_, id_)) return false;
  QueueStanza(stanza);
  return true;
}

int GetGamesListTask::ProcessStart() {
  // A task started without a successful GetGamesList has nothing to send and ends in error.
  if (!request_) return STATE_ERROR;
  return SendStanza(request_.get()) == XMPP_RETURN_OK ? STATE_RESPONSE : STATE_ERROR;
}

// Blocks until HandleStanza has queued the answer, then ends the task after one answer. A result
// raises SignalGamesList, or no signal if it has no query; any other type raises
// SignalGamesListError.
int GetGamesListTask::ProcessResponse() {
  const XmlElement* answer = NextStanza();
  if (answer == nullptr) return STATE_BLOCKED;
  if (answer->Attr(QN_TYPE) == STR_RESULT) {
    const XmlElement* query = answer->FirstNamed(QName(kNsList, "query"));
    if (query == nullptr) return STATE_DONE;
    auto games = std::make_unique<std::vector<GamesListItemStruct>>();
    const QName game_name(kNsList, "game");
    for (const XmlElement* g = query->FirstNamed(game_name); g; g = g->NextNamed(game_name)) {
      GamesListItemStruct item;
      item.gameid = g->Attr(QName("", "gameid"));
      // The attribute "name" goes to game_name, while the child element "name" below goes to
      // item.name; the two are separate values.
      item.game_name = g->Attr(QName("", "name"));
      item.fb_id = talk_common::ChildText(g, QName(kNsList, "fb_id"));
      item.jabber_id = talk_common::ChildText(g, QName(kNsList, "jabber_id"));
      item.name = talk_common::ChildText(g, QName(kNsList, "name"));
      item.state = talk_common::ChildText(g, QName(kNsList, "state"));
      item.time = talk_common::ChildText(g, QName(kNsList, "time"));
      // Both flags come from the one baazi element, so they are equal in each item built here.
      item.first_flag = item.second_flag = g->FirstNamed(QName(kNsList, "baazi")) != nullptr;
      games->push_back(std::move(item));
    }
    // The receiver gets a raw pointer and must delete the list; an empty list is signalled too.
    SignalGamesList(games.release());
  } else {
    const XmlElement* error = answer->FirstNamed(QName(kNsList, "error"));
    SignalGamesListError(error ? error->BodyText() : "Error occured while retrieving games list");
  }
  return STATE_DONE;
}

// Ends the task as done, so listeners learn of a timeout through the signal and not through an
// error state.
int GetGamesListTask::OnTimeout() {
  SignalTaskTimeout(this);
  return STATE_DONE;
}

}  // namespace buzz
