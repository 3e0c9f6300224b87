// Listens for the Facebook posts the game service pushes.
#include "shared/tasks/gamefbpostlistenertask.h"

#include "shared/session/task_hub.h"
#include "talk/xmllite/qname.h"
#include "xmpp/constants.h"

namespace buzz {
namespace {

constexpr char kNs[] = "game:iq:fbpost";

// Shared by the constructor and the parser, so the listener looks for the same query that it
// registered for.
const QName& QueryName() {
  static const QName name(kNs, "query");
  return name;
}

}  // namespace

GameFBPostListenerTask::GameFBPostListenerTask()
    : GameFBPostListenerTask(TaskHub::Get()->getXmppClient()) {}

GameFBPostListenerTask::GameFBPostListenerTask(talk_base::TaskParent* parent)
    : XmppListenerTask(parent, QueryName()) {}

// The result is never null: a type other than "set", a missing query and a missing post element
// all give the same empty string, which receivers cannot tell from an empty post.
std::unique_ptr<std::string> GameFBPostListenerTask::ExtractFromPacket(const XmlElement* stanza) {
  auto post = std::make_unique<std::string>();
  if (stanza->Attr(QN_TYPE) != STR_SET) return post;
  const XmlElement* query = stanza->FirstNamed(QueryName());
  if (query == nullptr) return post;
  if (const XmlElement* text = query->FirstNamed(QName(kNs, "post"))) *post = text->BodyText();
  return post;
}

}  // namespace buzz
