// Small helpers the task builders and parsers share.
#include "shared/tasks/task_xml.h"

#include "shared/foundation/log.h"
#include "shared/session/sender_check.h"
#include "shared/session/task_hub.h"
#include "xmpp/constants.h"
#include "xmpp/xmppclient.h"
#include "xmpp/xmpptask.h"

namespace talk_common {

// Builds text elements, reads child texts and vets the sender of a push for the tasks, holding no
// state of its own between calls.
std::unique_ptr<buzz::XmlElement> TextElement(const buzz::QName& name, const std::string& text,
                                              bool own_xmlns) {
  auto element = std::make_unique<buzz::XmlElement>(name, own_xmlns);
  if (!text.empty()) element->SetBodyText(text);
  return element;
}

std::string ChildText(const buzz::XmlElement* parent, const buzz::QName& name) {
  // Accepting a null parent lets callers pass the result of a failed lookup straight in.
  return parent ? parent->TextNamed(name) : std::string();
}

bool FromSessionService(const buzz::XmppTask* task, const buzz::XmlElement* stanza,
                        const char* tag) {
  buzz::XmppClient* client = task->GetClient();
  buzz::TaskHub* hub = buzz::TaskHub::Get();
  // Without a client no sender can be matched, so the push is refused and logged. Without a hub
  // the check still runs, with an empty Jid as the game server.
  if (client != nullptr &&
      buzz::IsFromSessionService(stanza, client->jid(), hub ? hub->getGameServer() : buzz::Jid())) {
    return true;
  }
  ravlen::Log::getInstance()->writeLog(ravlen::Log::LOG_LEVEL_WARNING, tag,
                                       "push from an unexpected sender ignored: %s",
                                       stanza->Attr(buzz::QN_FROM).c_str());
  return false;
}

}  // namespace talk_common
