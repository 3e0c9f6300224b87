// Sends one chat or group-chat message.
#ifndef SHARED_SESSION_MESSAGEOUTTASK_H_
#define SHARED_SESSION_MESSAGEOUTTASK_H_

#include <memory>
#include <string>

#include "xmpp/xmpptask.h"

namespace buzz {

// Prepares one message, sends it on Start and ends. It sees no incoming
// stanza (level 0). Runs on the XMPP thread.
class MessageOutTask : public XmppTask {
 public:
  explicit MessageOutTask(talk_base::TaskParent* parent);
  ~MessageOutTask() override;

  // A "chat" to |to| with |text| as its body; XMPP_RETURN_BADSTATE unless in INIT.
  XmppStatus Send(const Jid& to, const std::string& text);
  // The same as a "groupchat" with the empty "jisp:x:jep-0038" mark.
  XmppStatus SendGroup(const Jid& to, const std::string& text);

 protected:
  int ProcessStart() override;

 private:
  std::unique_ptr<XmlElement> Message(const Jid& to, const char* type, const std::string& text);

  std::unique_ptr<XmlElement> request_;
};

}  // namespace buzz

#endif  // SHARED_SESSION_MESSAGEOUTTASK_H_
