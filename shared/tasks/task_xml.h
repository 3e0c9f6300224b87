// Small helpers the task builders and parsers share.
#ifndef SHARED_TASKS_TASK_XML_H_
#define SHARED_TASKS_TASK_XML_H_

#include <memory>
#include <string>

#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace buzz {
class XmppTask;
}  // namespace buzz

namespace talk_common {

// An element |name| holding |text|; with |own_xmlns| it declares its namespace.
std::unique_ptr<buzz::XmlElement> TextElement(const buzz::QName& name, const std::string& text,
                                              bool own_xmlns = false);
// The body text of |parent|'s first child |name|; empty when either is missing.
std::string ChildText(const buzz::XmlElement* parent, const buzz::QName& name);

// A push that |task| may take: from the own server or the game service's
// domain. Any other sender is logged by address only, under |tag|.
bool FromSessionService(const buzz::XmppTask* task, const buzz::XmlElement* stanza,
                        const char* tag);

}  // namespace talk_common

#endif  // SHARED_TASKS_TASK_XML_H_
