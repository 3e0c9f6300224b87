// Listener of the round start: its number and the delay before it starts.
#include "Classes/RoundStartListenerTask.h"

#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

constinit const buzz::StaticQName kQuery{"tarsu:iq:broadcast:gamestart", "query"};

using T = TableStanzaText;

}  // namespace

RoundStartListenerTask::RoundStartListenerTask() : TablePushListenerTask(kQuery) {}

std::unique_ptr<RoundStartStruct> RoundStartListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

std::unique_ptr<RoundStartStruct> RoundStartListenerTask::Parse(const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<RoundStartStruct>();
  T::ReadText(q, "round", &r->round);
  if (auto e = T::Child(q, "game_start_timer")) {
    // Milliseconds to whole seconds in integer arithmetic: a delay, not a time.
    r->game_start_timer = static_cast<float>(T::Long(e->BodyText()) / 1000);
  }
  return r;
}

}  // namespace Tarsu_Jabber
