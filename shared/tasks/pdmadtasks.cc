// The player's PDMs and the two advertising push listeners.
#include "shared/tasks/pdmadtasks.h"

#include "shared/tasks/lenient_number.h"
#include "shared/tasks/task_xml.h"
#include "talk/base/timeutils.h"
#include "xmpp/constants.h"

namespace talk_common {
namespace {

constexpr char kNsPdm[] = "game:iq:pdm";

}  // namespace

void GetPdmsTask::GetPdms(const buzz::Jid& to) {
  MakePacket(buzz::STR_GET, to)
      ->AddElement(std::make_unique<buzz::XmlElement>(buzz::QName(kNsPdm, "query"), true));
}

std::unique_ptr<GamePdmsStruct> GetPdmsTask::ExtractFromPacket(bool ok,
                                                               const buzz::XmlElement* stanza) {
  auto record = std::make_unique<GamePdmsStruct>();
  const buzz::XmlElement* query = stanza->FirstNamed(buzz::QName(kNsPdm, "query"));
  if (!ok || query == nullptr) return record;
  const buzz::QName pdm(kNsPdm, "pdm");
  for (const buzz::XmlElement* p = query->FirstNamed(pdm); p; p = p->NextNamed(pdm)) {
    record->pdms.push_back(p->BodyText());
  }
  return record;
}

}  // namespace talk_common

namespace buzz {
namespace {

constexpr char kNsRavlenAd[] = "game:iq:ravlenad";
constexpr char kNsAd[] = "game:iq:ad";

// The query of a push |task| may take, or null.
const XmlElement* PushQuery(XmppTask* task, const XmlElement* stanza, const char* ns,
                            const char* tag) {
  if (stanza == nullptr || stanza->Name() != QN_IQ) return nullptr;
  const XmlElement* query = stanza->FirstNamed(QName(ns, "query"));
  if (query == nullptr || !talk_common::FromSessionService(task, stanza, tag)) return nullptr;
  return query;
}

}  // namespace

RavlenAdListenerTask::RavlenAdListenerTask(talk_base::TaskParent* parent)
    : XmppTask(parent, XmppEngine::HL_TYPE) {}

bool RavlenAdListenerTask::HandleStanza(const XmlElement* stanza) {
  const XmlElement* query = PushQuery(this, stanza, kNsRavlenAd, "RavlenAdListenerTask");
  if (query == nullptr) return false;
  QueueStanza(stanza);
  SignalRavlenAd(talk_common::ChildText(query, QName(kNsRavlenAd, "link")),
                 talk_common::ChildText(query, QName(kNsRavlenAd, "clicklink")));
  return true;
}

void RavlenAdListenerTask::SendResponseToServer(const XmlElement* iq) {
  SendStanza(MakeIqResult(iq).get());
}

int RavlenAdListenerTask::ProcessStart() {
  const XmlElement* push = NextStanza();
  if (push == nullptr) return STATE_BLOCKED;
  if (push->Attr(QN_TYPE) == STR_SET) SendStanza(MakeIqResult(push).get());
  return STATE_START;
}

ShowAdListenerTask::ShowAdListenerTask(talk_base::TaskParent* parent)
    : XmppTask(parent, XmppEngine::HL_TYPE) {}

bool ShowAdListenerTask::HandleStanza(const XmlElement* stanza) {
  const XmlElement* query = PushQuery(this, stanza, kNsAd, "ShowAdListenerTask");
  if (query == nullptr) return false;
  QueueStanza(stanza);
  const int timeout = talk_common::ReadLenientInt32(talk_common::ChildText(query, QName(kNsAd, "timeout")));
  SignalShowAd(static_cast<double>(talk_base::Time()) + timeout / 1000.0,
               talk_common::ChildText(query, QName(kNsAd, "provider")));
  return true;
}

void ShowAdListenerTask::SendResponseToServer(const XmlElement* iq) {
  SendStanza(MakeIqResult(iq).get());
}

int ShowAdListenerTask::ProcessStart() {
  const XmlElement* push = NextStanza();
  if (push == nullptr) return STATE_BLOCKED;
  if (push->Attr(QN_TYPE) == STR_SET) SendStanza(MakeIqResult(push).get());
  return STATE_START;
}

}  // namespace buzz
