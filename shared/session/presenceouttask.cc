// Sends one presence stanza: the player's status, a probe, a subscription or a room presence.
#include "shared/session/presenceouttask.h"

#include <ctime>

#include "talk/base/timeutils.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"
#include "xmpp/constants.h"
#include "xmpp/xmppclient.h"

namespace buzz {
namespace {

// Builds one presence stanza and sends it when the task starts. The public send operations make
// the stanza, from TranslateStatus when it carries a status and from Presence otherwise, and pass
// it to Prepare, which stores it in request_ if the task's state allows. ProcessStart then sends
// what was stored last and ends the task. An operation must thus have been accepted before
// ProcessStart runs, or the task ends in error.
const QName kQnNickChild(Constants::ns_client(), "nick");

// A value without a case reads as away. Online would too, so TranslateStatus filters out online
// and offline before it calls this.
std::string ShowText(int show) {
  switch (show) {
    case Status::SHOW_XA:
      return STR_SHOW_XA;
    case Status::SHOW_DND:
      return STR_SHOW_DND;
    case Status::SHOW_CHAT:
      return STR_SHOW_CHAT;
    default:
      return STR_SHOW_AWAY;
  }
}

// The one clock's UTC time as "%Y%m%dT%H:%M:%S".
std::string Stamp() {
  // Microseconds are cut to whole seconds. Second 0 gives "19700101T00:00:00", 17 characters,
  // which fit the buffer with their terminator.
  const std::time_t now = static_cast<std::time_t>(talk_base::WallClockMicros() / 1000000);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H:%M:%S", &utc);
  return text;
}

std::unique_ptr<XmlElement> TextChild(const QName& name, const std::string& text) {
  auto child = std::make_unique<XmlElement>(name);
  child->SetBodyText(text);
  return child;
}

std::unique_ptr<XmlElement> Presence(const Jid& to, const char* type) {
  auto presence = std::make_unique<XmlElement>(QN_PRESENCE);
  presence->AddAttr(QN_TO, to.Str());
  // A null type leaves the attribute out, which in XMPP means available; the room joins rely on
  // this.
  if (type != nullptr) presence->AddAttr(QN_TYPE, type);
  return presence;
}

}  // namespace

PresenceOutTask::PresenceOutTask(talk_base::TaskParent* parent)
    : XmppTask(parent, XmppEngine::HL_NONE) {}

PresenceOutTask::~PresenceOutTask() = default;

std::unique_ptr<XmlElement> PresenceOutTask::TranslateStatus(const Status& status) {
  auto presence = std::make_unique<XmlElement>(QN_PRESENCE);
  if (!status.available) {
    // An unavailable presence gets its type and nothing else: no status text, priority,
    // capabilities or time stamp.
    presence->AddAttr(QN_TYPE, STR_UNAVAILABLE);
    return presence;
  }
  // XMPP has no show value for plain online; leaving the element out says it.
  if (status.show != Status::SHOW_OFFLINE && status.show != Status::SHOW_ONLINE) {
    presence->AddElement(TextChild(QN_SHOW, ShowText(status.show)));
  }
  presence->AddElement(TextChild(QN_STATUS, status.status_text));
  if (!status.nick.empty()) presence->AddElement(TextChild(kQnNickChild, status.nick));
  presence->AddElement(TextChild(QN_PRIORITY, std::to_string(status.priority)));
  if (status.caps_known && status.caps_client) {
    auto caps = std::make_unique<XmlElement>(QN_CAPS_C, true);
    caps->AddAttr(QN_NODE, kCapsNode);
    caps->AddAttr(QN_VER, status.version);
    // The extensions form one list parted by spaces, where the later names bring their own space:
    // voice and camera give "voice-v1 camera-v1".
    std::string ext;
    if (status.voice_cap) ext += "voice-v1";
    if (status.pmuc_cap) ext += " pmuc-v1";
    if (status.video_cap) ext += " video-v1";
    if (status.camera_cap) ext += " camera-v1";
    caps->AddAttr(QN_EXT, ext);
    presence->AddElement(std::move(caps));
  }
  auto delay = std::make_unique<XmlElement>(kQnDelayX, true);
  // The stamp is the time of building, not of sending, so a task started later still carries the
  // earlier time.
  delay->AddAttr(kQnStamp, Stamp());
  presence->AddElement(std::move(delay));
  return presence;
}

bool PresenceOutTask::InInitOrStart() const {
  return GetState() == STATE_INIT || GetState() == STATE_START;
}

// Some callers build the stanza before their state check is known. On a refusal that stanza is
// freed here and an earlier request_ stays as it was.
XmppStatus PresenceOutTask::Prepare(bool accepted, std::unique_ptr<XmlElement> presence) {
  if (!accepted) return XMPP_RETURN_BADSTATE;
  request_ = std::move(presence);
  return XMPP_RETURN_OK;
}

XmppStatus PresenceOutTask::Send(const Status& status) {
  if (!InInitOrStart()) return XMPP_RETURN_BADSTATE;
  return Prepare(true, TranslateStatus(status));
}

XmppStatus PresenceOutTask::SendDirected(const Jid& to, const Status& status) {
  if (!InInitOrStart()) return XMPP_RETURN_BADSTATE;
  std::unique_ptr<XmlElement> presence = TranslateStatus(status);
  // The address is added to the finished status, so an unavailable status can be directed to one
  // receiver as well.
  presence->AddAttr(QN_TO, to.Str());
  return Prepare(true, std::move(presence));
}

XmppStatus PresenceOutTask::SendProbe(const Jid& to) {
  return Prepare(InInitOrStart(), Presence(to, "probe"));
}

XmppStatus PresenceOutTask::SendHash(const Jid&, const std::string& hash, const Status& status) {
  if (GetState() != STATE_INIT) return XMPP_RETURN_BADSTATE;
  std::unique_ptr<XmlElement> presence = TranslateStatus(status);
  // The photo update is added whatever the status says, so even an unavailable presence carries
  // the hash beside its type.
  auto update = std::make_unique<XmlElement>(kQnVCardX, true);
  auto photo = std::make_unique<XmlElement>(kQnVCardPhoto, true);
  photo->SetBodyText(hash);
  update->AddElement(std::move(photo));
  presence->AddElement(std::move(update));
  return Prepare(true, std::move(presence));
}

XmppStatus PresenceOutTask::SendSubscribe(const Jid& to, bool subscribe) {
  return Prepare(GetState() == STATE_INIT,
                 Presence(to, subscribe ? STR_SUBSCRIBE : STR_UNSUBSCRIBE));
}

XmppStatus PresenceOutTask::SendSubscribed(const Jid& to, bool subscribed) {
  // The answer goes to the bare JID, since a subscription belongs to the account and not to one
  // resource. SendSubscribe uses the address as it is given.
  return Prepare(GetState() == STATE_INIT,
                 Presence(to.BareJid(), subscribed ? STR_SUBSCRIBED : STR_UNSUBSCRIBED));
}

XmppStatus PresenceOutTask::SendJoinRoom(const Jid& to) {
  std::unique_ptr<XmlElement> presence = Presence(to, nullptr);
  // The empty room element marks this as a join; without it the stanza would be a plain directed
  // presence. In multi-user chat the resource of the address is the nickname asked for.
  presence->AddElement(std::make_unique<XmlElement>(QN_MUC_X, true));
  return Prepare(GetState() == STATE_INIT, std::move(presence));
}

XmppStatus PresenceOutTask::SendRejoinRoom(const Jid& to, const std::string& seconds) {
  std::unique_ptr<XmlElement> presence = Presence(to, nullptr);
  auto muc = std::make_unique<XmlElement>(QN_MUC_X, true);
  auto history = std::make_unique<XmlElement>(QN_HISTORY);
  // The text goes into the attribute unchecked, so the caller must pass a whole number of seconds.
  history->AddAttr(QN_SECONDS, seconds);
  muc->AddElement(std::move(history));
  presence->AddElement(std::move(muc));
  return Prepare(GetState() == STATE_INIT, std::move(presence));
}

XmppStatus PresenceOutTask::SendLeaveRoom(const Jid& to) {
  return Prepare(GetState() == STATE_INIT, Presence(to, STR_UNAVAILABLE));
}

int PresenceOutTask::ProcessStart() {
  if (!request_) return STATE_ERROR;
  // The task ends as soon as the stanza is accepted; a reply such as a refused join has to be
  // picked up elsewhere.
  return SendStanza(request_.get()) == XMPP_RETURN_OK ? STATE_DONE : STATE_ERROR;
}

}  // namespace buzz
