// Listener of the links to the game's web pages.
#include "Classes/GameStuffListenerTask.h"

#include <memory>

#include "Classes/TableStanzaText.h"
#include "talk/xmllite/qname.h"
#include "talk/xmllite/xmlelement.h"

namespace Tarsu_Jabber {

namespace {

// Initialised at compile time, so it is ready whatever order static objects are constructed in.
// The constructor and Parse share it, which keeps the filter and the parser on the same element.
constinit const buzz::StaticQName kQuery{"tarsu:iq:gamestuff", "query"};

using T = TableStanzaText;

}  // namespace

GameStuffListenerTask::GameStuffListenerTask() : XmppListenerTask(kQuery) {}

// Hands over to the static Parse, which reads a packet without needing a task or a session.
std::unique_ptr<GameStuffStruct> GameStuffListenerTask::ExtractFromPacket(
    const buzz::XmlElement* iq) {
  return Parse(iq);
}

std::unique_ptr<GameStuffStruct> GameStuffListenerTask::Parse(const buzz::XmlElement* iq) {
  const buzz::XmlElement* q = T::Child(iq, kQuery);
  if (q == nullptr) return nullptr;
  auto r = std::make_unique<GameStuffStruct>();
  T::ReadText(q, "termsandconditionsurl", &r->termsandconditionsurl);
  T::ReadText(q, "privacyandlegalurl", &r->privacyandlegalurl);
  T::ReadText(q, "gametutorialurl", &r->gametutorialurl);
  T::ReadText(q, "tarsubrainurl", &r->tarsubrainurl);
  // Ownership of the record passes to the caller.
  return r;
}

}  // namespace Tarsu_Jabber
