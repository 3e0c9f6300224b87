// Listener of a level-up with its reward.
#include "Classes/LevelUpdateListenerTask.h"

#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

constinit const buzz::StaticQName kQuery{"tarsu:iq:userlevelup", "query"};

using T = TableStanzaText;

}  // namespace

LevelUpdateListenerTask::LevelUpdateListenerTask() : XmppListenerTask(kQuery) {}

std::unique_ptr<PlayerInfoStruct> LevelUpdateListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

std::unique_ptr<PlayerInfoStruct> LevelUpdateListenerTask::Parse(const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<PlayerInfoStruct>();
  T::ReadText(q, "oldlevel", &r->oldlevel);
  T::ReadText(q, "newlevel", &r->newlevel);
  T::ReadText(q, "reward", &r->reward);
  return r;
}

}  // namespace Tarsu_Jabber
