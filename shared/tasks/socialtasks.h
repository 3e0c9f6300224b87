// Chat actions, Facebook invitations and the game service's leaderboard request.
#ifndef SHARED_TASKS_SOCIALTASKS_H_
#define SHARED_TASKS_SOCIALTASKS_H_

#include <memory>
#include <string>
#include <vector>

#include "shared/session/xmppnotifiertask.h"
#include "xmpp/jid.h"

namespace talk_common {

struct GameChatActionStruct {
  std::string from;      // bare JID of the reply's sender
  std::string playerid;
  std::string action;    // "block", "unblock" or empty
  std::string error;     // always empty
};

// One leaderboard row; every field starts empty.
struct LeaderBoardEntry {
  std::string user;
  std::string name;
  std::string gender;
  std::string hash;
  std::string money;
  std::string level;
};

struct LeaderBoardInfo {
  std::vector<std::unique_ptr<LeaderBoardEntry>> entries;  // in document order
  std::string error;
};

// Blocks or unblocks another player's chat ("game:iq:chatactions").
class GameChatActionsTask : public buzz::XmppNotifierTask<GameChatActionStruct> {
 public:
  using XmppNotifierTask::XmppNotifierTask;
  // The "set" to |to|; |action| other than "block" or "unblock" sends only the player.
  void performChatActionFor(const std::string& to, const std::string& playerid,
                            const std::string& action);
  // A result without a query gives null.
  std::unique_ptr<GameChatActionStruct> ExtractFromPacket(bool ok,
                                                          const buzz::XmlElement* stanza) override;
};

// The leaderboard in "morvath:iq:leaderboard".
class GetLeaderBoardTask : public buzz::XmppNotifierTask<LeaderBoardInfo> {
 public:
  using XmppNotifierTask::XmppNotifierTask;
  void GetLeaderBoard(const std::string& to);
  std::unique_ptr<LeaderBoardInfo> ExtractFromPacket(bool ok,
                                                     const buzz::XmlElement* stanza) override;
};

}  // namespace talk_common

namespace buzz {

// Reports Facebook invitations ("game:iq:facebook:invitation"); the record
// is the request id, whatever the reply holds.
class FacebookInvitationTask : public XmppNotifierTask<std::string> {
 public:
  using XmppNotifierTask::XmppNotifierTask;
  int SendFacebookInvitation(const std::string& player, const std::string& requestid,
                             const Jid& to);
  int SendFacebookInvitation(const std::vector<std::string>& players, const std::string& requestid,
                             const Jid& to);
  std::unique_ptr<std::string> ExtractFromPacket(bool ok, const XmlElement* stanza) override;

 private:
  std::string requestid_;
};

}  // namespace buzz

#endif  // SHARED_TASKS_SOCIALTASKS_H_
