// Takes every incoming message for the session, classifies it and reports it.
#include "shared/session/messagepushtask.h"

#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/xmppclient.h"

namespace buzz {
namespace {

// Turns incoming message stanzas into signals. HandleStanza queues a message and claims it,
// ProcessStart takes the queue one by one, and Classify emits at most one signal for it, chosen by
// type, body, subject, bot mark and delay mark. The order of the tests in Classify matters: errors
// come first, then messages without body and subject are dropped, and only then does the type
// decide.
const std::string& TextOf(const XmlElement* element) {
  // Static because a reference is returned: a local string would be gone before the caller read
  // it.
  static const std::string kEmpty;
  return element ? element->BodyText() : kEmpty;
}

}  // namespace

MessagePushTask::MessagePushTask(talk_base::TaskParent* parent)
    : XmppTask(parent, XmppEngine::HL_TYPE) {}

MessagePushTask::~MessagePushTask() = default;

bool MessagePushTask::HandleStanza(const XmlElement* stanza) {
  if (stanza->Name() != QN_MESSAGE) return false;
  QueueStanza(stanza);
  return true;
}

int MessagePushTask::ProcessStart() {
  const XmlElement* message = NextStanza();
  if (message == nullptr) return STATE_BLOCKED;
  Classify(message);
  // Going back to START drains the queue before the task blocks on an empty one.
  return STATE_START;
}

void MessagePushTask::Classify(const XmlElement* message) {
  const Jid sender(message->Attr(QN_FROM));
  std::string kind = message->Attr(QN_TYPE);

  const XmlElement* error = nullptr;
  if (kind == STR_ERROR) {
    error = message->FirstNamed(QN_ERROR);
    if (error != nullptr && error->HasAttr(QN_CODE)) {
      // From here the kind holds report text instead of the type. Code 404 with a text child
      // "Gone" gives "404:Gone:", and the signal carries "error:404:Gone:" plus the body. Without
      // a text child the error's own text follows the code with no closing colon.
      kind = error->Attr(QN_CODE) + ":";
      if (const XmlElement* text = error->FirstNamed(QN_STANZA_TEXT)) {
        kind += text->BodyText() + ":";
      } else {
        kind += error->BodyText();
      }
    }
  }

  const XmlElement* body = message->FirstNamed(QN_BODY);
  const XmlElement* bot = message->FirstNamed(QN_BOT);
  const XmlElement* subject = message->FirstNamed(QN_SUBJECT);
  const XmlElement* delay = message->FirstNamed(kQnDelayX);
  const bool delayed = delay != nullptr;

  // The test is on the error element, not the type, so a message of type "error" without that
  // child goes on below like one of an unlisted type.
  if (error != nullptr) {
    const MessageReceivedType error_kind = bot ? MESSAGE_ERROR_BOT : MESSAGE_ERROR;
    // With neither body nor subject the body's part is empty.
    SignalMessage(sender, "error:" + kind + TextOf(body), error_kind, delayed);
    return;
  }
  // Past this line at least one of the two is set, which lets the last group-chat branch read the
  // subject without a null check.
  if (body == nullptr && subject == nullptr) return;

  if (kind == "normal") {
    SignalNormalMessage(sender, TextOf(body), TextOf(subject));
  } else if (kind == "groupchat") {
    if (body && subject) {
      SignalMessage(sender, body->BodyText(), MESSAGE_GROUPCHAT_BODY_SUBJECT, delayed);
    } else if (body) {
      SignalMessage(sender, body->BodyText(), MESSAGE_GROUPCHAT, delayed);
    } else {
      SignalMessage(sender, subject->BodyText(), MESSAGE_GROUPCHAT_SUBJECT, delayed);
    }
  } else if (kind == "chat") {
    // A chat with only a subject is reported on no signal.
    if (body) SignalMessage(sender, body->BodyText(), bot ? MESSAGE_CHAT_BOT : MESSAGE_CHAT, delayed);
  } else if (body) {
    // Other types, and messages without a type, come here. Only they can use the stamped signal: a
    // delayed "chat" or "groupchat" is reported with the delayed flag but without its stamp.
    if (delay && delay->HasAttr(kQnStamp)) {
      SignalStampedMessage(sender, body->BodyText(), MESSAGE_CHAT, true, delay->Attr(kQnStamp));
    } else {
      SignalMessage(sender, body->BodyText(), MESSAGE_CHAT, delayed);
    }
  }
}

}  // namespace buzz
