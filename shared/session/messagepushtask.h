// Takes every incoming message for the session, classifies it and reports it.
#ifndef SHARED_SESSION_MESSAGEPUSHTASK_H_
#define SHARED_SESSION_MESSAGEPUSHTASK_H_

#include <string>

#include "talk/base/sigslot.h"
#include "xmpp/xmpptask.h"

// The kind of a reported message.
enum MessageReceivedType {
  MESSAGE_CHAT = 1,  // a chat, or a message of another type with a body
  MESSAGE_CHAT_BOT = 5,
  MESSAGE_GROUPCHAT = 6,
  MESSAGE_GROUPCHAT_SUBJECT = 7,
  MESSAGE_GROUPCHAT_BODY_SUBJECT = 8,
  MESSAGE_ERROR = 9,
  MESSAGE_ERROR_BOT = 10,
};

namespace buzz {

// At level 4 for the whole session: takes every "message" stanza, whatever
// its sender, and reports it through the signals by kind. Runs on the
// XMPP thread.
class MessagePushTask : public XmppTask {
 public:
  explicit MessagePushTask(talk_base::TaskParent* parent);
  ~MessagePushTask() override;

  bool HandleStanza(const XmlElement* stanza) override;

  // Reports one message on the signal its kind calls for, or on none.
  void Classify(const XmlElement* message);

  // Sender, text, kind, delayed.
  sigslot::signal4<const Jid&, const std::string&, MessageReceivedType, bool,
                   sigslot::single_threaded>
      SignalMessage;
  // Sender, body, subject of a "normal" message.
  sigslot::signal3<const Jid&, const std::string&, const std::string&, sigslot::single_threaded>
      SignalNormalMessage;
  // Sender, body, kind, delayed, stamp of a message with a stamped delay mark.
  sigslot::signal5<const Jid&, const std::string&, MessageReceivedType, bool, const std::string&,
                   sigslot::single_threaded>
      SignalStampedMessage;

 protected:
  int ProcessStart() override;
};

}  // namespace buzz

#endif  // SHARED_SESSION_MESSAGEPUSHTASK_H_
