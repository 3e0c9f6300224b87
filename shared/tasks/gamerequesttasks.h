// Game requests between friends, their answers, and the games list.
#ifndef SHARED_TASKS_GAMEREQUESTTASKS_H_
#define SHARED_TASKS_GAMEREQUESTTASKS_H_

#include <memory>
#include <string>
#include <vector>

#include "talk/base/sigslot.h"
#include "xmpp/jid.h"
#include "xmpp/xmpptask.h"

namespace buzz {

// One game of the list.
struct GamesListItemStruct {
  std::string fb_id;
  std::string jabber_id;
  std::string name;
  std::string gameid;     // the game element's attribute
  std::string game_name;  // the game element's "name" attribute
  std::string state;
  std::string time;
  bool first_flag = false;   // a "baazi" child
  bool second_flag = false;  // the same
};

// A friend's request to join a game ("game:iq:confirm"), from the own server
// or the game service; only a "set" is read, and acknowledged. XMPP thread.
class GameRequestListenerTask : public XmppTask {
 public:
  explicit GameRequestListenerTask(talk_base::TaskParent* parent);
  bool HandleStanza(const XmlElement* stanza) override;
  // Sends an empty result for |iq|; |text| is not used.
  void SendResponseToServer(const XmlElement* iq, const std::string& text);

  // game, gameid, player, dealer present, baazi present.
  sigslot::signal5<std::string, std::string, std::string, bool, bool, sigslot::single_threaded>
      SignalGameRequest;

 protected:
  int ProcessStart() override;
};

// The answer to a game request ("game:iq:reply"); as above.
class GameRequestResponseListenerTask : public XmppTask {
 public:
  explicit GameRequestResponseListenerTask(talk_base::TaskParent* parent);
  bool HandleStanza(const XmlElement* stanza) override;
  void SendResponseToServer(const XmlElement* iq);

  // game, gameid, player, accept present, baazi present.
  sigslot::signal5<std::string, std::string, std::string, bool, bool, sigslot::single_threaded>
      SignalGameRequestResponse;

 protected:
  int ProcessStart() override;
};

// Asks for the games list ("game:iq:list"); the answer must come from the
// request's addressee. Signals on the XMPP thread.
class GetGamesListTask : public XmppTask {
 public:
  explicit GetGamesListTask(talk_base::TaskParent* parent);
  ~GetGamesListTask() override;
  // 0, or 2 (nothing prepared) once started.
  int GetGamesList(const Jid& to);
  bool HandleStanza(const XmlElement* stanza) override;
  const std::string& id() const { return id_; }

  sigslot::signal1<std::string, sigslot::single_threaded> SignalGamesListError;
  // The list belongs to the receiver.
  sigslot::signal1<std::vector<GamesListItemStruct>*, sigslot::single_threaded> SignalGamesList;

 protected:
  int ProcessStart() override;
  int ProcessResponse() override;
  int OnTimeout() override;

 private:
  std::unique_ptr<XmlElement> request_;
  std::string id_;
  Jid to_;
};

}  // namespace buzz

#endif  // SHARED_TASKS_GAMEREQUESTTASKS_H_
