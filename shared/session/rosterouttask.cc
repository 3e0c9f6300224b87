// Fetches the roster, and adds or removes a contact by a roster set.
#include "shared/session/rosterouttask.h"

#include <atomic>

#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/xmppclient.h"

namespace buzz {
namespace {

std::atomic<int> roster_ids{0};

std::string NextRosterId() { return "roster" + std::to_string(roster_ids.fetch_add(1)); }

}  // namespace

RosterOutTask::RosterOutTask(talk_base::TaskParent* parent)
    : XmppTask(parent, XmppEngine::HL_TYPE) {
  set_timeout_seconds(kTimeoutSeconds);
}

RosterOutTask::~RosterOutTask() = default;

XmppStatus RosterOutTask::Send() {
  if (GetState() != STATE_INIT) return XMPP_RETURN_BADSTATE;
  id_ = NextRosterId();
  request_ = MakeIq(STR_GET, JID_EMPTY, id_);
  request_->AddElement(std::make_unique<XmlElement>(QN_ROSTER_QUERY, true));
  return XMPP_RETURN_OK;
}

XmppStatus RosterOutTask::SendRequest(const Jid& contact, bool add, const std::string& name) {
  contact_ = contact;
  adding_ = add;
  id_ = NextRosterId();
  request_ = MakeIq(STR_SET, JID_EMPTY, id_);
  auto query = std::make_unique<XmlElement>(QN_ROSTER_QUERY, true);
  auto item = std::make_unique<XmlElement>(QN_ROSTER_ITEM);
  item->AddAttr(QN_JID, contact.BareJid().Str());
  if (!add) item->AddAttr(QN_SUBSCRIPTION, STR_REMOVE);
  if (!name.empty()) item->AddAttr(QN_NAME, name);
  query->AddElement(std::move(item));
  request_->AddElement(std::move(query));
  return XMPP_RETURN_OK;
}

bool RosterOutTask::HandleStanza(const XmlElement* stanza) {
  // The request has no addressee: only the own server answers it, once.
  if (id_.empty() || answered_ || !MatchResponseIqFromAddressee(stanza, JID_EMPTY, id_)) {
    return false;
  }
  answered_ = true;
  QueueStanza(stanza);
  if (stanza->Attr(QN_TYPE) != STR_RESULT) {
    if (adding_) {
      SignalRosterSetFailed(type_);
    } else {
      SignalRosterFailed();
    }
    return true;
  }
  if (const XmlElement* query = stanza->FirstNamed(QN_ROSTER_QUERY)) {
    for (const XmlElement* item = query->FirstNamed(QN_ROSTER_ITEM); item != nullptr;
         item = item->NextNamed(QN_ROSTER_ITEM)) {
      const XmlElement* group = item->FirstNamed(QN_ROSTER_GROUP);
      SignalRosterItem(Jid(item->Attr(QN_JID)), item->Attr(QN_SUBSCRIPTION), item->Attr(QN_NAME),
                       group ? group->BodyText() : std::string(), type_);
    }
    SignalRosterDone();
  } else if (contact_.IsValid()) {
    SignalRosterSetDone(contact_, adding_, type_);
  }
  return true;
}

int RosterOutTask::ProcessStart() {
  if (!request_) return STATE_ERROR;
  return SendStanza(request_.get()) == XMPP_RETURN_OK ? STATE_RESPONSE : STATE_ERROR;
}

int RosterOutTask::ProcessResponse() {
  return NextStanza() != nullptr ? STATE_DONE : STATE_BLOCKED;
}

int RosterOutTask::OnTimeout() {
  SignalRosterFailed();
  return STATE_DONE;
}

}  // namespace buzz
