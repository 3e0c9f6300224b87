// The player's PDMs and the two advertising push listeners.
#ifndef SHARED_TASKS_PDMADTASKS_H_
#define SHARED_TASKS_PDMADTASKS_H_

#include <memory>
#include <string>
#include <vector>

#include "shared/session/xmppnotifiertask.h"
#include "talk/base/sigslot.h"
#include "xmpp/jid.h"
#include "xmpp/xmpptask.h"

namespace talk_common {

struct GamePdmsStruct {
  std::vector<std::string> pdms;  // in document order
};

// Asks for the player's PDMs ("game:iq:pdm").
class GetPdmsTask : public buzz::XmppNotifierTask<GamePdmsStruct> {
 public:
  using XmppNotifierTask::XmppNotifierTask;
  void GetPdms(const buzz::Jid& to);
  // The list of a result; empty for any other answer.
  std::unique_ptr<GamePdmsStruct> ExtractFromPacket(bool ok, const buzz::XmlElement* stanza) override;
};

}  // namespace talk_common

namespace buzz {

// A link to show and a link to open on a click ("game:iq:ravlenad"), from
// the own server or the game service; a "set" is acknowledged. XMPP thread.
class RavlenAdListenerTask : public XmppTask {
 public:
  explicit RavlenAdListenerTask(talk_base::TaskParent* parent);
  bool HandleStanza(const XmlElement* stanza) override;
  void SendResponseToServer(const XmlElement* iq);

  // link, clicklink.
  sigslot::signal2<std::string, std::string, sigslot::single_threaded> SignalRavlenAd;

 protected:
  int ProcessStart() override;
};

// Show an ad from a provider ("game:iq:ad"); as above.
class ShowAdListenerTask : public XmppTask {
 public:
  explicit ShowAdListenerTask(talk_base::TaskParent* parent);
  bool HandleStanza(const XmlElement* stanza) override;
  void SendResponseToServer(const XmlElement* iq);

  // The local millisecond clock plus the pushed timeout / 1000, and the provider.
  sigslot::signal2<double, std::string, sigslot::single_threaded> SignalShowAd;

 protected:
  int ProcessStart() override;
};

}  // namespace buzz

#endif  // SHARED_TASKS_PDMADTASKS_H_
