// Chat actions, Facebook invitations and the game service's leaderboard request.
#include "shared/tasks/socialtasks.h"

#include "shared/tasks/task_xml.h"
#include "xmpp/constants.h"

namespace talk_common {
namespace {

// Builds the chat action, leaderboard and Facebook invitation requests and turns their replies
// into records. Each sending method fills a query and hands it to the packet from MakePacket;
// ExtractFromPacket later reads the reply. The chat and leaderboard parsers judge success by the
// stanza's type attribute and ignore the ok argument. The invitation task reads nothing from the
// reply and relies on the id stored when it was sent.
constexpr char kNsChat[] = "game:iq:chatactions";
constexpr char kNsLeaders[] = "morvath:iq:leaderboard";

}  // namespace

void GameChatActionsTask::performChatActionFor(const std::string& to, const std::string& playerid,
                                               const std::string& action) {
  auto query = std::make_unique<buzz::XmlElement>(buzz::QName(kNsChat, "query"), true);
  query->AddElement(TextElement(buzz::QName(kNsChat, "playerid"), playerid, true));
  // The action becomes an element name, so it is checked first: "mute" would send a query holding
  // just the playerid.
  if (action == "block" || action == "unblock") {
    query->AddElement(std::make_unique<buzz::XmlElement>(buzz::QName(kNsChat, action), true));
  }
  MakePacket(buzz::STR_SET, buzz::Jid(to))->AddElement(std::move(query));
}

std::unique_ptr<GameChatActionStruct> GameChatActionsTask::ExtractFromPacket(
    bool /*ok*/, const buzz::XmlElement* stanza) {
  // The resource is dropped, so "a@b/phone" becomes "a@b". Both kinds of record below need this
  // sender.
  const std::string from = buzz::Jid(stanza->Attr(buzz::QN_FROM)).BareJid().Str();
  if (stanza->Attr(buzz::QN_TYPE) != buzz::STR_RESULT) {
    auto record = std::make_unique<GameChatActionStruct>();
    record->from = from;
    return record;
  }
  const buzz::XmlElement* query = stanza->FirstNamed(buzz::QName(kNsChat, "query"));
  if (query == nullptr) return nullptr;
  auto record = std::make_unique<GameChatActionStruct>();
  record->from = from;
  record->playerid = ChildText(query, buzz::QName(kNsChat, "playerid"));
  if (query->FirstNamed(buzz::QName(kNsChat, "block"))) record->action = "block";
  // Tested after block, so a reply holding both ends as "unblock"; one holding neither leaves the
  // action empty.
  if (query->FirstNamed(buzz::QName(kNsChat, "unblock"))) record->action = "unblock";
  return record;
}

void GetLeaderBoardTask::GetLeaderBoard(const std::string& to) {
  MakePacket(buzz::STR_GET, buzz::Jid(to))
      ->AddElement(std::make_unique<buzz::XmlElement>(buzz::QName(kNsLeaders, "query"), true));
}

std::unique_ptr<LeaderBoardInfo> GetLeaderBoardTask::ExtractFromPacket(
    bool /*ok*/, const buzz::XmlElement* stanza) {
  auto board = std::make_unique<LeaderBoardInfo>();
  if (stanza->Attr(buzz::QN_TYPE) == buzz::STR_RESULT) {
    const buzz::XmlElement* query = stanza->FirstNamed(buzz::QName(kNsLeaders, "query"));
    // A result without a query looks like an empty leaderboard: no rows and no error text.
    if (query == nullptr) return board;
    const buzz::QName leader_name(kNsLeaders, "leader");
    for (const buzz::XmlElement* row = query->FirstNamed(leader_name); row;
         row = row->NextNamed(leader_name)) {
      // A row with missing children is still added, with those fields empty. Numbers stay as text
      // here.
      auto entry = std::make_unique<LeaderBoardEntry>();
      entry->level = ChildText(row, buzz::QName(kNsLeaders, "level"));
      entry->user = ChildText(row, buzz::QName(kNsLeaders, "user"));
      entry->name = ChildText(row, buzz::QName(kNsLeaders, "name"));
      entry->gender = ChildText(row, buzz::QName(kNsLeaders, "gender"));
      entry->hash = ChildText(row, buzz::QName(kNsLeaders, "hash"));
      entry->money = ChildText(row, buzz::QName(kNsLeaders, "money"));
      board->entries.push_back(std::move(entry));
    }
    return board;
  }
  const buzz::XmlElement* error = stanza->FirstNamed(buzz::QName(kNsLeaders, "error"));
  board->error = error ? error->BodyText() : "Error retrieving leaderboard";
  return board;
}

}  // namespace talk_common

namespace buzz {
namespace {

constexpr char kNsInvite[] = "game:iq:facebook:invitation";

}  // namespace

int FacebookInvitationTask::SendFacebookInvitation(const std::string& player,
                                                   const std::string& requestid, const Jid& to) {
  // Wrapping the single player in a vector gives both overloads the same stanza layout.
  return SendFacebookInvitation(std::vector<std::string>{player}, requestid, to);
}

int FacebookInvitationTask::SendFacebookInvitation(const std::vector<std::string>& players,
                                                   const std::string& requestid, const Jid& to) {
  // Kept because ExtractFromPacket returns it as the record. A second send on the same task would
  // overwrite the first id.
  requestid_ = requestid;
  auto query = std::make_unique<XmlElement>(QName(kNsInvite, "query"), true);
  for (const std::string& player : players) {
    query->AddElement(talk_common::TextElement(QName(kNsInvite, "player"), player, true));
  }
  query->AddElement(talk_common::TextElement(QName(kNsInvite, "requestid"), requestid, true));
  MakePacket(STR_GET, to)->AddElement(std::move(query));
  return 0;
}

std::unique_ptr<std::string> FacebookInvitationTask::ExtractFromPacket(bool /*ok*/,
                                                                       const XmlElement* /*stanza*/) {
  return std::make_unique<std::string>(requestid_);
}

}  // namespace buzz
